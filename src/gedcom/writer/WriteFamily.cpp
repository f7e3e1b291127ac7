// One family as a FAM record: restriction, partners, children, events, the marriage status when
// no marriage event was written, citations, notes, media, submitters, reference numbers, change
// block, record number and preserved lines.
#include "gedcom/writer/WriteSupport_p.h"

namespace rw {

namespace {

// States the marriage status by itself. Outside the own dialect, and during merge analysis, a
// status other than married has no line of its own and is passed over.
void SaveMarriageStatus(WriteContext& c, const FamRecord& fam)
{
    if (c.target != TargetRootweave || c.flags.mergeAnalysisMode) {
        // As the target writes a marriage that took place, which is what it reads back.
        if (fam.Married == 1 && c.plainAsserted())
            c.out.WriteGEDCOMRecord(1, u"MARR");
        else if (fam.Married == 1)
            c.out.WriteGEDCOMRecord(1, u"MARR", u"Y");
        return;
    }
    // The own dialect tells married (1), not married (-1) and unknown (0) apart; another value
    // writes nothing.
    switch (fam.Married) {
    case 1:
        c.out.WriteGEDCOMRecord(1, u"_MARRIED", u"Y");
        break;
    case -1:
        c.out.WriteGEDCOMRecord(1, u"_MARRIED", u"N");
        break;
    case 0:
        c.out.WriteGEDCOMRecord(1, u"_MARRIED", u"U");
        break;
    default:
        break;
    }
}

void SaveFamily(WriteContext& c, Row index)
{
    FamRecord& fam = c.t().FamRecords[index];
    // These tests must all come before the record line, since nothing written afterwards could
    // take back a FAM record already begun.
    if (fam.Deleted || !ExportFam(c, fam.Id.view()) || SkipFamExport(c, index) ||
        FAMExportRestrict(c, index))
        return;
    const bool full = !c.minimal();
    auto inlineCheck = [&] { CheckForInlineTags(c, fam.TagRows.view()); };
    c.out.writeRecordLine(fam.Id.view(), u"FAM");
    if (full && !fam.Restriction.isEmpty()) {
        c.out.WriteGEDCOMRecord(1, u"RESN", CheckRESNDesc(fam.Restriction.view()));
        inlineCheck();
    }
    for (const auto& [tag, id] : {std::pair{u"HUSB", &fam.HusbandId}, {u"WIFE", &fam.WifeId}}) {
        if (!IndiPointerKept(c, tag, id->view()))
            continue;
        c.out.writePointer(1, tag, id->view());
        inlineCheck();
    }
    // NCHI carries the stored count, not the number of CHIL lines, so the two can differ when
    // children are left out of the export.
    if (full && fam.ChildCount > 0) {
        c.out.WriteGEDCOMRecord(1, u"NCHI", QString::number(fam.ChildCount));
        inlineCheck();
    }
    if (!fam.ChildIds.isEmpty())
        SaveChildren(c, 1, index);
    // The flag lives in the shared context and would otherwise still hold the result of the family
    // before. SaveOneEvent and SaveEventTagLine set it while the events are written.
    c.marrLineWritten = false;
    if (!fam.EventRows.isEmpty()) {
        // Lent to SaysOccurred for the length of this call. It is reset afterwards so that later
        // events outside this family go by their own Asserted flag.
        c.familyMarried = fam.Married;
        SaveEvents(c, 1, fam.EventRows.view(), 1);
        c.familyMarried.reset();
    }
    // A marriage event with a date, place or other detail reads back as married, so the own
    // dialect states any other status on its own line as well; the reader lets that line
    // decide over the events.
    const bool ownStatusLine = c.target == TargetRootweave && !c.flags.mergeAnalysisMode;
    // In the own dialect, a family of status 0 with a MARR event gets _MARRIED "U" after it, while
    // status 1 with such an event gets no extra line. For other targets a written marriage line is
    // enough.
    if (!c.marrLineWritten || (ownStatusLine && fam.Married != 1))
        SaveMarriageStatus(c, fam);
    if (!full)
        return;
    if (!fam.CiteRows.isEmpty())
        SaveCitations(c, 1, fam.CiteRows.view());
    if (!fam.NoteRows.isEmpty())
        SaveNotes(c, 1, fam.NoteRows.view(), fam.TagRows.view());
    if (!fam.MediaRows.isEmpty())
        SaveMedia(c, 1, fam.MediaRows.view());
    ForEachId(fam.SubmIds.view(), [&](QStringView id) {
        c.out.writePointer(1, u"SUBM", id);
        inlineCheck();
    });
    SaveClosingLines(c, {fam.RecordNumber, u"RTWV_F", index, fam.RefnRows.view(), fam.ChanRow,
                         fam.TagRows.view(), ClosingLines::WithoutMergeAnalysis});
}

} // namespace

void SaveFAMRec(WriteContext& c, Row index)
{
    // Table rows count from 1, so 0 or less means no family.
    if (index <= 0)
        return;
    Trap(
        c, "SaveFAMRec", [&] { return Args(index); }, [&] { SaveFamily(c, index); });
}

void SaveChildren(WriteContext& c, int level, Row index)
{
    Trap(
        c, "SaveChildren",
        [&] {
            return QStringList{QString::number(level), QString::number(index)};
        },
        [&] {
            const FamRecord& fam = c.t().FamRecords[index];
            ForEachId(fam.ChildIds.view(), [&](QStringView child) {
                if (!ExportIndi(c, child))
                    return;
                // The line number is noted before the pointer goes out, hence the added 1. Calls
                // at other levels are not mapped.
                if (level == 1 && c.flags.mergeAnalysisMode && c.lineMaps)
                    c.lineMaps->chil.push_back({child.toString(), c.out.lineCount() + 1});
                if (!IndiPointerKept(c, u"CHIL", child))
                    return;
                c.out.writePointer(level, u"CHIL", child);
                CheckForInlineTags(c, fam.TagRows.view());
            });
        });
}

// Decides whether a branch export drops a family because too few of its members are in the branch.
// The answer is kept per row in branchFamilySkip: 0 is not yet decided, 1 is keep, 2 is skip.
bool SkipFamExport(WriteContext& c, Row index)
{
    if (!c.flags.branchExportActive)
        return false;
    if (size_t(index) < c.branchFamilySkip.size() && c.branchFamilySkip[size_t(index)] != 0)
        return c.branchFamilySkip[size_t(index)] == 2;
    bool skip = false;
    Trap(
        c, "SkipFamExport", [&] { return Args(index); },
        [&] {
            const FamRecord& fam = c.t().FamRecords[index];
            int members = 0;
            int outside = 0;
            auto count = [&](QStringView id) {
                ++members;
                if (!ExportIndi(c, id))
                    ++outside;
            };
            // An empty partner is not counted as a member, so it cannot pass for someone outside
            // the branch.
            if (!fam.HusbandId.isEmpty())
                count(fam.HusbandId.view());
            if (!fam.WifeId.isEmpty())
                count(fam.WifeId.view());
            ForEachId(fam.ChildIds.view(), count);
            // Skips a family with someone outside and at most one member inside. Of four members
            // with one exported, 3 + 1 >= 4 skips it; with two exported, 2 + 1 < 4 keeps it. A
            // lone exported member has nobody outside, so that family stays.
            skip = outside + 1 >= members && outside >= 1;
            // Grows to cover the whole table at once: with 200 families, asking for row 5 makes
            // 201 slots, and the new ones start undecided.
            if (size_t(index) >= c.branchFamilySkip.size())
                c.branchFamilySkip.resize(
                    std::max(size_t(index), size_t(c.t().FamRecords.count())) + 1, 0);
            c.branchFamilySkip[size_t(index)] = skip ? 2 : 1;
        });
    return skip;
}

} // namespace rw
