/*
 * Decides what an export may contain and writes the lines that several record kinds share. A
 * pointer test combines the branch test, the presence of the target record and the restriction
 * test, and the writer drops the line when the answer is no. The state lives in the WriteContext:
 * its flags and settings choose the mode, while the missing-target list and the submitter index
 * are filled as pointers are tested. Restriction tests and date writing run under Trap, so an
 * exception there is reported and the export goes on.
 */
#include "gedcom/writer/WriteSupport_p.h"

#include "gedcom/dates/DateParser.h"

namespace rw {

// A target without a case of its own, TargetFamilyTreeGsp among them, gets the GEDCOM55 name.
QString ExportDestination(int target)
{
    switch (target) {
    case TargetRootweave:
        return QStringLiteral("RTWV");
    case TargetGedcom551:
        return QStringLiteral("GEDCOM551");
    case TargetFamilyHistorian:
        return QStringLiteral("FAMILY_HISTORIAN");
    case TargetLegacy:
        return QStringLiteral("Legacy");
    case TargetMasterGenealogist:
        return QStringLiteral("TMG");
    case TargetPaf:
        return QStringLiteral("PAF");
    case TargetRootsMagic:
        return QStringLiteral("RootsMagic");
    case TargetGenbox:
        return QStringLiteral("GENBOX");
    case TargetBrannoch:
        return QStringLiteral("VELMORA");
    default:
        return QStringLiteral("GEDCOM55");
    }
}

// Must be called while an exception is being handled, as Trap does from its catch block, because
// the report is made from the current exception.
void ReportWriteError(WriteContext& c, const char* procedure, const QStringList& arguments)
{
    ReportCurrentException(c.reporter, ErrorSite(QStringLiteral("RTWVAppFiles"),
                                                 QString::fromLatin1(procedure), arguments));
}

// A row of 0 or less means that the record has no change block, and nothing is written. TIME is at
// level 3 because it belongs to the DATE line at level 2, so it has to be written before the
// notes, which return to level 2.
void SaveChangeBlock(WriteContext& c, Row chanRow)
{
    if (chanRow <= 0)
        return;
    const ChanRecord& h = c.t().ChanRecords[chanRow];
    c.out.WriteGEDCOMRecord(1, u"CHAN");
    WriteGEDCOMDate(c, 2, u"DATE", h.ChangeDate.view());
    CheckForInlineTags(c, h.TagRows.view());
    if (!h.ChangeTime.isEmpty()) {
        c.out.writeChecked(3, u"TIME", h.ChangeTime.view());
        CheckForInlineTags(c, h.TagRows.view());
    }
    if (!h.NoteRows.isEmpty())
        SaveNotes(c, 2, h.NoteRows.view());
    if (!h.TagRows.isEmpty())
        SaveTags(c, 2, h.TagRows.view());
}

// The REFN values are kept in the spare-record table, and refnRows lists their rows there.
void SaveRefns(WriteContext& c, QStringView refnRows)
{
    const auto& spares = c.t().SpareRecords;
    ForEachRow(spares, refnRows, [&](Row r) {
        const SpareRecord& refn = spares[r];
        c.out.writeChecked(1, u"REFN", refn.Refn.view());
        if (!refn.RefnType.isEmpty())
            c.out.writeChecked(2, u"TYPE", refn.RefnType.view());
    });
}

// The number is assigned through the reference, so the caller's text changes too: prefix RTWV_I
// and row 12 store RTWV_I12. A number that is already present is never replaced, even if it
// differs from the row.
void SaveRecordNumber(WriteContext& c, Text& recordNumber, QStringView prefix, Row row)
{
    if (recordNumber.isEmpty())
        recordNumber = prefix.toString() + QString::number(row);
    c.out.WriteGEDCOMRecord(1, u"RIN", recordNumber.view());
}

void SaveClosingLines(WriteContext& c, const ClosingLines& closing)
{
    SaveRefns(c, closing.refnRows);
    // Always ignores the modes, WithoutMergeAnalysis looks at the merge analysis flag alone, and
    // the remaining choice, WithoutMergeModes, leaves the block out whenever mergeModes() is true.
    const bool change =
        closing.changeBlock == ClosingLines::Always ||
        (closing.changeBlock == ClosingLines::WithoutMergeAnalysis ? !c.flags.mergeAnalysisMode
                                                                   : !c.mergeModes());
    if (change)
        SaveChangeBlock(c, closing.chanRow);
    if (!c.mergeModes()) {
        SaveRecordNumber(c, closing.recordNumber, closing.prefix, closing.row);
        if (closing.inlineAfterNumber)
            CheckForInlineTags(c, closing.tagRows);
    }
    // The merge modes are not consulted here: a caller that wants no preserved lines has to pass
    // an empty list.
    if (!closing.tagRows.isEmpty())
        SaveTags(c, 0, closing.tagRows);
}

namespace {

// A file holds no pointer to a record it lacks: that would make it invalid GEDCOM.
template <class Table>
bool TargetInFile(WriteContext& c, QStringView tag, QStringView id, const Table& table, Row row)
{
    // A rendering accepts the pointer without looking at the table. For a file, holds() must be
    // asked before the row is read, since the identifier may have led to no record.
    if (!c.writingFile || (table.holds(row) && !table[row].Deleted))
        return true;
    c.missingTargets.note(tag, id);
    return false;
}

} // namespace

// The count goes on past MaxShown while the list stops growing, so a report can give the full
// number beside a few examples.
void MissingTargets::note(QStringView tag, QStringView id)
{
    if (++count <= MaxShown)
        shown << tag.toString() + QStringLiteral(" @") + id.toString() + u'@';
}

bool IndiPointerKept(WriteContext& c, QStringView tag, QStringView id)
{
    // The order matters for the count: a target outside the branch fails before TargetInFile and
    // is not noted as missing, while a restricted one is tested after it has been found.
    return !id.isEmpty() && ExportIndi(c, id) &&
           TargetInFile(c, tag, id, c.t().IndiRecords, c.store.GetITableInd(id)) &&
           !INDIExportRestrictID(c, id);
}

bool FamPointerKept(WriteContext& c, QStringView tag, QStringView id)
{
    // Row 0 stands for an unknown family. A rendering still keeps such a pointer, so SkipFamExport
    // is asked only when there is a row to pass.
    if (id.isEmpty() || !ExportFam(c, id))
        return false;
    const Row row = c.store.GetFTableInd(id);
    // A branch export leaves out a family that keeps only one of its members; a pointer to it
    // would name a record the file does not hold.
    return TargetInFile(c, tag, id, c.t().FamRecords, row) && !FAMExportRestrictID(c, id) &&
           !(c.flags.branchExportActive && row != 0 && SkipFamExport(c, row));
}

// Unlike the tests for individuals and families, this one requires the record in a rendering too,
// and it does not note a missing one.
bool SubmitterPointerKept(WriteContext& c, QStringView id)
{
    if (id.isEmpty() || !ExportSubmitter(c, id))
        return false;
    // The index is built at the first pointer tested and then kept in the context, which spares a
    // walk through the table for each later pointer. A submitter added afterwards is not found
    // until submitterIdsBuilt is reset.
    if (!c.submitterIdsBuilt) {
        const auto& submitters = c.t().SubmRecords;
        c.submitterIds.clear();
        c.submitterIds.reserve(submitters.count());
        for (Row r = 1; r <= submitters.count(); ++r)
            if (!submitters[r].Id.isEmpty())
                c.submitterIds.insert(submitters[r].Id.view(), r);
        c.submitterIdsBuilt = true;
    }
    return c.submitterIds.find(id) != 0;
}

// With address "12 High St, Leeds" and place "Leeds", the chop leaves "12 High St, ", which
// already ends in the separator, and the result is "12 High St, Leeds". With address "12 High St"
// the separator is added first. An empty address gives the place alone.
QString CombinedPlace(QString address, const QString& place)
{
    if (!address.isEmpty()) {
        if (address.endsWith(place))
            address.chop(place.size());
        if (!address.isEmpty() && !address.endsWith(QStringLiteral(", ")))
            address += QStringLiteral(", ");
    }
    return address + place;
}

// Restrictions. "private" is written "privacy"; the hold-back tests act only in an export to a
// file that the user started, and compare without regard to letter case.

QString CheckRESNDesc(QStringView restriction)
{
    if (restriction.compare(u"PRIVATE", Qt::CaseInsensitive) == 0)
        return QStringLiteral("privacy");
    return restriction.toString();
}

bool IsPrivateRestriction(QStringView restriction)
{
    return restriction.compare(u"PRIVATE", Qt::CaseInsensitive) == 0 ||
           restriction.compare(u"PRIVACY", Qt::CaseInsensitive) == 0;
}

bool IsConfidentialRestriction(QStringView restriction)
{
    return restriction.compare(u"CONFIDENTIAL", Qt::CaseInsensitive) == 0;
}

namespace {

// Setting 0 holds back private and confidential records, 1 private ones alone, and any other value
// none. NothingHeldBack repeats these two numbers and must change together with this switch.
bool HeldBack(const WriteContext& c, QStringView restriction)
{
    switch (c.settings.confidential) {
    case 0:
        return IsPrivateRestriction(restriction) || IsConfidentialRestriction(restriction);
    case 1:
        return IsPrivateRestriction(restriction);
    default:
        return false;
    }
}

// A test that fails holds the record back: nothing leaves the program by accident.
template <class Table>
bool RestrictedRow(WriteContext& c, const char* procedure, const Table& table, Row row)
{
    if (!c.flags.gedExportActive)
        return false;
    // Starts as true because Trap swallows the exception after reporting it: if the work fails
    // before the assignment, this value is what the caller gets.
    bool held = true;
    Trap(
        c, procedure, [&] { return Args(row); },
        [&] { held = HeldBack(c, table[row].Restriction.view()); });
    return held;
}

// The member pointer selects which of the branch's collections is searched. Outside a branch
// export everything belongs; during one without a branch set, nothing does.
bool InBranch(const WriteContext& c, const IdIndex BranchMembers::*collection, QStringView id)
{
    if (!c.flags.branchExportActive)
        return true;
    return c.branch && (c.branch->*collection).find(id) != 0;
}

// With nothing held back (the setting exports every record) no record need be looked up.
bool NothingHeldBack(const WriteContext& c)
{
    return !c.flags.gedExportActive ||
           (c.settings.confidential != 0 && c.settings.confidential != 1);
}

} // namespace

bool INDIExportRestrict(WriteContext& c, Row index)
{
    return RestrictedRow(c, "INDIExportRestrict", c.t().IndiRecords, index);
}

bool FAMExportRestrict(WriteContext& c, Row index)
{
    return RestrictedRow(c, "FAMExportRestrict", c.t().FamRecords, index);
}

// An identifier without a record is not held back, since there is no restriction to read. The
// callers that need the record to exist test that separately.
bool INDIExportRestrictID(WriteContext& c, QStringView id)
{
    if (NothingHeldBack(c))
        return false;
    const Row row = c.store.GetITableInd(id);
    return row != 0 && INDIExportRestrict(c, row);
}

bool FAMExportRestrictID(WriteContext& c, QStringView id)
{
    if (NothingHeldBack(c))
        return false;
    const Row row = c.store.GetFTableInd(id);
    return row != 0 && FAMExportRestrict(c, row);
}

bool ExportIndi(const WriteContext& c, QStringView id)
{
    return InBranch(c, &BranchMembers::individuals, id);
}
bool ExportFam(const WriteContext& c, QStringView id)
{
    return InBranch(c, &BranchMembers::families, id);
}
bool ExportSource(const WriteContext& c, QStringView id)
{
    return InBranch(c, &BranchMembers::sources, id);
}
bool ExportRepo(const WriteContext& c, QStringView id)
{
    return InBranch(c, &BranchMembers::repositories, id);
}
bool ExportNote(const WriteContext& c, QStringView id)
{
    return InBranch(c, &BranchMembers::notes, id);
}
bool ExportSubmitter(const WriteContext& c, QStringView id)
{
    return InBranch(c, &BranchMembers::submitters, id);
}
bool ExportMedia(const WriteContext& c, Row mediaRow)
{
    return !c.flags.branchExportActive || (c.branch && c.branch->hasMedia(mediaRow));
}

namespace {

LongTextForm TextForm(const WriteContext& c)
{
    return c.target == TargetFamilyTreeGsp ? LongTextForm::GtContinued : LongTextForm::Standard;
}

} // namespace

void SaveTextString(WriteContext& c, int level, QStringView tag, QStringView text)
{
    SaveTextHead(c, level, tag, text, false);
}

// The font codes are converted for targets other than TargetRootweave. If no text is left, the
// bare tag is written only when sub-lines follow, because they need a parent line one level up.
void SaveTextHead(WriteContext& c, int level, QStringView tag, QStringView text,
                  bool subLinesFollow)
{
    // Declared outside the block because text becomes a view of it and is still read below.
    QString converted;
    if (c.target != TargetRootweave && !text.isEmpty()) {
        converted = CheckFontCodes(text, c.target, c.settings.sensitiveText);
        text = converted;
    }
    // Tested again after the conversion, which may have returned an empty text.
    if (!text.isEmpty())
        c.out.writeLongText(level, tag, text, TextForm(c));
    else if (subLinesFollow)
        c.out.WriteGEDCOMRecord(level, tag);
}

namespace {

// The after-sunset mark of a Hebrew date ("Y", "NY", "YN"), taken out of its calendar escape.
QString TakeAfterSunset(QString& date)
{
    static constexpr struct {
        const char16_t* escape;
        const char16_t* form;
    } forms[] = {{u"@#DHEBREW/Y@", u"Y"}, {u"@#DHEBREW/NY@", u"NY"}, {u"@#DHEBREW/YN@", u"YN"}};
    if (!date.contains(u"@#DHEBREW"))
        return {};
    for (const auto& f : forms) {
        if (date.contains(QStringView(f.escape))) {
            date.replace(QString::fromUtf16(f.escape), QStringLiteral("@#DHEBREW@"));
            return QString::fromUtf16(f.form);
        }
    }
    return {};
}

} // namespace

// A date goes out as stored, in parentheses as a GEDCOM date phrase, or as a bare tag when it is
// empty or "()".
void WriteGEDCOMDate(WriteContext& c, int level, QStringView tag, QStringView stored)
{
    // The common case, a date without calendar escape written as stored, allocates nothing.
    if (!stored.contains(u'@') && !stored.isEmpty() && stored != u"()" &&
        (c.settings.datesAsEntered != 0 || c.target == TargetFamilyTreeGsp || !c.dates)) {
        c.out.WriteGEDCOMRecord(level, tag, stored);
        return;
    }
    Trap(
        c, "WriteGEDCOMDate",
        [&] {
            return QStringList{QString::number(level), tag.toString(), stored.toString()};
        },
        [&] {
            QString date = stored.toString();
            const QString afterSunset = TakeAfterSunset(date);
            if (date.isEmpty() || date == u"()") {
                c.out.WriteGEDCOMRecord(level, tag);
            } else {
                const bool asStored = c.settings.datesAsEntered != 0 ||
                                      c.target == TargetFamilyTreeGsp ||
                                      (date.startsWith(u'(') && date.endsWith(u')'));
                DateParts parts;
                // The order of the operands keeps ProcessDate from being called without c.dates. A
                // date that it refuses is wrapped: "harvest time" would become "(harvest time)".
                // One already in parentheses counts as stored, so it does not get a second pair.
                if (asStored || !c.dates || ProcessDate(date, false, 0, parts, *c.dates))
                    c.out.WriteGEDCOMRecord(level, tag, date);
                else
                    c.out.WriteGEDCOMRecord(level, tag, u'(' + date + u')');
            }
            // Other targets lose the mark, as it has already been taken out of the date. The line
            // is one level deeper because it qualifies the date line just written.
            if ((c.target == TargetRootweave || c.target == TargetBrannoch) &&
                afterSunset.contains(u'Y'))
                c.out.WriteGEDCOMRecord(level + 1, u"_AFTSUN", afterSunset);
        });
}

} // namespace rw
