// CodePageFit: whether a slot's texts survive the ANSI code page. A project written in ANSI holds
// one byte a character; a letter the code page has no byte for cannot be written at all, so the
// project writer refuses such a file, and this tells the user which records hold those letters
// and lets a new project choose an encoding that keeps them.
#pragma once

#include "platform/CodePage.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace rw {

class RecordStore;

// Answers, character by character, whether a code page holds it; the answers are remembered, so a
// scan of a whole project asks the converter once for each character it meets.
class CodePageFit {
public:
    explicit CodePageFit(const CodePage& page);
    ~CodePageFit();
    CodePageFit(const CodePageFit&) = delete;
    CodePageFit& operator=(const CodePageFit&) = delete;

    // True when every character of text comes back from the code page as it went in.
    bool holds(QStringView text);

private:
    bool holdsCharacter(QStringView character);

    CodePage page_;
    std::vector<signed char> answers_; // per BMP unit: 0 not asked yet, 1 held, -1 not held
};

// The records of the active slot whose texts hold a character that `page` cannot hold, in the
// order of the project file, at most `limit` of them, each named as the user finds it: by its
// identifier ("I12", "F3", "S2"), a part of a record by the record it belongs to, the header as
// "HEAD" and the submission as "SUBN"; a text that no record owns is left unnamed. Empty when the
// page holds every text.
QStringList RecordsOutsideCodePage(RecordStore& store, const CodePage& page, int limit = 5);

// True when the project slot can be written in `page` without losing a character.
bool SlotFitsCodePage(RecordStore& store, const CodePage& page);

} // namespace rw
