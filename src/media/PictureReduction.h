// Reducing a large library picture to a smaller JPEG copy beside it: the target size, the
// copy's name (a copy of a copy replaces it: Mill_12MPix.jpg gives Mill_8MPix.jpg) and writing
// the copy, with the factor by which its sides shrank. Pointing the records at the copy, after it
// was written, and deleting the copy that a new one supersedes, once the change is kept, are the
// media library's edits (edit/MediaLibraryEdits.h).
#pragma once

#include "media/PictureWorkspace.h"

#include <QString>

namespace rw {

class TextLookup;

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

// The question asked before the copy is made: its name and size, the references that move to
// it, the superseded copy that goes, and "Proceed?", each sentence in the interface language.
QString ReductionQuestion(const ReducedCopyName& copy, const QString& oldPath, int target,
                          const TextLookup& text);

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

} // namespace rw
