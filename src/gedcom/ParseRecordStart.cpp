// Level-0 lines: the open record is closed (its new events listed in it) and the next record
// is opened, created or found by its identifier.
#include "core/RunContext.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"
#include "store/CodedValues.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"

#include <iterator>

namespace rw {

namespace {

// The kind of HighIdNums that a record tag counts, with its identifier prefix.
struct IdKind {
    HighIdNums::Kind kind;
    char16_t letter;
};

bool idKindOf(TagKey recordTag, IdKind& out)
{
    switch (recordTag) {
    case Tk("INDI"):
        out = {HighIdNums::Individual, u'I'};
        return true;
    case Tk("FAM"):
        out = {HighIdNums::Family, u'F'};
        return true;
    case Tk("SOUR"):
        out = {HighIdNums::Source, u'S'};
        return true;
    case Tk("NOTE"):
        out = {HighIdNums::Note, u'N'};
        return true;
    case Tk("REPO"):
        out = {HighIdNums::Repository, u'R'};
        return true;
    case Tk("SUBM"):
        out = {HighIdNums::Submitter, u'U'};
        return true;
    default:
        return false;
    }
}

// Appends the list entries of the rows first to last in one piece: the events of a record are
// consecutive rows, and one append gives its list one block of the exact size.
void appendRowRange(Text& list, Row first, Row last)
{
    char16_t buf[240];
    qsizetype n = 0;
    for (Row r = first; r <= last; ++r) {
        if (n + 12 > qsizetype(std::size(buf))) {
            list.append(QStringView(buf, n));
            n = 0;
        }
        buf[n++] = ListSep.unicode();
        n += WriteDecimal(buf + n, r);
    }
    list.append(QStringView(buf, n));
}

} // namespace

// Raises the slot's highest number of the kind when the cross-reference is the kind's letter
// and a plain number (@I007@ counts 7; @I7a@ and @X7@ count nothing).
void RaiseHighIdNum(HighIdNums& high, HighIdNums::Kind kind, char16_t letter, QStringView xref)
{
    if (xref.size() < 4 || xref[0] != u'@' || xref[1] != letter)
        return;
    const QStringView digits = xref.mid(2, xref.size() - 3);
    // Digits are checked and summed in one pass. Only numbers of up to 15 digits count: the
    // counter holds them exactly, and the identifiers made by counting on from them stay
    // numbers of 64 bits. A larger one cannot be met by counting up, so leaving it out of the
    // count costs nothing.
    constexpr int CountedDigits = 15;
    quint64 whole = 0;
    int significant = 0;
    for (const QChar c : digits) {
        const unsigned digit = unsigned(c.unicode()) - u'0';
        if (digit > 9)
            return;
        if (whole != 0 || digit != 0)
            ++significant;
        if (significant <= CountedDigits)
            whole = whole * 10 + digit;
    }
    if (significant > CountedDigits)
        return;
    const double number = double(whole);
    if (number > high[kind])
        high[kind] = number;
}

Row GedcomParser::PrepareNewGedRec(TagKey recordTag, QStringView xref)
{
    SlotTables& s = t();
    const QStringView id = bareId(xref);
    // Individuals, families and repositories are never looked up before they are made, so an
    // identifier met twice makes two rows; the index keeps leading to the first, and the second
    // is renamed at the end of the file, when every identifier the file uses is known.
    auto append = [&](auto& table, IndexKind kind, bool renamed) {
        const Row row = table.append();
        table[row].Id = id;
        if (!store_.AddToIndex(kind, id, row) && renamed)
            repeatedIds_.push_back({kind, row, load_.lineNumber, xref.toString()});
        return row;
    };
    Row row = 0;
    switch (recordTag) {
    case Tk("INDI"):
        row = append(s.IndiRecords, IndexKind::Indi, true);
        break;
    case Tk("FAM"):
        row = append(s.FamRecords, IndexKind::Fam, true);
        s.FamRecords[row].Married = 0;
        break;
    case Tk("SOUR"):
        row = append(s.SourceRecords, IndexKind::Source, false);
        break;
    case Tk("OBJE"):
        row = append(s.MediaRecords, IndexKind::Media, false);
        s.MediaRecords[row].Publish = QStringLiteral("Y");
        break;
    case Tk("NOTE"):
        row = append(s.NoteRecords, IndexKind::Note, false);
        break;
    case Tk("REPO"):
        row = append(s.RepoRecords, IndexKind::Repo, true);
        break;
    case Tk("SUBM"): // submitters have no index
        row = s.SubmRecords.append();
        s.SubmRecords[row].Id = id;
        break;
    default:
        return 0;
    }
    IdKind kind{};
    if (idKindOf(recordTag, kind))
        RaiseHighIdNum(s.HighIds, kind.kind, kind.letter, xref);
    return row;
}

// A second record of one identifier would make a project that cannot be loaded again: it takes
// the kind's next free number ("I" and one above the highest the file uses), and the processing
// report says so.
void GedcomParser::renameRepeatedIds()
{
    SlotTables& s = t();
    for (const RepeatedIdRecord& r : repeatedIds_) {
        const bool indi = r.kind == IndexKind::Indi;
        const bool fam = r.kind == IndexKind::Fam;
        const HighIdNums::Kind counter = indi  ? HighIdNums::Individual
                                         : fam ? HighIdNums::Family
                                               : HighIdNums::Repository;
        QString id;
        do
            id = store_.NewRecordId(counter);
        while (store_.GetIndexRow(r.kind, id) != 0);
        Text& field = indi  ? s.IndiRecords[r.row].Id
                      : fam ? s.FamRecords[r.row].Id
                            : s.RepoRecords[r.row].Id;
        field = id;
        store_.AddToIndex(r.kind, id, r.row);
        load_.notices << Notice(QStringLiteral("Line %1: the identifier %2 is used by a "
                                               "second %3 record; that record is now @%4@, "
                                               "and references to %2 lead to the first."))
                             .arg(r.line)
                             .arg(r.xref,
                                  indi  ? QStringLiteral("INDI")
                                  : fam ? QStringLiteral("FAM")
                                        : QStringLiteral("REPO"),
                                  id);
    }
    repeatedIds_.clear();
}

void GedcomParser::closeOpenRecords()
{
    SlotTables& s = t();
    const Row events = s.EventRecords.count();
    if (events_.indiPending && events_.indiBase != events && s.IndiRecords.holds(current_.row)) {
        appendRowRange(s.IndiRecords[current_.row].EventRows, events_.indiBase + 1, events);
        events_.indiBase = -1;
    }
    if (events_.famPending && events_.famBase != events && s.FamRecords.holds(current_.row)) {
        appendRowRange(s.FamRecords[current_.row].EventRows, events_.famBase + 1, events);
        events_.famBase = -1;
    }
    closeFamilyStatus();
    events_.indiPending = false;
    events_.famPending = false;
    preserved_.inUnknownRecord = false;
}

void GedcomParser::startRecord()
{
    place_.inDefinition = false;
    closeOpenRecords();
    SlotTables& s = t();
    if (load_.ReplaceRecordMode) {
        const Row row = line_.value.toInt();
        auto open = [&](qint16 context, QChar kind) {
            opens(context, row);
            current_.kind = kind;
            current_.row = row;
            line_.handled = true;
        };
        if (line_.tag == u"RTWVGEDREC_INDI") {
            open(CtxIndi, u'I');
            events_.indiBase = s.EventRecords.count();
            events_.indiPending = true;
        } else if (line_.tag == u"RTWVGEDREC_FAM") {
            open(CtxFam, u'F');
            s.FamRecords[row].Married = 0;
            events_.famBase = s.EventRecords.count();
            events_.famPending = true;
        } else if (line_.tag.startsWith(u"RTWVGEDREC_NOTE")) {
            open(CtxNote, u'N');
            if (line_.tag.size() >= 17)
                s.NoteRecords[row].Text = QStringView(line_.tag).mid(16);
        } else if (line_.tag == u"RTWVGEDREC_SOUR") {
            open(CtxSource, u'S');
        } else if (line_.tag == u"RTWVGEDREC_REPO") {
            open(CtxRepo, u'R');
        } else if (line_.tag == u"RTWVGEDREC_SUBM") {
            open(CtxSubm, u'B');
        } else if (line_.key == Tk("TRLR")) {
            // Ends the record being replaced; kept as a line, it would come back as a note.
            line_.handled = true;
        }
        return;
    }
    if (!line_.tag.isEmpty() && line_.tag.front() == u'@') {
        startXrefRecord(line_.tag);
        return;
    }
    switch (line_.key) {
    case Tk("HEAD"):
        opens(CtxHead, 0);
        line_.handled = true;
        break;
    case Tk("_PLAC"):
        place_.inDefinition = true;
        load_.PlaceDefns.push_back(PlaceDefn{line_.value.toString(), {}, {}});
        line_.handled = true;
        break;
    case Tk("TRLR"):
        load_.TrailerSeen = true;
        line_.handled = true;
        break;
    default:
        if (line_.tag == u"_PLAC_DEFN") {
            place_.inDefinition = true;
            load_.PlaceDefns.push_back(PlaceDefn{});
            line_.handled = true;
        }
        break;
    }
}

void GedcomParser::startXrefRecord(QStringView xref)
{
    SlotTables& s = t();
    const TagKey recordTag = TagKeyOf(line_.value);
    auto open = [&](qint16 context, QChar kind, Row row) {
        opens(context, row);
        current_.kind = kind;
        current_.row = row;
        line_.handled = true;
    };
    auto findOrCreate = [&](Row existing) {
        return existing != 0 ? existing : PrepareNewGedRec(recordTag, xref);
    };
    // Only the records found by their identifier before they are made need it here.
    auto id = [&] { return withoutAtSigns(xref); };
    switch (recordTag) {
    case Tk("INDI"):
        open(CtxIndi, u'I', PrepareNewGedRec(recordTag, xref));
        events_.indiBase = s.EventRecords.count();
        events_.indiPending = true;
        break;
    case Tk("FAM"):
        open(CtxFam, u'F', PrepareNewGedRec(recordTag, xref));
        events_.famBase = s.EventRecords.count();
        events_.famPending = true;
        break;
    case Tk("SOUR"):
        open(CtxSource, u'S', findOrCreate(store_.GetSTableInd(id())));
        break;
    case Tk("OBJE"): {
        media_.inObjeRecord = true;
        const QString objectId = id();
        if (resumeEmbeddedChain(objectId))
            break;
        open(CtxMedia, u'M', findOrCreate(store_.GetOTableInd(objectId)));
        break;
    }
    case Tk("NOTE"): {
        const Row row = findOrCreate(store_.GetNTableInd(id()));
        open(CtxNote, u'N', row);
        if (!recordNoteText_.isEmpty()) {
            s.NoteRecords[row].Text = recordNoteText_;
            recordNoteText_.clear();
        }
        break;
    }
    case Tk("REPO"):
        open(CtxRepo, u'R', PrepareNewGedRec(recordTag, xref));
        break;
    case Tk("SUBM"):
        open(CtxSubm, u'B', PrepareNewGedRec(recordTag, xref));
        break;
    case Tk("SUBN"):
        s.Subn.Id = id();
        own().Context = CtxSubn;
        line_.handled = true;
        break;
    case Tk("_INDI"):
        current_.inUserIndi = true;
        line_.handled = true;
        break;
    default:
        current_.inUserIndi = false;
        break;
    }
}

void GedcomParser::parseSubmissionLine()
{
    if (line_.level != 1)
        return;
    SubnRecord& subn = t().Subn;
    const QStringView value = line_.value;
    switch (line_.key) {
    case Tk("FAMF"):
        subn.FamilyFile = value;
        break;
    case Tk("TEMP"):
        subn.Temple = CheckTemple(value.toString());
        break;
    case Tk("ANCE"):
        subn.AncestorGens = value;
        break;
    case Tk("DESC"):
        subn.DescendantGens = value;
        break;
    case Tk("ORDI"):
        subn.Ordinance = value;
        break;
    case Tk("SUBM"):
        subn.SubmId = bareId(value);
        break;
    case Tk("RIN"):
        if (value != u"RIN")
            subn.RecordNumber = value;
        break;
    default:
        return;
    }
    line_.handled = true;
}

} // namespace rw
