// MediaLibraryEdits: the media library of the open project as the library window lists and
// repairs it. Repairs work on the live tables: pointing the records of a missing file at a
// replacement, reducing a large picture to a JPEG copy. The session is one edit scope, opened
// with it: cancel() puts the library and the records back, accept() keeps them (in the scope of
// the window that opened the library, when one did) and marks the project changed when a record
// changed.
#pragma once

#include "edit/EditScope.h"
#include "gedcom/MediaPaths.h"
#include "media/MediaLibraryRows.h"
#include "store/Records.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace rw {

class PictureWorkspace;
class RecordStore;
struct ProjectState;

class MediaLibrarySession {
public:
    // parentScope: the scope of the dialog that opens the library, if any.
    MediaLibrarySession(RecordStore& store, ProjectState& project, MediaFolders folders,
                        EditScope* parentScope = nullptr);

    const std::vector<MediaLibraryRow>& rows() const { return rows_; }
    const MediaLibraryRow& row(int i) const { return rows_[size_t(i)]; }
    int rowCount() const { return int(rows_.size()); }
    // The file path of the entry that row i shows (folder and name joined).
    QString pathOf(int i) const;
    void setFacts(int i, const MediaFileFacts& facts);

    // Another file for the missing file of row i: the records of the old file point at it (or
    // at a file of its name in the project's media folders). The row that shows the entry
    // then; -1 when no file is found.
    int relink(int i, const QString& chosen);
    // The picture of row i reduced to a JPEG copy beside it and its records pointed at the copy
    // (cut-outs scaled). The copy that this one supersedes goes at accept(), unless an opening
    // dialog's scope may still take the change back. The reason when no copy was written.
    QString reduce(int i, PictureWorkspace& workspace);
    // Gives row i's entry the key of path, keeping the table sorted: the same entry in another
    // letter case, a merge with the entry that has the key already, or a move; the rows'
    // entries follow; the row that shows the entry now (a merge takes out the other's row).
    int rekey(int i, const QString& path);

    // OK: everything stays; with any record changed, the project is marked changed.
    void accept();
    // Cancel: the library and every record as they were at opening.
    void cancel();

private:
    MediaLibraryRow readRow(Row entry) const;
    void refresh(int i);

    RecordStore& store_;
    ProjectState& project_;
    MediaFolders folders_;
    EditScope scope_;
    std::vector<MediaLibraryRow> rows_;
    QStringList supersededFiles_;
    bool nested_; // inside the scope of the dialog that opened the library
};

// Points every media record of the list (rows joined by Chr(7)) whose file is oldPath (in any
// letter case) at newPath: its cut-out and thumbnail file names emptied, and with a factor its
// cut-out rectangle scaled (halves to even). Records of other files stay.
void RepointMediaRecords(RecordStore& store, QStringView mediaRows, const QString& oldPath,
                         const QString& newPath, std::optional<double> factor);

} // namespace rw
