// Source citations and note references under any structure. A citation of a shared source is a
// pointer with its parts; a private source (one citation's own) goes out as its text in place.
// A shared note is a pointer; a private note goes out as its text with its citations below.
#include "gedcom/writer/WriteSupport_p.h"

namespace rw {

namespace {

// Private notes and sources count as records of their own while the merge compares them so.
bool PrivateAsRecords(const WriteContext& c)
{
    return c.flags.mergeAnalysisMode && c.settings.mergePrivateAsRecords != 0;
}

void SaveCitationData(WriteContext& c, int level, const CiteRecord& cite)
{
    auto texts = [&] {
        const auto& table = c.t().CiteTextRecords;
        ForEachRow(table, cite.Rare->CiteTextRows.view(),
                   [&](Row r) { SaveTextString(c, level + 2, u"TEXT", table[r].Text.view()); });
    };
    if (c.target == TargetLegacy) {
        if (!cite.Rare->DataDate.isEmpty()) {
            WriteGEDCOMDate(c, level + 1, u"DATE", cite.Rare->DataDate.view());
            CheckForInlineTags(c, cite.TagRows.view());
        }
        if (!cite.Rare->CiteTextRows.isEmpty()) {
            c.out.WriteGEDCOMRecord(level + 1, u"DATA");
            CheckForInlineTags(c, cite.TagRows.view());
            texts();
        }
        return;
    }
    if (cite.Rare->DataDate.isEmpty() && cite.Rare->CiteTextRows.isEmpty())
        return;
    c.out.WriteGEDCOMRecord(level + 1, u"DATA");
    CheckForInlineTags(c, cite.TagRows.view());
    if (!cite.Rare->DataDate.isEmpty()) {
        WriteGEDCOMDate(c, level + 2, u"DATE", cite.Rare->DataDate.view());
        CheckForInlineTags(c, cite.TagRows.view());
    }
    texts();
}

// The lines under a citation's SOUR line.
void SaveCitationParts(WriteContext& c, int level, const CiteRecord& cite)
{
    auto line = [&](int at, const char16_t* tag, const Text& value) {
        c.out.writeChecked(at, tag, value.view());
        CheckForInlineTags(c, cite.TagRows.view());
    };
    if (!cite.Page.isEmpty())
        line(level + 1, u"PAGE", cite.Page);
    if (!cite.Quality.isEmpty())
        line(level + 1, u"QUAY", cite.Quality);
    if (!cite.Rare->EventCited.isEmpty() || !cite.Rare->Role.isEmpty()) {
        line(level + 1, u"EVEN", cite.Rare->EventCited);
        if (!cite.Rare->Role.isEmpty())
            line(level + 2, u"ROLE", cite.Rare->Role);
    }
    SaveCitationData(c, level, cite);
    if (!cite.MediaRows.isEmpty())
        SaveMedia(c, level + 1, cite.MediaRows.view());
    if (!cite.NoteRows.isEmpty())
        SaveNotes(c, level + 1, cite.NoteRows.view(), cite.TagRows.view());
    if (!cite.TagRows.isEmpty())
        SaveTags(c, level + 1, cite.TagRows.view());
}

bool HasCitationParts(const CiteRecord& cite)
{
    return !cite.Page.isEmpty() || !cite.Quality.isEmpty() || !cite.Rare->EventCited.isEmpty() ||
           !cite.Rare->Role.isEmpty() || !cite.Rare->DataDate.isEmpty() ||
           !cite.Rare->CiteTextRows.isEmpty() || !cite.MediaRows.isEmpty() ||
           !cite.NoteRows.isEmpty() || !cite.TagRows.isEmpty();
}

bool HasOwnSourceFields(const SourceRecord& source)
{
    return !source.Author.isEmpty() || !source.Abbreviation.isEmpty() ||
           !source.Publication.isEmpty() || !source.TagRows.isEmpty() || source.RepoCiteRow > 0;
}

// A citation of a private source: the source's title, text and notes in place, then the
// citation's parts (a citation written "2 SOUR" with "3 PAGE 12" has nothing else). The own
// dialect also keeps the source's other fields, its repository and preserved lines, so that a
// rebuild loses nothing.
void SavePrivateSourceCitation(WriteContext& c, int level, const CiteRecord& cite)
{
    const Row s = c.store.GetSTableInd(cite.SourceId.view());
    if (s == 0)
        return;
    const SourceRecord& source = c.t().SourceRecords[s];
    const bool withFields = c.target == TargetRootweave && HasOwnSourceFields(source);
    const bool withParts = HasCitationParts(cite);
    SaveTextHead(c, level, u"SOUR", source.Title.view(),
                 !source.Text.isEmpty() || !source.NoteRows.isEmpty() || withParts || withFields);
    if (withFields) {
        for (const auto& [tag, value] : {std::pair{u"AUTH", &source.Author},
                                         {u"ABBR", &source.Abbreviation},
                                         {u"PUBL", &source.Publication}})
            SaveTextString(c, level + 1, tag, value->view());
    }
    if (!source.Text.isEmpty())
        SaveTextString(c, level + 1, u"TEXT", source.Text.view());
    if (!source.NoteRows.isEmpty())
        SaveNotes(c, level + 1, source.NoteRows.view(), source.TagRows.view());
    if (withParts)
        SaveCitationParts(c, level, cite);
    if (withFields && source.RepoCiteRow > 0)
        SaveRepositoryCitation(c, level + 1, source.RepoCiteRow);
    if (withFields && !source.TagRows.isEmpty())
        SaveTags(c, level + 1, source.TagRows.view());
}

// A note list without any separator names one row.
QString NormalNoteList(QStringView noteRows)
{
    if (!noteRows.isEmpty() && !noteRows.contains(ListSep))
        return ListSep + noteRows.toString();
    return noteRows.toString();
}

void MarkNoteReferenced(WriteContext& c, Row row)
{
    if (!c.writingFile)
        return;
    if (c.noteRefWritten.size() <= size_t(row))
        c.noteRefWritten.resize(size_t(row) + 1);
    if (!c.noteRefWritten[size_t(row)])
        c.notesByFirstRef.push_back(row);
    c.noteRefWritten[size_t(row)] = true;
}

// Brannoch marks a wholly private note with "_PRIV"; without private text it is left out.
bool WhollyPrivate(QStringView text)
{
    return text.startsWith(u"<priv>") && text.endsWith(u"</priv>") && text.size() >= 13;
}

void SavePrivateNote(WriteContext& c, int level, const NoteRecord& note)
{
    const bool citations = !note.CiteRows.isEmpty();
    if (c.target == TargetBrannoch && WhollyPrivate(note.Text.view())) {
        if (c.settings.sensitiveText != 2)
            return;
        SaveTextHead(c, level, u"NOTE", note.Text.view().mid(6, note.Text.size() - 13), true);
        c.out.WriteGEDCOMRecord(level + 1, u"_PRIV", u"Y");
    } else {
        SaveTextHead(c, level, u"NOTE", note.Text.view(),
                     citations || !note.TagRows.isEmpty() || c.target == TargetRootweave);
    }
    if (citations)
        SaveCitations(c, level + 1, note.CiteRows.view());
    // The lines kept below the note go back below it.
    if (!note.TagRows.isEmpty())
        SaveTags(c, level + 1, note.TagRows.view());
}

} // namespace

void SaveCitations(WriteContext& c, int level, QStringView citeRows)
{
    Trap(
        c, "SaveCitations", [&] { return Args(level, citeRows); },
        [&] {
            const auto& cites = c.t().CiteRecords;
            ForEachRow(cites, citeRows, [&](Row r) {
                const CiteRecord& cite = cites[r];
                if (IsPrivateId(cite.SourceId.view()) && !PrivateAsRecords(c)) {
                    SavePrivateSourceCitation(c, level, cite);
                    return;
                }
                if (!ExportSource(c, cite.SourceId.view()))
                    return;
                c.out.writePointer(level, u"SOUR", cite.SourceId.view());
                SaveCitationParts(c, level, cite);
            });
        });
}

void SaveNotes(WriteContext& c, int level, QStringView noteRows, QStringView tagRows)
{
    Trap(
        c, "SaveNotes", [&] { return Args(level, noteRows); },
        [&] {
            const auto& notes = c.t().NoteRecords;
            ForEachRow(notes, NormalNoteList(noteRows), [&](Row r) {
                const NoteRecord& note = notes[r];
                if (IsPrivateId(note.Id.view()) && !PrivateAsRecords(c)) {
                    SavePrivateNote(c, level, note);
                    return;
                }
                if (note.Id.isEmpty() || !ExportNote(c, note.Id.view()))
                    return;
                c.out.writePointer(level, u"NOTE", note.Id.view());
                MarkNoteReferenced(c, r);
                CheckForInlineTags(c, tagRows);
            });
        });
}

void SaveNotesAsText(WriteContext& c, int level, QStringView noteRows)
{
    if (PrivateAsRecords(c))
        return;
    Trap(
        c, "SaveNotesAsText", [&] { return Args(level, noteRows); },
        [&] {
            const auto& notes = c.t().NoteRecords;
            ForEachRow(notes, NormalNoteList(noteRows),
                       [&](Row r) { SaveTextString(c, level + 1, u"TEXT", notes[r].Text.view()); });
        });
}

} // namespace rw
