/*
 * Keeps the load in replace mode for as long as the object lives: the constructor sets the flag,
 * lines pass to the owned parser, the destructor clears it.
 */
#include "gedcom/RecordReplace.h"

#include "gedcom/Parser_p.h"

namespace rw {

RecordReplacer::RecordReplacer(RecordStore& store, GedcomLoad& load)
    : load_(load), parser_(std::make_unique<GedcomParser>(store, load))
{
    load_.ReplaceRecordMode = true;
    load_.ReadingGedcom = false;
}

RecordReplacer::~RecordReplacer()
{
    load_.ReplaceRecordMode = false;
}

void RecordReplacer::ProcessGEDData(int level, QStringView tag, QStringView value)
{
    parser_->ProcessGEDData(level, tag, value);
}

} // namespace rw
