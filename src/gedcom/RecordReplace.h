// RecordReplacer: feeds the lines of one record to the tag parser in its single-record mode, so
// that an existing record of the active slot is filled again from GEDCOM text (the merge's
// record rewriting). The caller empties the record first and opens it with a level-0 line whose
// tag names its kind ("RTWVGEDREC_INDI", ... "RTWVGEDREC_NOTE" followed by the note's text) and
// whose value is its row, then hands over the lines below it and ends with "0 TRLR".
#pragma once

#include "gedcom/GedcomLoad.h"

#include <QStringView>

#include <memory>

namespace rw {

class RecordStore;
class GedcomParser;

class RecordReplacer {
public:
    RecordReplacer(RecordStore& store, GedcomLoad& load);
    ~RecordReplacer();
    RecordReplacer(const RecordReplacer&) = delete;
    RecordReplacer& operator=(const RecordReplacer&) = delete;

    // One line, continuation lines already joined into its value; level -1 resets the record
    // state.
    void ProcessGEDData(int level, QStringView tag, QStringView value);

private:
    GedcomLoad& load_;
    std::unique_ptr<GedcomParser> parser_;
};

} // namespace rw
