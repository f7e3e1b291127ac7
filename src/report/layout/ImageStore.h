// ImageStore: the folder of JPEG copies that the report engine makes of the user's pictures
// and keeps between runs ("Image Store/" in the reports folder). A copy is named for its source:
// the file's base name, the picture kind ("p" an index entry, "m" a map, "a" a custom section,
// "f" the front page, "r" a reduced plate picture) and a short hash of the normalised source
// path, so that two pictures of one name in different folders never share a copy. A copy is
// remade only when its source has changed since (its last-write time is the copy's stamp).
#pragma once

#include <QString>

namespace rw {

class ImageStore {
public:
    explicit ImageStore(QString folder);

    const QString& folder() const { return folder_; }

    // Whether a picture is used as it stands: only a file ending in ".jpg" (lower case) is.
    static bool isStoreFree(const QString& source);

    // The path of the store's copy of source for kind.
    QString copyPath(const QString& source, const QString& kind) const;

    // Makes the copy, or keeps the one made from this version of the source. A copy is reduced
    // so that its longer side is at most maxSide pixels (0: full size). Returns the copy's path,
    // or an empty text with the reason in whyNot when the source cannot be read, is too large
    // to load, or the copy cannot be written. written tells whether a copy was written now.
    QString useCopy(const QString& source, const QString& kind, int maxSide = 0,
                    QString* whyNot = nullptr, bool* written = nullptr) const;

private:
    QString folder_;
};

} // namespace rw
