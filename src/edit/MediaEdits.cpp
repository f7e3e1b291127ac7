/*
 * Edits media records in place and keeps in step what refers to them: the media library's
 * referrers, the back references, the primary mark within a list and the change marks.
 * MediaItemEdit works on one record; MediaListEdit holds an owner's list as row numbers and hands
 * it over as text at accept(). Library entries are found by file, so a file change takes referrers
 * out under the old name before entering them under the new one. Library changes happen at once
 * while back references wait for accept(), so a cancelled edit depends on the enclosing scope
 * rolling the store back first.
 */
#include "edit/MediaEdits.h"

#include "edit/BackRefUpkeep.h"

#include "core/FileRoutines.h"
#include "edit/EditScope.h"
#include "edit/RecordEdits.h"
#include "store/ChangeMarks.h"
#include "store/Libraries.h"
#include "store/ProjectFiles.h"
#include "store/RefLists.h"

#include <QFileInfo>

#include <algorithm>

namespace rw {

namespace {

const QString Yes = QStringLiteral("Y");

// What an owner's media list shows and exports of a record: everything but its bookkeeping.
bool SameMediaContent(const MediaRecord& a, const MediaRecord& b)
{
    // CutFile, ThumbFile and BackRefs are among the fields left out, so a new cache file or back
    // reference is no change. MediaListEdit::changed and FollowMediaItemEdit rest on this
    // comparison: a content field missing here could change without its owners being marked.
    return a.Id == b.Id && a.Format == b.Format && a.Title == b.Title && a.Date == b.Date &&
           a.NoteRows == b.NoteRows && a.File == b.File && a.Primary == b.Primary &&
           a.Publish == b.Publish && a.Document == b.Document && a.CutOut == b.CutOut &&
           a.CropLeft == b.CropLeft && a.CropTop == b.CropTop && a.CropWidth == b.CropWidth &&
           a.CropHeight == b.CropHeight;
}

void ClearCutout(MediaRecord& m)
{
    m.CropLeft = m.CropTop = m.CropWidth = m.CropHeight = 0;
    m.CutOut = Text();
    m.CutFile = Text();
    m.ThumbFile = Text();
}

} // namespace

void MarkMediaChanged(RecordStore& store, ProjectState& project, Row media)
{
    ChangeTracking& changes = store.changes();
    changes.MediaChangeList = AddIfAbsent(changes.MediaChangeList.view(), QString::number(media));
    changes.flag(ChangeKind::Media) = true;
    markChanged(project);
}

// The braces fill CutoutEdges in its declared order: left, right, top, bottom. Left 10, width 30,
// top 5 and height 20 give 10, 40, 5, 25; setCutout does the reverse.
CutoutEdges EdgesOf(const MediaRecord& media)
{
    return {media.CropLeft, media.CropLeft + media.CropWidth, media.CropTop,
            media.CropTop + media.CropHeight};
}

// --- One media item ----------------------------------------------------------------------------

MediaItemEdit::MediaItemEdit(RecordStore& store, ProjectState& project, Row row)
    : store_(store), project_(project), row_(row)
{
    chosenFile_ = media().File.toString();
    initialFile_ = chosenFile_;
}

MediaRecord& MediaItemEdit::media()
{
    return store_.active().MediaRecords[row_];
}

bool MediaItemEdit::takeFile(const QString& path)
{
    if (path.isEmpty() || path == chosenFile_ || !QFileInfo(path).isFile())
        return false;
    chosenFile_ = path;
    MediaRecord& m = media();
    m.File = path;
    // The old picture's cut-out and cache files say nothing about the new one.
    ClearCutout(m);
    MarkMediaChanged(store_, project_, row_);
    return true;
}

// Sets no change mark itself; accept() asks the scope whether the row changed and marks it then. A
// flag other than the three tested falls through to the cut-out flag.
void MediaItemEdit::setFlag(Flag flag, bool on)
{
    MediaRecord& m = media();
    Text* field = flag == Flag::Primary    ? &m.Primary
                  : flag == Flag::Document ? &m.Document
                  : flag == Flag::Publish  ? &m.Publish
                                           : &m.CutOut;
    *field = on ? Text(Yes) : Text();
}

void MediaItemEdit::setNotes(const QString& noteRows)
{
    if (media().NoteRows == noteRows)
        return;
    media().NoteRows = noteRows;
    MarkMediaChanged(store_, project_, row_);
}

bool MediaItemEdit::setCutout(const CutoutEdges& edges)
{
    MediaRecord& m = media();
    if (edges == EdgesOf(m))
        return false;
    if (edges.isZero()) {
        ClearCutout(m);
    } else {
        // Right 40 with left 10 is stored as width 30. Both cache names go because they belong to
        // the old rectangle.
        m.CropLeft = edges.left;
        m.CropTop = edges.top;
        m.CropWidth = edges.right - edges.left;
        m.CropHeight = edges.bottom - edges.top;
        m.CutFile = Text();
        m.ThumbFile = Text();
    }
    MarkMediaChanged(store_, project_, row_);
    return true;
}

// Must come after setCutout(), which empties CutFile when the rectangle changes; a name given
// earlier would be lost.
void MediaItemEdit::setCutoutFile(const QString& file)
{
    media().CutFile = file;
}

QString MediaItemEdit::accept(const QString& title, const QString& date, const EditScope& scope)
{
    MediaRecord& m = media();
    // Title and date are written before the scope is asked, so a change in either alone is enough
    // to mark the record.
    m.Title = title;
    m.Date = date;
    if (scope.changesSoFar().holds(EditedTable::Media, row_))
        MarkMediaChanged(store_, project_, row_);
    return chosenFile_;
}

QString MediaItemEdit::cancel()
{
    chosenFile_ = initialFile_;
    return initialFile_;
}

// --- The media list of one owner ---------------------------------------------------------------

QString MediaRefKindOf(int ownerKind)
{
    // MarkMediaOwnerChanged and OwnerMediaRows switch on the same six letters, so a new kind needs
    // a case in all three. An unknown kind gives an empty string, which MediaListEdit::accept
    // passes on as a null letter.
    switch (ownerKind) {
    case 0:
        return QStringLiteral("I");
    case 1:
        return QStringLiteral("E");
    case 7:
        return QStringLiteral("T");
    case 11:
        return QStringLiteral("B");
    case 14:
        return QStringLiteral("D");
    case 24:
        return QStringLiteral("K");
    default:
        return {};
    }
}

MediaListEdit::MediaListEdit(RecordEditing& edits, MediaOwner owner, QString listAtOpen,
                             Row currentIndi, Row currentFam)
    : edits_(edits), store_(edits.store()), owner_(std::move(owner)),
      listAtOpen_(std::move(listAtOpen)), currentIndi_(currentIndi), currentFam_(currentFam)
{
    const SlotTables& t = store_.active();
    ForEachListedRow(QStringView(listAtOpen_), t.MediaRecords.count(), [&](Row m) {
        rows_.push_back(m);
        // Full copies are kept because the records are edited in place and changed() needs their
        // opening state. Rows added later have no copy; they show up through the list text.
        held_.emplace_back(m, t.MediaRecords[m]);
    });
}

const MediaRecord& MediaListEdit::record(int i) const
{
    return store_.active().MediaRecords[mediaAt(i)];
}

QString MediaListEdit::listText() const
{
    QString list;
    for (Row m : rows_)
        AppendListEntry(list, m);
    return list;
}

bool MediaListEdit::moveUp(int i)
{
    // Positions count from 1 and the vector from 0: for i = 3, elements 2 and 1 are swapped.
    if (i < 2 || i > count())
        return false;
    std::swap(rows_[size_t(i - 1)], rows_[size_t(i - 2)]);
    return true;
}

bool MediaListEdit::moveDown(int i)
{
    if (i < 1 || i >= count())
        return false;
    std::swap(rows_[size_t(i - 1)], rows_[size_t(i)]);
    return true;
}

void MediaListEdit::remove(int i)
{
    if (i < 1 || i > count())
        return;
    // The row number is read before the erase, which shifts later positions. The library loses its
    // referrer now; the back reference waits in removed_ for accept().
    const Row m = mediaAt(i);
    RemoveFromMediaLibrary(store_, m, owner_.refKind, owner_.refNo);
    removed_.push_back(m);
    rows_.erase(rows_.begin() + (i - 1));
}

Row MediaListEdit::takeRecord()
{
    RecordTable<MediaRecord>& table = store_.active().MediaRecords;
    const Row n = table.append();
    table[n] = MediaRecord{};
    table[n].Publish = Yes;
    return n;
}

Row MediaListEdit::newRecord()
{
    return takeRecord();
}

void MediaListEdit::discardNew(Row media)
{
    RecordTable<MediaRecord>& table = store_.active().MediaRecords;
    // Only the last row can be cut off. A row with others after it is blanked instead, since
    // taking it out would renumber records that lists name by row.
    if (media == table.count())
        table.resize(media - 1);
    else if (table.holds(media))
        table[media] = MediaRecord{};
}

void MediaListEdit::addNew(Row media, const QString& file)
{
    added_.push_back(media);
    store_.active().MediaRecords[media].File = file;
    rows_.push_back(media);
    AddToMediaLibrary(store_, media, owner_.refKind, owner_.refNo);
    keepPrimaryOn(media);
}

// Adds no library referrer. A following afterEdit() with fromLibrary true supplies it, adding one
// without removing any first.
int MediaListEdit::addFromLibrary(const QString& path)
{
    const Row n = takeRecord();
    added_.push_back(n);
    store_.active().MediaRecords[n].File = path;
    rows_.push_back(n);
    return count();
}

void MediaListEdit::addDropped(const QStringList& paths)
{
    for (const QString& path : paths) {
        const Row n = takeRecord();
        added_.push_back(n);
        MediaRecord& m = store_.active().MediaRecords[n];
        m.File = path;
        m.Title = StripExt(FileFromPath(path));
        rows_.push_back(n);
        AddToMediaLibrary(store_, n, owner_.refKind, owner_.refNo);
    }
}

MediaListEdit::EditMemo MediaListEdit::beforeEdit(int i) const
{
    const MediaRecord& m = record(i);
    return {m.File.toString(), m.CutOut.toString(), EdgesOf(m)};
}

bool MediaListEdit::afterEdit(int i, const EditMemo& memo, const QString& chosenFile,
                              bool fromLibrary)
{
    const Row row = mediaAt(i);
    MediaRecord& m = store_.active().MediaRecords[row];
    // Worked out before File is overwritten below; after that the old name would be compared with
    // itself.
    const bool changed =
        m.File != memo.file || m.CutOut != memo.cutoutFlag || EdgesOf(m) != memo.cut;
    if (!fromLibrary) {
        // The library entry is found by the file the record named when the window opened.
        m.File = memo.file;
        RemoveFromMediaLibrary(store_, row, owner_.refKind, owner_.refNo);
    }
    // If a.jpg became b.jpg, File reads a.jpg for the removal and b.jpg for the addition. With an
    // empty choice the old referrer is gone and none is added.
    store_.active().MediaRecords[row].File = chosenFile;
    if (!chosenFile.isEmpty())
        AddToMediaLibrary(store_, row, owner_.refKind, owner_.refNo);
    keepPrimaryOn(row);
    return changed;
}

void MediaListEdit::keepPrimaryOn(Row media)
{
    // A record that is not primary changes nothing, so a list may have no primary at all.
    // Comparing rows, not positions, keeps the mark when the list names this record twice.
    SlotTables& t = store_.active();
    if (t.MediaRecords[media].Primary != Yes)
        return;
    for (Row other : rows_)
        if (other != media)
            t.MediaRecords[other].Primary = Text();
}

bool MediaListEdit::changed() const
{
    // The text catches added, removed and reordered links; the copies catch edits inside records
    // listed at the start. Moving a link up and down again leaves both equal and counts as no
    // change.
    if (listText() != listAtOpen_)
        return true;
    const SlotTables& t = store_.active();
    return std::any_of(held_.begin(), held_.end(), [&](const auto& held) {
        return !SameMediaContent(held.second, t.MediaRecords[held.first]);
    });
}

QString MediaListEdit::accept()
{
    SlotTables& t = store_.active();
    const bool anyChange = changed();
    // The entries go in and out with the object's count of them, which the project file keeps
    // and the back-reference walk of its load counts again.
    const QString entry = ListSep + owner_.ownerKey;
    // Additions go first: a link added and then removed in the same session stands in both lists,
    // and its entry must exist before it can be released.
    for (Row m : added_)
        EnterBackEntry(t.MediaRecords[m], entry);
    for (Row m : removed_)
        ReleaseBackEntry(t.MediaRecords[m], entry);
    if (anyChange) {
        // Without a row of its own the owner is the current individual or family, by kind. For
        // other kinds the row stays 0, which MarkMediaOwnerChanged does not read.
        const Row owner = owner_.refNo       ? owner_.refNo
                          : owner_.kind == 0 ? currentIndi_
                          : owner_.kind == 1 ? currentFam_
                                             : 0;
        const QString letter = MediaRefKindOf(owner_.kind);
        MarkMediaOwnerChanged(edits_, letter.isEmpty() ? QChar() : letter[0], owner);
    }
    added_.clear();
    removed_.clear();
    return listText();
}

QString MediaListEdit::cancel()
{
    rows_.clear();
    ForEachListedRow(QStringView(listAtOpen_), store_.active().MediaRecords.count(),
                     [&](Row m) { rows_.push_back(m); });
    added_.clear();
    removed_.clear();
    return listAtOpen_;
}

void MarkMediaOwnerChanged(RecordEditing& edits, QChar ownerLetter, Row owner)
{
    // The row matters just for individuals and families, which are marked one by one; the other
    // kinds raise a flag for their whole table.
    ChangeTracking& changes = edits.store().changes();
    switch (ownerLetter.unicode()) {
    case u'I':
        edits.SetIndiChange(owner);
        break;
    case u'E':
        edits.SetFamChange(owner);
        break;
    case u'T':
        changes.flag(ChangeKind::Sources) = true;
        break;
    case u'B':
        changes.flag(ChangeKind::Citations) = true;
        break;
    case u'D':
        changes.flag(ChangeKind::Events) = true;
        break;
    case u'K':
        changes.flag(ChangeKind::Submitters) = true;
        break;
    default:
        break;
    }
    // Every owner's changed list reaches the project file: a change nobody is asked to save
    // would be lost at the end of the run.
    changes.flag(ChangeKind::Media) = true;
    markChanged(edits.project());
}

namespace {

// The media list of an owner named by its back-reference letter and row; null when the owner
// is of no kind that keeps media or its row is gone.
Text* OwnerMediaRows(SlotTables& t, QChar letter, Row row)
{
    const auto rowsOf = [row](auto& table) -> Text* {
        return table.holds(row) ? &table[row].MediaRows : nullptr;
    };
    switch (letter.unicode()) {
    case u'I':
        return rowsOf(t.IndiRecords);
    case u'E':
        return rowsOf(t.FamRecords);
    case u'T':
        return rowsOf(t.SourceRecords);
    case u'B':
        return rowsOf(t.CiteRecords);
    case u'D':
        return rowsOf(t.EventRecords);
    case u'K':
        return rowsOf(t.SubmRecords);
    default:
        return nullptr;
    }
}

} // namespace

bool FollowMediaItemEdit(RecordEditing& edits, const EditScope& opened, Row media)
{
    RecordStore& store = edits.store();
    SlotTables& t = store.active();
    if (!t.MediaRecords.holds(media))
        return false;
    const MediaRecord* before = opened.before(t.MediaRecords, media);
    // No earlier state in the scope means the window kept no change, so there is nothing to follow
    // up.
    if (!before)
        return false;
    const Text oldFile = before->File;
    std::vector<std::pair<QChar, Row>> owners;
    ForEachListEntry(before->BackRefs.view(), [&](QStringView entry, int) {
        if (entry.size() >= 2)
            owners.emplace_back(entry[0], ListEntryRow(entry.mid(1)));
        return true;
    });
    // Compared while the row holds the new file; the old name goes back in for a moment below and
    // would hide a file change.
    const bool changed = !SameMediaContent(*before, t.MediaRecords[media]);
    const Text chosenFile = t.MediaRecords[media].File;
    if (oldFile != chosenFile) {
        // The library entries are found by the file the record named when the window opened.
        t.MediaRecords[media].File = oldFile;
        for (const auto& [letter, row] : owners)
            RemoveFromMediaLibrary(store, media, QString(letter), row);
        t.MediaRecords[media].File = chosenFile;
        if (!chosenFile.isEmpty())
            for (const auto& [letter, row] : owners)
                AddToMediaLibrary(store, media, QString(letter), row);
    }
    const bool primary = t.MediaRecords[media].Primary == Yes;
    for (const auto& [letter, row] : owners) {
        if (primary)
            if (const Text* list = OwnerMediaRows(t, letter, row))
                ForEachListedRow(list->toString(), t.MediaRecords.count(), [&](Row other) {
                    if (other != media && t.MediaRecords[other].Primary == Yes)
                        t.MediaRecords[other].Primary = Text();
                });
        if (changed)
            MarkMediaOwnerChanged(edits, letter, row);
    }
    return changed;
}

// --- Pickers -----------------------------------------------------------------------------------

std::vector<AssignEntry> AssignMediaCandidates(const RecordStore& store)
{
    const SlotTables& t = store.active();
    std::vector<AssignEntry> candidates;
    std::vector<Row> links;
    for (Row i = 1; i <= t.IndiRecords.count(); ++i) {
        const IndiRecord& person = t.IndiRecords[i];
        if (person.Deleted || person.MediaRows.isEmpty())
            continue;
        links.clear();
        ForEachListedRow(person.MediaRows.view(), t.MediaRecords.count(),
                         [&](Row m) { links.push_back(m); });
        // One primary link drops the person altogether, even if that link is a document. With
        // links 4, 7 and 9, none primary and 7 a document, the candidates are 4 and 9.
        if (std::any_of(links.begin(), links.end(),
                        [&](Row m) { return t.MediaRecords[m].Primary == Yes; }))
            continue;
        for (Row m : links)
            if (t.MediaRecords[m].Document != Yes)
                candidates.push_back({i, m});
    }
    return candidates;
}

std::vector<MediaRecordRow> ListMediaRecords(const RecordStore& store)
{
    const SlotTables& t = store.active();
    std::vector<MediaRecordRow> rows;
    for (Row m = 1; m <= t.MediaRecords.count(); ++m) {
        const MediaRecord& media = t.MediaRecords[m];
        if (media.Id.isEmpty())
            continue;
        const QString file = media.File.toString();
        rows.push_back({m, media.Id.toString(), FileFromPath(file), FilePath(file, false)});
    }
    return rows;
}

QString StoredMediaPath(const QString& stored)
{
    // The name pic.jpg, the separator and the folder C:/Photos/ give C:/Photos/pic.jpg. No slash
    // is put in, so the folder part must end with its own.
    const qsizetype sep = stored.indexOf(MediaKeySep);
    if (sep < 0)
        return stored;
    return stored.mid(sep + 1) + stored.left(sep);
}

} // namespace rw
