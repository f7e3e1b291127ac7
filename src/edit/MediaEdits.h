// The edits of the media windows as operations on the record store: one media item edited in
// place with what its Cancel puts back (MediaItemEdit), the ordered media list of one owner
// record with its new, removed and reordered links (MediaListEdit), the individuals whose
// pictures may become primary (AssignMediaCandidates) and the media records a picker lists.
// The operations never ask or show anything; the windows choose files and pictures.
#pragma once

#include "store/RecordStore.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

class EditScope;
class RecordEditing;
struct ProjectState;

// A media record changed: its row in the media change list, the report's media reload flag and
// the project's modified flags.
void MarkMediaChanged(RecordStore& store, ProjectState& project, Row media);

// A cut-out rectangle by its edges, in pixels of the picture as stored: left, right, top,
// bottom. Left equal to right and top equal to bottom: no rectangle.
struct CutoutEdges {
    qint32 left = 0, right = 0, top = 0, bottom = 0;
    bool isEmpty() const { return left == right && top == bottom; }
    bool isZero() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    friend bool operator==(const CutoutEdges&, const CutoutEdges&) = default;
};
CutoutEdges EdgesOf(const MediaRecord& media);

// One media item edited in place, inside the edit scope of its window: the scope's Cancel puts
// the row back.
class MediaItemEdit {
public:
    MediaItemEdit(RecordStore& store, ProjectState& project, Row row);

    Row row() const { return row_; }
    MediaRecord& media();
    // A new item: it had no file when the window opened.
    bool addMode() const { return initialFile_.isEmpty(); }
    const QString& chosenFile() const { return chosenFile_; }
    const QString& initialFile() const { return initialFile_; }

    // Takes a chosen file. A file that exists and differs from the one shown becomes the item's
    // file: the item is marked changed and its cut-out and the cache files made from the old
    // picture go. Anything else (a missing file, the file already shown) changes nothing.
    // True when the file became the item's.
    bool takeFile(const QString& path);

    // The Primary, Document and Publish boxes: "Y" or empty.
    enum class Flag { Primary, Document, Publish, Cutout };
    void setFlag(Flag flag, bool on);
    // The notes as the notes window confirmed them (rows joined by ListSep).
    void setNotes(const QString& noteRows);

    // A rectangle from the cut-out window. An empty one clears the cut-out and its flag; any
    // other is stored (cutoutFile, when given, is the cut-out's cache file, made by the caller
    // after this call from the row's rectangle). True when the rectangle changed.
    bool setCutout(const CutoutEdges& edges);
    void setCutoutFile(const QString& file);

    // OK: stores title and date; marks the item changed when the scope the window edits in
    // finds its row changed. The file chosen.
    QString accept(const QString& title, const QString& date, const EditScope& scope);
    // Cancel, after the scope has put the row back: the file the item had when the window opened.
    QString cancel();

private:
    RecordStore& store_;
    ProjectState& project_;
    Row row_;
    QString chosenFile_;
    QString initialFile_;
};

// Who owns a media list: the opener's kind (0 individual, 1 family, 7 source, 11 citation,
// 14 event, 24 submitter), the owner's back-reference key ("I12") and its referrer in the media
// library (kind letter and row).
struct MediaOwner {
    int kind = 0;
    QString ownerKey;
    QString refKind;
    Row refNo = 0;
};
// The library referrer letter of an opener's kind: "I", "E", "T", "B", "D" or "K".
QString MediaRefKindOf(int ownerKind);

// The media links of one owner, edited in the list window inside its edit scope. Records are
// changed in place; the back references change only at accept(); the scope's Cancel puts back the
// records, their count and the library.
class MediaListEdit {
public:
    MediaListEdit(RecordEditing& edits, MediaOwner owner, QString listAtOpen, Row currentIndi,
                  Row currentFam);

    int count() const { return int(rows_.size()); }
    // The media record of list position i (from 1).
    Row mediaAt(int i) const { return rows_[size_t(i - 1)]; }
    const MediaRecord& record(int i) const;
    // The list as the owner keeps it: ListSep before each row.
    QString listText() const;

    // Swaps position i with its neighbour; false when there is none.
    bool moveUp(int i);
    bool moveDown(int i);
    // Takes the link at position i out of the list (the record stays).
    void remove(int i);

    // A new blank record (publish "Y") for the media item window; it is not in the list yet.
    Row newRecord();
    // The media item window gave no file for the new record: it goes again.
    void discardNew(Row media);
    // The new record, with its file, joins the list at its end.
    void addNew(Row media, const QString& file);
    // A new record for a file of the library, at the end of the list; its position.
    int addFromLibrary(const QString& path);
    // New records for dropped files, titled by their file names, at the end of the list.
    void addDropped(const QStringList& paths);

    // Around the media item window for position i: what the row held before it opened...
    struct EditMemo {
        QString file;
        QString cutoutFlag;
        CutoutEdges cut;
    };
    EditMemo beforeEdit(int i) const;
    // ...and after it closed with the file it gave. The library follows the file; the primary
    // mark stays on this record alone. True when the file or the cut-out changed.
    bool afterEdit(int i, const EditMemo& memo, const QString& chosenFile, bool fromLibrary);

    // OK: back references of the added and removed links, the owner marked changed when its
    // list or any of its records changed. The list for the owner.
    QString accept();
    // Cancel, after the scope has put the store back: the list as it was given.
    QString cancel();

    // Whether the list or one of its records differs from the opening state.
    bool changed() const;

private:
    void keepPrimaryOn(Row media);
    Row takeRecord();

    RecordEditing& edits_;
    RecordStore& store_;
    MediaOwner owner_;
    QString listAtOpen_;
    Row currentIndi_, currentFam_;
    std::vector<Row> rows_;
    std::vector<Row> added_;
    std::vector<Row> removed_;
    std::vector<std::pair<Row, MediaRecord>> held_;
};

// An owner of a media record ("I", "E", "T", "B", "D" or "K" and its row) whose list or one of
// whose records changed: the owner's change marks, the media flag and the project's flags.
void MarkMediaOwnerChanged(RecordEditing& edits, QChar ownerLetter, Row owner);

// After the media item window edited a record reached from outside its owners' lists (from
// the References window), as an owner's list window would follow it up: for every owner in the
// record's back references the media library follows the file the window gave, a primary mark
// stays on this record alone in the owner's list, and the owner is marked changed when the
// record changed. `opened` is the scope the window nested in, open since before the window:
// once the window's OK kept a change it holds the record as it was, and the library entries are
// found by the file named there. True when the record changed.
bool FollowMediaItemEdit(RecordEditing& edits, const EditScope& opened, Row media);

// One candidate of the primary-media assignment: an individual and one of his pictures.
struct AssignEntry {
    Row indi = 0;
    Row media = 0;
    friend bool operator==(const AssignEntry&, const AssignEntry&) = default;
};
// The individuals (not deleted) with media links none of which is primary, each with the links
// that are not documents, in row order and then in the order of his links.
std::vector<AssignEntry> AssignMediaCandidates(const RecordStore& store);

// One media record with an identifier, as the media records window lists it.
struct MediaRecordRow {
    Row media = 0;
    QString id, file, folder;
};
std::vector<MediaRecordRow> ListMediaRecords(const RecordStore& store);
// The path of a stored media file; a path in the library's key form (name, Chr(8), folder)
// gives folder and name joined.
QString StoredMediaPath(const QString& stored);

} // namespace rw
