// One source as a SOUR record: titles and texts, the events it records with their places, its
// notes and media, the repository holding it with call numbers, reference numbers, change block,
// record number and preserved lines. A private source goes out in its citation instead
// (WriteCitations.cpp), except while the merge compares it as a record.
#include "gedcom/writer/WriteSupport_p.h"

namespace rw {

namespace {

void SaveSourceEventPlace(WriteContext& c, const SourceEventRecord& e)
{
    const auto& places = c.t().PlaceDetailRecords;
    // In combined mode the address becomes part of the PLAC value and no ADDR is written; the own
    // dialect always writes both separately.
    const bool combined = c.settings.addrWithPlac != 0 && c.target != TargetRootweave;
    if (!combined)
        SaveAddress(c, 3, e.AddrRow);
    const QString address =
        combined && e.AddrRow > 0 ? CheckFormats(CreateAddrString(c, e.AddrRow)) : QString();
    if (e.PlaceRow > 0) {
        const QString p = CheckFormats(places[e.PlaceRow].Place.view());
        QString value = combined ? CombinedPlace(address, p) : p;
        if (c.target == TargetMasterGenealogist)
            value = AddTMGLatLong(c, value, e.PlaceRow);
        c.out.WriteGEDCOMRecord(3, u"PLAC", value);
    } else if (!address.isEmpty()) {
        // Only combined mode fills address, so this keeps the address of an event that has no
        // place row.
        c.out.WriteGEDCOMRecord(3, u"PLAC", address);
    }
}

void SaveSourceData(WriteContext& c, const SourceRecord& s)
{
    c.out.WriteGEDCOMRecord(1, u"DATA");
    // The DATA line belongs to the source, so its kept lines are looked up in the source's
    // TagRows; everything below it uses the data record's own TagRows.
    CheckForInlineTags(c, s.TagRows.view());
    const SourceDataRecord& d = c.t().SourceDataRecords[s.DataRow];
    const auto& events = c.t().SourceEventRecords;
    // The lines kept below a recorded event belong to the data part: each goes out after the
    // line it stood under.
    auto inlineCheck = [&] { CheckForInlineTags(c, d.TagRows.view()); };
    // For each event, EVEN goes out at level 2 with DATE, ADDR and PLAC at level 3 beneath it, so
    // the order of these steps decides which event the details belong to.
    ForEachRow(events, d.SourceEventRows.view(), [&](Row r) {
        const SourceEventRecord& e = events[r];
        if (!e.EventTypes.isEmpty()) {
            c.out.WriteGEDCOMRecord(2, u"EVEN", e.EventTypes.view());
            inlineCheck();
        }
        if (!e.Date.isEmpty()) {
            WriteGEDCOMDate(c, 3, u"DATE", e.Date.view());
            inlineCheck();
        }
        SaveSourceEventPlace(c, e);
        inlineCheck();
    });
    if (!d.Agency.isEmpty()) {
        c.out.writeChecked(2, u"AGNC", d.Agency.view());
        inlineCheck();
    }
    if (!d.NoteRows.isEmpty())
        SaveNotes(c, 2, d.NoteRows.view(), d.TagRows.view());
    // Comes last in the DATA part: the inline checks and notes have had their chance to place kept
    // lines, and SaveTags handles those of structures not written yet.
    if (!d.TagRows.isEmpty())
        SaveTags(c, 2, d.TagRows.view());
}

void SaveSource(WriteContext& c, Row index)
{
    SourceRecord& s = c.t().SourceRecords[index];
    if (s.Id.isEmpty() || !ExportSource(c, s.Id.view()))
        return;
    // Merge analysis is the exception because it compares private sources as records of their own.
    if (IsPrivateId(s.Id.view()) && !c.flags.mergeAnalysisMode)
        return;
    // Call this straight after each line is written; with another line in between, kept lines
    // would end up under the wrong parent.
    auto inlineCheck = [&] { CheckForInlineTags(c, s.TagRows.view()); };
    c.out.writeRecordLine(s.Id.view(), u"SOUR");
    if (!s.Title.isEmpty()) {
        SaveTextString(c, 1, u"TITL", s.Title.view());
        inlineCheck();
    }
    if (!s.Abbreviation.isEmpty()) {
        c.out.writeChecked(1, u"ABBR", s.Abbreviation.view());
        inlineCheck();
    }
    // Holds pointers into s, so no text is copied and s must outlive the loop. The array order is
    // the output order: AUTH, PUBL, TEXT.
    const std::pair<QStringView, const Text*> texts[] = {
        {u"AUTH", &s.Author}, {u"PUBL", &s.Publication}, {u"TEXT", &s.Text}};
    for (const auto& [tag, text] : texts) {
        if (text->isEmpty())
            continue;
        SaveTextString(c, 1, tag, text->view());
        inlineCheck();
    }
    // Row 0 stands for no data part; the same test guards the repository citation below.
    if (s.DataRow > 0)
        SaveSourceData(c, s);
    if (!s.NoteRows.isEmpty())
        SaveNotes(c, 1, s.NoteRows.view(), s.TagRows.view());
    if (!s.MediaRows.isEmpty())
        SaveMedia(c, 1, s.MediaRows.view());
    if (s.RepoCiteRow > 0)
        SaveRepositoryCitation(c, 1, s.RepoCiteRow);
    // Runs after every other part, as it closes the record with its number, reference numbers,
    // change block and remaining kept lines.
    SaveClosingLines(c, {s.RecordNumber, u"RTWV_S", index, s.RefnRows.view(), s.ChanRow,
                         s.TagRows.view(), ClosingLines::WithoutMergeAnalysis});
}

} // namespace

void SaveRepositoryCitation(WriteContext& c, int level, Row repoCiteRow)
{
    const RepoCiteRecord& rc = c.t().RepoCiteRecords[repoCiteRow];
    // When the repository is outside the exported branch the whole structure goes, including call
    // numbers, notes and kept lines, since they would have no REPO line to stand under.
    if (!ExportRepo(c, rc.RepoId.view()))
        return;
    c.out.writePointer(level, u"REPO", rc.RepoId.view());
    const auto& calls = c.t().RepoCallRecords;
    // Levels are relative to the caller's: SaveSource passes 1, giving REPO at 1, CALN at 2 and
    // MEDI at 3. MEDI must follow its own CALN before the next call number starts.
    ForEachRow(calls, rc.CallRows.view(), [&](Row r) {
        c.out.WriteGEDCOMRecord(level + 1, u"CALN", calls[r].CallNumber.view());
        CheckForInlineTags(c, rc.TagRows.view());
        if (!calls[r].MediaType.isEmpty()) {
            c.out.WriteGEDCOMRecord(level + 2, u"MEDI", calls[r].MediaType.view());
            CheckForInlineTags(c, rc.TagRows.view());
        }
    });
    if (!rc.NoteRows.isEmpty())
        SaveNotes(c, level + 1, rc.NoteRows.view(), rc.TagRows.view());
    // Left until the call numbers and notes are out, so that kept lines belonging under one of
    // those are placed there first.
    if (!rc.TagRows.isEmpty())
        SaveTags(c, level + 1, rc.TagRows.view());
}

void SaveSOURRec(WriteContext& c, Row index)
{
    // Checked outside Trap, so a missing row is simply ignored and not reported as an error.
    if (index <= 0)
        return;
    Trap(
        c, "SaveSOURRec", [&] { return Args(index); }, [&] { SaveSource(c, index); });
}

} // namespace rw
