// One individual as an INDI record: names, sex, restriction, associations, aliases, family
// links, events, citations, notes, media, submitter pointers, reference numbers, change block,
// record number and preserved lines. Every pointer to an individual or family passes the test of
// its target, so a branch or restricted export points at nothing it leaves out.
#include "gedcom/writer/WriteSupport_p.h"

namespace rw {

namespace {

// Call this directly after the line is written: CheckForInlineTags compares the kept groups with
// the writer's last line, so another line written in between would make a group miss the line it
// stood under.
void InlineCheck(WriteContext& c, const IndiRecord& indi)
{
    CheckForInlineTags(c, indi.TagRows.view());
}

// The associated record is kept in the file: an individual (the default kind), a family, or any
// other kind of record, which has no test of its own.
bool AssociateKept(WriteContext& c, const AssoRecord& a)
{
    // An empty type counts as an individual here, and SaveAssociates writes it as TYPE INDI; the
    // two defaults must stay the same.
    if (a.AssocType.isEmpty() || a.AssocType == u"INDI")
        return IndiPointerKept(c, u"ASSO", a.AssocId.view());
    if (a.AssocType == u"FAM")
        return FamPointerKept(c, u"ASSO", a.AssocId.view());
    return true;
}

// The pedigree code of a child link whose kind nobody knows.
constexpr qint16 PediUnknown = 4;

// A null result means that no PEDI line is written. That covers PediUnknown outside the own
// dialect and any code outside 0 to 4; the caller tells the two apart and records only the first.
const char16_t* PediValue(qint16 code, int target)
{
    switch (code) {
    case 0:
        return u"adopted";
    case 1:
        return u"birth";
    case 2:
        return u"foster";
    case 3:
        return u"sealing";
    case PediUnknown: // GEDCOM 5.5 has no word for it
        return target == TargetRootweave ? u"unknown" : nullptr;
    default:
        return nullptr;
    }
}

// Has to run before the pointer is written: lineCount() + 1 is the number of the line about to go
// out, so after 40 lines the link is noted at 41. Links below level 1 are not mapped.
void NoteLinkLine(WriteContext& c, int level, std::vector<LineMapEntry>& map, const Text& family)
{
    if (level == 1)
        map.push_back({family.toString(), c.out.lineCount() + 1});
}

// The links of a child (FAMC, with its pedigree) or of a spouse (FAMS) to families.
template <class Link>
void SaveFamilyLinks(WriteContext& c, int level, QStringView linkRows,
                     const RecordTable<Link>& links, QStringView tag)
{
    // Fixed by the record type, so the pedigree branch below is compiled for FAMC links only and
    // FamsLinkRecord needs no PediCode.
    constexpr bool childLinks = std::is_same_v<Link, FamcLinkRecord>;
    ForEachRow(links, linkRows, [&](Row r) {
        const Link& link = links[r];
        if (c.flags.mergeAnalysisMode && c.lineMaps)
            NoteLinkLine(c, level, childLinks ? c.lineMaps->famc : c.lineMaps->fams, link.FamilyId);
        // The test precedes all output of the link, so a dropped family takes its pedigree, notes
        // and kept lines with it. The return leaves only this row's lambda; the next link is still
        // handled.
        if (!FamPointerKept(c, tag, link.FamilyId.view()))
            return;
        c.out.writePointer(level, tag, link.FamilyId.view());
        if constexpr (childLinks) {
            // With no PEDI line written, the last line is still the FAMC pointer, and that is the
            // text noted for an unknown pedigree. Nothing is noted unless a file is being written.
            if (const char16_t* pedi = PediValue(link.PediCode, c.target))
                c.out.WriteGEDCOMRecord(level + 1, u"PEDI", pedi);
            else if (link.PediCode == PediUnknown && c.writingFile)
                c.pedigreesLeftOut.note([&] { return c.out.lastLine().toString(); });
            CheckForInlineTags(c, link.TagRows.view());
        }
        // The notes receive the link's kept groups as well, so this comes before SaveTags, which
        // gives out whatever is still unwritten.
        if (!link.NoteRows.isEmpty())
            SaveNotes(c, level + 1, link.NoteRows.view(), link.TagRows.view());
        if (!link.TagRows.isEmpty())
            SaveTags(c, level + 1, link.TagRows.view());
    });
}

// All three tags using this pass the submitter test, ANCI and DESI included. A refused id is
// skipped and the rest of the list goes on.
void SaveIdPointers(WriteContext& c, const IndiRecord& indi, QStringView tag, QStringView ids)
{
    ForEachId(ids, [&](QStringView id) {
        if (!SubmitterPointerKept(c, id))
            return;
        c.out.writePointer(1, tag, id);
        InlineCheck(c, indi);
    });
}

void SaveIndividual(WriteContext& c, Row index)
{
    IndiRecord& indi = c.t().IndiRecords[index];
    // Decided before the record line, so an individual left out leaves no trace, not even an empty
    // INDI record.
    if (indi.Deleted || !ExportIndi(c, indi.Id.view()) || INDIExportRestrict(c, index))
        return;
    // A minimal export keeps names, sex, associations, aliases, family links and events; the
    // restriction and everything after the events are for full exports.
    const bool full = !c.minimal();
    c.out.writeRecordLine(indi.Id.view(), u"INDI");
    if (!indi.NameRows.isEmpty())
        SaveNames(c, 1, indi.NameRows.view());
    if (!indi.Sex.isEmpty()) {
        c.out.WriteGEDCOMRecord(1, u"SEX", indi.Sex.view());
        InlineCheck(c, indi);
    }
    if (full && !indi.Restriction.isEmpty()) {
        c.out.WriteGEDCOMRecord(1, u"RESN", CheckRESNDesc(indi.Restriction.view()));
        InlineCheck(c, indi);
    }
    if (!indi.Rare->AssoRows.isEmpty())
        SaveAssociates(c, 1, indi.Rare->AssoRows.view());
    ForEachId(indi.Rare->AliasIds.view(), [&](QStringView id) {
        if (!IndiPointerKept(c, u"ALIA", id))
            return;
        c.out.writePointer(1, u"ALIA", id);
        InlineCheck(c, indi);
    });
    if (!indi.FamsRows.isEmpty())
        SaveFAMSLinks(c, 1, indi.FamsRows.view());
    if (!indi.FamcRows.isEmpty())
        SaveFAMCLinks(c, 1, indi.FamcRows.view());
    if (!indi.EventRows.isEmpty())
        SaveEvents(c, 1, indi.EventRows.view(), 0);
    // This also skips SaveClosingLines, so a minimal record ends with its last event.
    if (!full)
        return;
    if (!indi.CiteRows.isEmpty())
        SaveCitations(c, 1, indi.CiteRows.view());
    if (!indi.NoteRows.isEmpty())
        SaveNotes(c, 1, indi.NoteRows.view(), indi.TagRows.view());
    if (!indi.MediaRows.isEmpty())
        SaveMedia(c, 1, indi.MediaRows.view());
    SaveIdPointers(c, indi, u"SUBM", indi.SubmIds.view());
    SaveIdPointers(c, indi, u"ANCI", indi.Rare->AnciIds.view());
    SaveIdPointers(c, indi, u"DESI", indi.Rare->DesiIds.view());
    if (!indi.Rfn.isEmpty())
        c.out.writeChecked(1, u"RFN", indi.Rfn.view());
    if (!indi.Rare->Afn.isEmpty())
        c.out.writeChecked(1, u"AFN", indi.Rare->Afn.view());
    // Comes last because it takes the individual's kept groups: by now each InlineCheck above has
    // had its chance to place a group under its own line.
    SaveClosingLines(c, {indi.RecordNumber, u"RTWV_I", index, indi.RefnRows.view(), indi.ChanRow,
                         indi.TagRows.view(), ClosingLines::WithoutMergeModes, true});
}

} // namespace

void SaveINDIRec(WriteContext& c, Row index)
{
    // Row 0 and negative rows stand for no individual and write nothing.
    if (index <= 0)
        return;
    Trap(
        c, "SaveINDIRec", [&] { return Args(index); }, [&] { SaveIndividual(c, index); });
}

// Prefix "Dr", given "Anna", surname prefix "van", surname "Berg" and suffix "Jr" give "Dr Anna
// /van Berg/Jr". With all parts empty the result is "//". The nickname takes no part.
QString MakeNameRec(const NameRecord& name)
{
    QString value;
    // Each part that is present brings its own trailing blank, so an absent one leaves no double
    // gap.
    for (const Text* part : {&name.Rare->Prefix, &name.Given})
        if (!part->isEmpty())
            value += part->view(), value += u' ';
    value += u'/';
    for (const Text* part : {&name.Rare->SurnamePrefix, &name.Surname})
        if (!part->isEmpty())
            value += part->view(), value += u' ';
    // Removes the blank before the closing slash. It cannot run past the opening slash, so a given
    // name without a surname keeps its blank: "Anna //".
    while (value.endsWith(u' '))
        value.chop(1);
    value += u'/';
    value += name.Rare->Suffix.view();
    return value;
}

// The stored value wins, then the imported one. The separate parts shape the NAME line only when
// both are empty.
QString NameLineValue(const NameRecord& name)
{
    if (!name.Rare->NameValue.isEmpty())
        return name.Rare->NameValue.toString();
    if (!name.ImportedName.isEmpty())
        return name.ImportedName.toString();
    return MakeNameRec(name);
}

void SaveNames(WriteContext& c, int level, QStringView nameRows)
{
    Trap(
        c, "SaveNames", [&] { return Args(level, nameRows); },
        [&] {
            const auto& names = c.t().NameRecords;
            ForEachRow(names, nameRows, [&](Row r) {
                const NameRecord& name = names[r];
                c.out.writeChecked(level, u"NAME", NameLineValue(name));
                // Ends this name only: a minimal export still gets one NAME line for each name in
                // the list.
                if (c.minimal())
                    return;
                // Pairs each tag with a pointer into the name record, in output order; empty parts
                // are passed over below.
                const std::pair<const char16_t*, const Text*> parts[] = {
                    {u"NPFX", &name.Rare->Prefix},   {u"GIVN", &name.Given},
                    {u"NICK", &name.Rare->Nickname}, {u"SPFX", &name.Rare->SurnamePrefix},
                    {u"SURN", &name.Surname},        {u"NSFX", &name.Rare->Suffix}};
                for (const auto& [tag, value] : parts) {
                    if (value->isEmpty())
                        continue;
                    c.out.writeChecked(level + 1, tag, value->view());
                    CheckForInlineTags(c, name.TagRows.view());
                }
                if (!name.CiteRows.isEmpty())
                    SaveCitations(c, level + 1, name.CiteRows.view());
                if (!name.NoteRows.isEmpty())
                    SaveNotes(c, level + 1, name.NoteRows.view(), name.TagRows.view());
                // Runs after the parts, citations and notes, so that groups belonging under one of
                // those lines are not given out early at the end of the name.
                if (!name.TagRows.isEmpty())
                    SaveTags(c, level + 1, name.TagRows.view());
            });
        });
}

void SaveAssociates(WriteContext& c, int level, QStringView assoRows)
{
    Trap(
        c, "SaveAssociates", [&] { return Args(level, assoRows); },
        [&] {
            const auto& assos = c.t().AssoRecords;
            ForEachRow(assos, assoRows, [&](Row r) {
                const AssoRecord& a = assos[r];
                if (!AssociateKept(c, a))
                    return;
                c.out.writePointer(level, u"ASSO", a.AssocId.view());
                // TYPE is always written, while RELA follows even when the relation is empty.
                c.out.WriteGEDCOMRecord(level + 1, u"TYPE",
                                        a.AssocType.isEmpty() ? u"INDI" : a.AssocType.view());
                c.out.WriteGEDCOMRecord(level + 1, u"RELA", a.Relation.view());
                // A minimal export keeps the pointer with TYPE and RELA, and drops citations,
                // notes and kept lines.
                if (c.minimal())
                    return;
                if (!a.CiteRows.isEmpty())
                    SaveCitations(c, level + 1, a.CiteRows.view());
                if (!a.NoteRows.isEmpty())
                    SaveNotes(c, level + 1, a.NoteRows.view(), a.TagRows.view());
                if (!a.TagRows.isEmpty())
                    SaveTags(c, level + 1, a.TagRows.view());
            });
        });
}

// The table passed here selects the child form of SaveFamilyLinks, so table and tag must be
// changed together.
void SaveFAMCLinks(WriteContext& c, int level, QStringView linkRows)
{
    Trap(
        c, "SaveFAMCLinks", [&] { return Args(level, linkRows); },
        [&] { SaveFamilyLinks(c, level, linkRows, c.t().FamcLinkRecords, u"FAMC"); });
}

// The spouse table selects the form without a pedigree; kept lines of these links go out through
// SaveNotes and SaveTags.
void SaveFAMSLinks(WriteContext& c, int level, QStringView linkRows)
{
    Trap(
        c, "SaveFAMSLinks", [&] { return Args(level, linkRows); },
        [&] { SaveFamilyLinks(c, level, linkRows, c.t().FamsLinkRecords, u"FAMS"); });
}

} // namespace rw
