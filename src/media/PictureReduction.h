// Reducing a large library picture to a smaller JPEG copy beside it: the target size, the
// copy's name (a copy of a copy replaces it: Mill_12MPix.jpg gives Mill_8MPix.jpg), writing the
// copy, and pointing the media records of the old file at the new one with their cut-outs
// scaled. The records are changed only after the copy was written; deleting the copy that a new
// one supersedes is left to the caller, once the change is kept (the library window's OK).
#pragma once

#include "media/PictureWorkspace.h"
#include "store/Records.h"

#include <QString>

#include <optional>
#include <vector>

namespace rw {

class RecordStore;

// The megapixels a picture of megaPix is reduced to: 10 above 20, else seven tenths (halves
// to even): 5.1 gives 4, 12.5 gives 9, 20 gives 14, 20.1 gives 10.
int ReductionTarget(double megaPix);
// Whether the library offers the reduction for a picture of that size.
inline bool CanReducePicture(double megaPix)
{
    return megaPix > 5;
}

struct ReducedCopyName {
    QString path;       // the folder of the old file, its stem, "_", target, "MPix"[i], ".jpg"
    QString superseded; // the old file when it is itself such a copy; else empty
};
ReducedCopyName ReducedCopyPath(const QString& oldPath, int target);

struct PictureReduction {
    bool written = false;
    // By how much the sides shrink from the old file to the copy (cut-outs are kept in pixels
    // of the file).
    double factor = 0;
    QString error;
};
// Loads the old picture (the large-picture cache serves a very large one), resizes it to
// about target megapixels and writes it as a JPEG of quality 90 at newPath.
PictureReduction WriteReducedCopy(PictureWorkspace& workspace, const QString& oldPath, int target,
                                  const QString& newPath);

// A media record as it was before a command changed it, so that Cancel can put it back.
struct JournaledMedia {
    Row row = 0;
    MediaRecord before;
};

// Points every media record of the list (rows joined by Chr(7)) whose file is oldPath (in any
// letter case) at newPath: journaled first, its cut-out and thumbnail file names emptied, and
// with a factor its cut-out rectangle scaled (halves to even). Records of other files stay.
void RepointMediaRecords(RecordStore& store, QStringView mediaRows, const QString& oldPath,
                         const QString& newPath, std::optional<double> factor,
                         std::vector<JournaledMedia>& journal);

} // namespace rw
