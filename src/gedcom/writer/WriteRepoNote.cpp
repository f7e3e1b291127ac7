// Repository (REPO) and shared note (NOTE) records. A note record goes to a file only when
// something written refers to it, unless the settings keep unlinked notes too; a rendered note
// is always written.
#include "gedcom/writer/WriteSupport_p.h"

namespace rw {

namespace {

void SaveRepositoryPlace(WriteContext& c, const RepoRecord& repo)
{
    // When combined, no ADDR structure is written; the address is flattened to one line and
    // travels in the PLAC value instead. The own dialect keeps the two apart whatever the setting
    // says.
    const bool combined = c.settings.addrWithPlac != 0 && c.target != TargetRootweave;
    if (!combined)
        SaveAddress(c, 1, repo.AddrRow, repo.TagRows.view());
    const QString address =
        combined && repo.AddrRow > 0 ? CheckFormats(CreateAddrString(c, repo.AddrRow)) : QString();
    if (repo.PlaceRow > 0) {
        const QString p = CheckFormats(c.t().PlaceDetailRecords[repo.PlaceRow].Place.view());
        QString value = combined ? CombinedPlace(address, p) : p;
        // Coordinates are appended after the address has been merged in, so they stay at the end
        // of the value.
        if (c.target == TargetMasterGenealogist)
            value = AddTMGLatLong(c, value, repo.PlaceRow);
        c.out.WriteGEDCOMRecord(1, u"PLAC", value);
        // Must directly follow the PLAC line, since it writes the kept lines that stood under the
        // line just written.
        CheckForInlineTags(c, repo.TagRows.view());
    } else if (!address.isEmpty()) {
        // Reached only in combined mode, because address is empty otherwise; without this branch
        // an address with no place row would be lost.
        c.out.WriteGEDCOMRecord(1, u"PLAC", address);
    }
}

void SaveRepository(WriteContext& c, Row index)
{
    RepoRecord& repo = c.t().RepoRecords[index];
    if (repo.Id.isEmpty() || !ExportRepo(c, repo.Id.view()))
        return;
    c.out.writeRecordLine(repo.Id.view(), u"REPO");
    if (!repo.Name.isEmpty()) {
        c.out.writeChecked(1, u"NAME", repo.Name.view());
        CheckForInlineTags(c, repo.TagRows.view());
    }
    SaveRepositoryPlace(c, repo);
    if (!repo.NoteRows.isEmpty())
        SaveNotes(c, 1, repo.NoteRows.view(), repo.TagRows.view());
    SaveClosingLines(c, {repo.RecordNumber, u"RTWV_R", index, repo.RefnRows.view(), repo.ChanRow,
                         repo.TagRows.view(), ClosingLines::WithoutMergeAnalysis});
}

bool NoteReferenced(const WriteContext& c, Row index)
{
    // A rendering has no file whose references could be counted, so every note qualifies. For a
    // file, a row beyond the end of noteRefWritten counts as unreferenced.
    if (!c.writingFile)
        return true;
    return size_t(index) < c.noteRefWritten.size() && c.noteRefWritten[size_t(index)];
}

void SaveNote(WriteContext& c, Row index)
{
    NoteRecord& note = c.t().NoteRecords[index];
    if (note.Id.isEmpty())
        return;
    // Merge analysis still needs private notes as records, so that they can be compared.
    if (IsPrivateId(note.Id.view()) && !c.flags.mergeAnalysisMode)
        return;
    if (!ExportNote(c, note.Id.view()))
        return;
    if (!NoteReferenced(c, index) && c.settings.unlinkedNotes != 1)
        return;
    // The identifier is part of the tag, giving "@N1@ NOTE" for Id N1, so the first piece of text
    // lands on the level-0 line itself.
    const QString head = u'@' + note.Id.toString() + QStringLiteral("@ NOTE");
    const QStringView text = note.Text.view();
    if (c.target == TargetBrannoch && text.startsWith(u"<priv>") && text.endsWith(u"</priv>") &&
        text.size() >= 13) {
        // For this target a note wholly inside the priv marks is dropped unless sensitiveText is
        // 2. The marks take 6 + 7 = 13 characters: "<priv>abc</priv>" has 16, so mid(6, 3) yields
        // "abc". With nothing between them the length is 0, and SaveTextHead still writes the line
        // that _PRIV hangs under.
        if (c.settings.sensitiveText != 2)
            return;
        SaveTextHead(c, 0, head, text.mid(6, text.size() - 13), true);
        c.out.WriteGEDCOMRecord(1, u"_PRIV", u"Y");
    } else if (!text.isEmpty()) {
        SaveTextHead(c, 0, head, text, true);
    } else {
        c.out.writeRecordLine(note.Id.view(), u"NOTE");
    }
    if (!note.CiteRows.isEmpty())
        SaveCitations(c, 1, note.CiteRows.view());
    SaveClosingLines(c, {note.RecordNumber, u"RTWV_N", index, note.RefnRows.view(), note.ChanRow,
                         note.TagRows.view(), ClosingLines::Always});
}

} // namespace

void SaveREPORec(WriteContext& c, Row index)
{
    // Rows start at 1; zero or less means no record and returns silently, without an error report.
    if (index <= 0)
        return;
    Trap(
        c, "SaveREPORec", [&] { return Args(index); }, [&] { SaveRepository(c, index); });
}

void SaveNOTERec(WriteContext& c, Row index)
{
    if (index <= 0)
        return;
    Trap(
        c, "SaveNOTERec", [&] { return Args(index); }, [&] { SaveNote(c, index); });
}

} // namespace rw
