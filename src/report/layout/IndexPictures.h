// IndexPictures: the pictures beside the entries of the index sections (a place, a surname, an
// occupation), the maps of the Atlas and the pictures of custom sections. A section writer
// prepares a picture (its display size is then known, to decide on a page break), inserts it,
// and writes the entry's text, which flows past the picture in the narrowed column until it has
// passed the picture's bottom (IndexPicWrapOn, handled by the output layer's line end).
// Pictures that are no ".jpg" are shown from their image store copy.
#pragma once

#include <QString>

namespace rw {

class ImageStore;
class PageLayout;

enum class IndexPictureKind { Map, Entry, Custom };

// What the section writers set for the pictures.
struct IndexPictureSettings {
    int sizeStep = 2;             // entry pictures: "PLACEPIC", "NAMEPIC", "OCCPIC"
    int mapsPerPage = 1;          // "MAPSPAGE"
    int rightSide = 0;            // entry pictures stand at the right of the text
    bool customCentre = false;    // custom sections: PICCENTER
    float customWidth = 180;      // PICWIDTH
    bool nameDerivations = false; // the picture stands one number column in
    float numberColumnWidth = 0;  // of the report font
};

// The width of an entry picture of the size step: (step + 1) x 35 on PDF, (step + 1) x 72 on the
// printer; of a custom-section picture: its width on PDF (and in pixels on a web page), in
// sevenths of 144 twips on the printer.
float EntryPictureWidth(int step, bool printer);
float CustomPictureWidth(float width, bool printer);

class IndexPictures {
public:
    IndexPictures(PageLayout& layout, const ImageStore* store);

    // Measures the picture and fixes its display size (PreparedPicWidth, PreparedPicHeight);
    // false, with a line for the run's report, when it cannot be shown.
    bool IndexPicturePrepare(const QString& file, IndexPictureKind kind,
                             const IndexPictureSettings& settings);
    // Places the picture prepared last at the pen and narrows the column beside it.
    void IndexPictureInsert(const QString& file, IndexPictureKind kind,
                            const IndexPictureSettings& settings);

    float PreparedPicWidth = 0;
    float PreparedPicHeight = 0;

private:
    QString shownFile(const QString& file, IndexPictureKind kind) const;
    bool printer() const;
    bool twipSizes() const;

    PageLayout& layout_;
    const ImageStore* store_;
    float width_ = 0; // the display width of the picture prepared last
};

} // namespace rw
