#include "gedcom/Parser_p.h"

#include "core/ErrorReporter.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "gedcom/ParserText_p.h"
#include "store/Libraries.h"
#include "store/RecordStore.h"
#include "store/TextPool.h"

#include <algorithm>

namespace rw {

GedcomParser::GedcomParser(RecordStore& store, GedcomLoad& load, GedcomParserHooks* hooks)
    : store_(store), load_(load), hooks_(hooks ? *hooks : ownHooks_)
{
    settleLineSteps();
}

Text GedcomParser::sharedText(TagKey key, QStringView text)
{
    if (key == 0)
        return Text(text);
    KeyedText& slot = sharedTexts_[size_t((key * 0x9E3779B97F4A7C15ull) >> 60)];
    if (slot.key != key) {
        // Shared by records of every kind: made with the texts that live long.
        const TextPool::InLane lasting(TextPool::Lasting);
        slot.key = key;
        slot.text = Text(text);
    }
    return slot.text;
}

QString GedcomParser::withoutAtSigns(QStringView value) const
{
    return WithoutAtSigns(value);
}

// The texts of a line go to its path entry once the line is done: the line's branches read the
// entries above the line's level, never its own. A text the line kept where the caller has it is
// borrowed; a changed one moves over with its buffer.
inline void GedcomParser::settlePathEntry() // once a line: inline
{
    if (!tagGoesTo_)
        return;
    settlePathText(*tagGoesTo_, line_.tag, line_.tagText, line_.tagChanged);
    settlePathText(*valueGoesTo_, line_.value, line_.valueText, line_.valueChanged);
    tagGoesTo_ = nullptr;
    borrowedLevels_ = std::max(borrowedLevels_, line_.level);
}

inline void GedcomParser::settlePathText(PathText& to, QStringView text, QString& changed,
                                         bool isChanged)
{
    if (!isChanged)
        to.borrow(text);
    else if (text.utf16() == QStringView(changed).utf16() && text.size() == changed.size())
        to.take(changed);
    else
        to.set(text);
}

void GedcomParser::ownLineTexts()
{
    for (int level = 0; level <= borrowedLevels_; ++level) {
        path_[size_t(level)].Tag.own();
        path_[size_t(level)].Value.own();
    }
    borrowedLevels_ = -1;
}

// The per-line chain is inline down to the branches: a line passes it in one call.
[[gnu::always_inline]] inline void GedcomParser::parseGuarded(int level)
{
    if (level < 0 || level > MaxGedLevel) [[unlikely]] {
        parseOddLevel(level);
        return;
    }
    line_.level = level;
    try {
        parseLine();
    } catch (...) {
        reportLineError(level);
    }
    settlePathEntry();
}

void GedcomParser::ProcessGEDData(int level, QStringView tag, QStringView value)
{
    ProcessGEDData(level, TagKeyOf(tag), tag, value);
}

void GedcomParser::ProcessGEDData(int level, TagKey key, QStringView tag, QStringView value)
{
    ProcessLineInPlace(level, key, tag, value);
    ownLineTexts();
}

void GedcomParser::ProcessLineInPlace(int level, TagKey key, QStringView tag, QStringView value)
{
    if (level != -1) {
        line_.tag = tag;
        line_.value = value;
        line_.key = key;
        line_.tagChanged = false;
        line_.valueChanged = false;
    }
    parseGuarded(level);
}

// Level -1 resets the parser; any other level outside 0 to 99 is an error of the line.
void GedcomParser::parseOddLevel(int level)
{
    if (level == -1) {
        reset();
        return;
    }
    ReportError(store_.context().errorReporter(), lineErrorSite(level),
                ProgramError(SubscriptOutOfRangeError, QStringLiteral("Subscript out of range")));
    settlePathEntry();
}

void GedcomParser::reportLineError(int level)
{
    ReportCurrentException(store_.context().errorReporter(), lineErrorSite(level));
}

ErrorSite GedcomParser::lineErrorSite(int level) const
{
    return ErrorSite(
        QStringLiteral("RTWVGedLoad"), QStringLiteral("ProcessGEDData"),
        {QString::number(level), line_.tag.toString(), line_.value.left(200).toString()});
}

void GedcomParser::reset()
{
    place_.texts.clear();
    if (!load_.ReplaceRecordMode) {
        childRels_.assign(1, PendingChildRel{});
        events_.indiBase = -1;
        events_.famBase = -1;
        current_.kind = QChar();
        current_.row = 0;
        load_.BlobGroupsReversed = false;
        if (store_.ActiveSlot() == 0) {
            store_.IndLisRows.assign(1, IndLisRow{});
            store_.FamLisRows.assign(1, FamLisRow{});
            store_.ClearIndLisTable();
            store_.ClearFamLisTable();
        }
    } else {
        childRels_.resize(1);
    }
    path_ = {};
    borrowedLevels_ = -1;
    sharedTexts_ = {};
    previousLevel_ = 0;
    preserved_.inUnknownRecord = false;
    media_.inObjeRecord = false;
    preserved_.newBlock = false;
    preserved_ = {};
    place_.libRow = 0;
    place_.libLevel = 0;
    address_.row = 0;
    address_.level = 0;
    events_.indiPending = false;
    events_.famPending = false;
    events_.marriageStatus = 0;
    events_.marriageRow = 0;
    events_.statusStated = false;
    current_.inUserIndi = false;
    media_.imgLevel = CtxNone;
    resetMediaState();
    hooks_.ConvertPrivateSource(-1, 0);
    privateSource_.level = CtxNone;
    privateSource_.citeRow = 0;
    privateSource_.row = 0;
    load_.PlaceDefns.assign(1, PlaceDefn{});
    settleLineSteps();
    settleNullPointer();
}

// GEDCOM 7 writes @VOID@ where a pointer points to no record (a child whose record is not in the
// file, with only a phrase of who it was). The version is the header's, or, when a record is
// read again into a project, the project's.
void GedcomParser::settleNullPointer()
{
    voidIsNull_ = Trimmed(store_.active().Head.GedcomVersion.view()).startsWith(u"7.");
}

// A null pointer is no link: the line and the lines below it are kept as they stand, and this
// program's own files give them back as such a group (headed by _RTWV_FROM) whatever their
// version, so that they never read back as links to a missing record.
bool GedcomParser::holdsNullPointer() const
{
    return (voidIsNull_ || preserved_.sourceOverride) && line_.value == u"@VOID@";
}

// The lines below a kept line are part of what no branch understood, whatever their tags: they
// are kept with it as they stand (a PLAC with its MAP below an unknown tag), never read into
// the structures above.
bool GedcomParser::belowKeptLine()
{
    if (preserved_.keptBelow < 0)
        return false;
    if (line_.level > preserved_.keptBelow)
        return true;
    preserved_.keptBelow = -1;
    return false;
}

// The option and program tests of the line steps, settled when a load starts and again when the
// header names the writing program, so that a line tests one flag for each group of steps.
void GedcomParser::settleLineSteps()
{
    const qint16 program = load_.SourceProgramCode;
    const ImportOptions& options = load_.options;
    adaptsLines_ = (!load_.RebuildActive && options.HTMS == 1) || program == ProgramFTM ||
                   (store_.ActiveSlot() == 1 && !load_.MergeIdPrefix.isEmpty()) ||
                   options.NOCO == 1 || program == ProgramGeneatique;
    preservesTags_ = options.PUNT == 1 || load_.RebuildActive ||
                     (options.PUNT == 0 && load_.AutoPreserveTags &&
                      (program == ProgramLegacy || program == ProgramFamilyHistorian));
}

// The last steps of every line: a note's privacy mark, keeping the line when no branch took it,
// and at the end marker the end of the file.
inline void GedcomParser::endOfLine()
{
    if (!line_.handled && line_.key == Tk("_PRIV"))
        markPrivateNote();
    // The read loop ends a file with two marker lines, the last pending line and a level-0
    // line that closes the last record; the end of the file is the second.
    if (atEndMarker()) [[unlikely]] {
        if (line_.level == 0)
            endOfFile();
        return;
    }
    preserveUnhandledLine();
}

// Keeps a line that no branch handled, when the load keeps unrecognised lines.
inline void GedcomParser::preserveUnhandledLine()
{
    if (!preservesTags_) {
        if (!line_.handled && !line_.takenIn)
            preserved_.dropped.add(line_.key, line_.tag);
        return;
    }
    if (line_.handled) {
        preserved_.sourceOverride = false;
        preserved_.newBlock = true;
        return;
    }
    keepUnhandledLine();
}

inline void GedcomParser::parseLine()
{
    line_.handled = false;
    line_.takenIn = false;
    recordNoteText_.clear();
    if (!prologue())
        return;
    bool dispatched = false;
    {
        const TextPool::InLane lane(laneOfLine());
        dispatched = dispatch();
    }
    if (dispatched)
        endOfLine();
}

// The lane of what a line makes: the lines of a person's names and events, of the places of
// those events, of the person's spouse family links and of the citations of the person, the
// names and the events (with their pages and quality) write only to the records they open
// (lists and shared texts take the Lasting lane by themselves); every other line, and every line
// a later step of the report's build may read, stays in the Lasting lane: a citation under a
// place, or of a private source written in place, among them.
TextPool::Lane GedcomParser::laneOfLine()
{
    if (!load_.PlacePassingRecords || record().Context != CtxIndi)
        return TextPool::Lasting;
    const TagKey key = line_.key;
    // A person's own record, one of the person's names or one of the person's events.
    const auto personsOwn = [](const GedPathEntry& entry) {
        return entry.Context == CtxIndi || entry.Context == CtxName || entry.Context == CtxEvent;
    };
    const auto citationOfPerson = [&](const GedPathEntry& owner) {
        return key == Tk("SOUR") && !line_.value.isEmpty() && line_.value.front() == u'@' &&
               line_.value.back() == u'@' && personsOwn(owner);
    };
    const auto citationPart = [&] {
        return parent().Context == CtxCitation && (key == Tk("PAGE") || key == Tk("QUAY")) &&
               personsOwn(grandparent());
    };
    const bool passing = [&] {
        switch (line_.level) {
        case 1:
            return key == Tk("NAME") || IsIndividualEventTag(key) || key == Tk("FAMS") ||
                   citationOfPerson(parent());
        case 2:
            if (citationOfPerson(parent()) || citationPart())
                return true;
            if (parent().Context == CtxName)
                return key == Tk("NPFX") || key == Tk("GIVN") || key == Tk("SPFX") ||
                       key == Tk("SURN") || key == Tk("NSFX") || key == Tk("NICK");
            if (parent().Context == CtxEvent)
                return key == Tk("TYPE") || key == Tk("DATE") || key == Tk("STAT") ||
                       key == Tk("TEMP") || key == Tk("PLAC") || key == Tk("AGE") ||
                       key == Tk("AGNC") || key == Tk("CORP") || key == Tk("CAUS") ||
                       key == Tk("FAMC") || key == Tk("RESN");
            return false;
        case 3:
            if (citationPart())
                return true;
            return parent().Context == CtxPlace && path_[1].Context == CtxEvent &&
                   (key == Tk("FORM") || key == Tk("MAP"));
        case 4:
            return parent().Key == Tk("MAP") && grandparent().Context == CtxPlace &&
                   path_[1].Context == CtxEvent && (key == Tk("LATI") || key == Tk("LONG"));
        default:
            return false;
        }
    }();
    return passing ? TextPool::Passing : TextPool::Lasting;
}

inline bool GedcomParser::prologue()
{
    if (adaptsLines_ && !adaptLine())
        return false;
    if (privateSource_.level >= 1 && line_.level <= privateSource_.level)
        convertPendingPrivateSource();
    // The media steps act only inside a VELMORA object link, and at level 0 after an object
    // record or while embedded objects wait to be decoded.
    if ((media_.linkLevel >= 1 || media_.inLink ||
         (line_.level == 0 && (media_.inObjeRecord || !media_.embeddedObjects.empty()))) &&
        !mediaPrologue())
        return false;
    if (address_.level >= line_.level)
        leaveAddress();
    if (place_.libLevel >= line_.level)
        enterOpenPlace();
    setPathEntry();
    return true;
}

// The rewrites of a line that the import options and the writing program ask for; false when
// the line is dropped.
bool GedcomParser::adaptLine()
{
    const qint16 program = load_.SourceProgramCode;
    const ImportOptions& options = load_.options;
    if (!load_.RebuildActive && options.HTMS == 1 && line_.value.contains(u"</"))
        line_.changeValue(hooks_.HTMLClean(line_.value.toString(), options.HTKF == 1));
    if (program == ProgramFTM && line_.level == 1 && line_.tag == u"_DCAUSE" &&
        path_[1].Key == Tk("DEAT")) {
        line_.level = 2;
        line_.tag = u"CAUS";
        line_.key = Tk("CAUS");
    }
    if (media_.inObjeRecord && program == ProgramFTM && line_.level == 2 &&
        line_.key == Tk("TEXT")) {
        line_.level = 1;
        line_.tag = u"NOTE";
        line_.key = Tk("NOTE");
    }
    if (store_.ActiveSlot() == 1 && !load_.MergeIdPrefix.isEmpty())
        prefixMergeId();
    if (options.NOCO == 1 && (line_.key == Tk("PLAC") || line_.key == Tk("_PLAC")))
        line_.changeValue(hooks_.ReformatCommas(line_.value.toString()));
    if (program == ProgramGeneatique) {
        if (line_.key == Tk("_IMG")) {
            media_.imgLevel = line_.level;
            return false;
        }
        if (line_.level > media_.imgLevel && media_.imgLevel >= 1)
            --line_.level;
        else if (line_.level <= media_.imgLevel)
            media_.imgLevel = CtxNone;
    }
    return true;
}

// In the incoming merge data the cross-references take the merge prefix: the record's own in its
// record line, the one it points to in a link line.
void GedcomParser::prefixMergeId()
{
    const bool inTag = HasChar(line_.tag, u'@');
    const QStringView candidate = inTag ? line_.tag : line_.value;
    if (candidate.size() >= 2 && candidate.startsWith(u'@') && candidate.endsWith(u'@') &&
        !candidate.mid(1).startsWith(load_.MergeIdPrefix) && (inTag || !holdsNullPointer())) {
        QString prefixed = candidate.toString();
        prefixed.insert(1, load_.MergeIdPrefix);
        if (inTag)
            line_.changeTag(std::move(prefixed));
        else
            line_.changeValue(std::move(prefixed));
    }
    line_.key = TagKeyOf(line_.tag);
}

// A line at or above the open address's level ends it, unless it is one more contact line of it.
void GedcomParser::leaveAddress()
{
    const bool sibling =
        line_.level == address_.level &&
        (line_.key == Tk("PHON") || line_.key == Tk("ADDR") || line_.key == Tk("WWW") ||
         line_.key == Tk("EMAIL") || line_.key == Tk("FAX"));
    if (!sibling) {
        address_.level = 0;
        address_.row = 0;
    }
}

// A line at or above the open place's level ends it: the place enters the place library.
void GedcomParser::enterOpenPlace()
{
    if (place_.libRow >= 1 && t().PlaceDetailRecords.holds(place_.libRow)) {
        const PlaceDetailRecord& place = t().PlaceDetailRecords[place_.libRow];
        AddImportedPlace(store_, place_.texts, place, QStringView(&place_.libOwnerKind, 1),
                         place_.libOwnerRow);
    }
    place_.libRow = 0;
    place_.libLevel = 0;
    place_.libOwnerKind = QChar();
    place_.libOwnerRow = 0;
}

// A line that skips levels (1 then 3) must not reach a structure that an earlier line of another
// record opened at the level in between.
void GedcomParser::clearSkippedLevels()
{
    const int level = line_.level;
    for (int i = previousLevel_ + 1; i < level; ++i)
        path_[size_t(i)] = GedPathEntry{};
    load_.notices << Notice(QStringLiteral("Line %1: level %2 follows level "
                                           "%3; the levels between are "
                                           "missing."))
                         .arg(load_.lineNumber)
                         .arg(level)
                         .arg(previousLevel_);
}

inline void GedcomParser::setPathEntry()
{
    const int level = line_.level;
    if (level > previousLevel_ + 1 && !atEndMarker()) [[unlikely]]
        clearSkippedLevels();
    previousLevel_ = level;
    GedPathEntry& e = own();
    if (line_.key != 0 ? KeyHoldsChar(line_.key, '@') : HasChar(line_.tag, u'@')) {
        setXrefPathEntry(e);
    } else {
        e.IsXrefLine = false;
        e.Key = line_.key;
        tagGoesTo_ = &e.Tag; // the texts follow when the line is done
        valueGoesTo_ = &e.Value;
    }
    e.Context = CtxNone;
    e.FileTaken = false;
    e.KeptFile = false;
}

// A record line with its cross-reference first ("0 @I1@ INDI"): the entry holds the record tag
// as its tag and the cross-reference as its value, crossed over when the line is done. A note
// record's line loses its text to the note, so the entry takes a copy of it at once.
void GedcomParser::setXrefPathEntry(GedPathEntry& e)
{
    e.IsXrefLine = true;
    e.Key = TagKeyOf(line_.value);
    if (!StartsWithText(line_.value, u"NOTE")) {
        tagGoesTo_ = &e.Value;
        valueGoesTo_ = &e.Tag;
        return;
    }
    e.Tag.set(line_.value);
    AssignText(recordNoteText_, TrimmedStart(line_.value.mid(4)));
    line_.value = u"NOTE";
    e.Value.set(line_.tag);
}

inline bool GedcomParser::dispatch()
{
    // Preserved-tag notes are NOTE lines or level-0 note records.
    if ((line_.key == Tk("NOTE") || line_.level == 0) && readPreservedTagNote())
        return false;
    if (line_.level == 0) {
        preserved_.keptBelow = -1;
        startRecord();
        return true;
    }
    if (preserved_.inUnknownRecord || holdsNullPointer() || belowKeptLine())
        return true;
    if (record().Context == CtxSubn)
        parseSubmissionLine();
    else if (record().Key == Tk("HEAD"))
        parseHeaderLine();
    else
        dispatchOutsideHeader();
    if (takenByCommonTail(line_.key))
        commonTail();
    return true;
}

void GedcomParser::dispatchOutsideHeader()
{
    if ((place_.inDefinition || isRecordWideTag(line_.key)) && parseRecordWideTag())
        return;
    if (line_.key == Tk("NOTE")) {
        parseNoteLine();
        return;
    }
    // Media lines are OBJE lines, the lines of an object and the titles, dates, forms and
    // texts one level further below one (parseMediaLine tests the rest).
    if ((line_.key == Tk("OBJE") || parent().Context == CtxMedia ||
         ((line_.key == Tk("TITL") || line_.key == Tk("DATE") || line_.key == Tk("FORM") ||
           line_.key == Tk("TEXT")) &&
          path_[size_t(std::max(line_.level - 2, 0))].Context == CtxMedia)) &&
        parseMediaLine())
        return;
    if (line_.key == Tk("SOUR")) {
        parseSourceLine();
        return;
    }
    if (line_.level >= 2) {
        parseSubstructureLine();
        return;
    }
    switch (record().Context) {
    case CtxIndi:
        parseIndividualLine();
        break;
    case CtxFam:
        parseFamilyLine();
        break;
    case CtxSource:
        parseSourceRecordLine();
        break;
    case CtxRepo:
        parseRepositoryLine();
        break;
    case CtxSubm:
        parseSubmitterLine();
        break;
    default:
        if (current_.inUserIndi)
            parseGenoProLine();
        break;
    }
}

} // namespace rw
