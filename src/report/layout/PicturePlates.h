// Picture plates of the media sections: the one list of plates of a report run, sorted and
// numbered once (SortPicturePlates), the grid in which a section lays them out (PlateGrid), the
// display size of one picture in its plate box (PlateDisplaySize), and the plate writer
// (PicturePlate) that places the picture and its numbered caption.
#pragma once

#include "platform/Picture.h"
#include "report/layout/ImageStore.h"

#include <QString>

#include <functional>
#include <vector>

namespace rw {

class PageLayout;
class RunContext;
struct ReportOptions;

enum class PlateOwnerKind : qint32 { Person = 1, Family = 2, Source = 3 };

// The three classes of plates, each numbered from 1 and printed in a section of its own.
enum PlateClass : qint32 { PictureClass = 1, PlaceOfRestClass = 2, DocumentClass = 3 };

struct PlateRow {
    qint32 mediaIndex = 0;
    PlateOwnerKind ownerKind = PlateOwnerKind::Person;
    qint32 ownerIndex = 0;  // row of the person, family or source
    qint32 orderNumber = 0; // the owner's report number (a source: its negated row)
    qint32 mediaNumber = 1; // position in the owner's run of media items
    float width = 0;        // pixels
    float height = 0;
    bool narrativeThumbnail = false; // already shown beside the person's narrative
    bool primaryPicture = false;
    QString filePath;
    QString title;
    qint32 plateClass = PictureClass;
    QString mediaSources; // the media item's source and note lists, part of its identity
    QString mediaNotes;
    QString ownerLabel; // the owner's reference: a report number, a family label, "S" and number

    // Set by the sort.
    qint32 plateNumber = 0;
    QString ownerKeys; // EntrySep, "I"/"F"/"S" and the owner row, once per owner
    QString ownerRefs; // " ", CrossRefOpen, the owners' labels joined by "; ", CrossRefClose
    bool printed = true;

    bool isLandscape() const { return width > height; }
};

// A picture reference of an owner: the plate class digit and the plate number (class 1,
// plate 12: "112"), to be appended to the owner's picture reference list after EntrySep.
using PictureRefSink = std::function<void(PlateOwnerKind owner, qint32 row, const QString& ref)>;

struct PlateSortSettings {
    qint32 reportSubject = 0; // the subject's person row
    QString noPicFile;        // the missing-picture file, which never merges plates
    // Shows the sort as it begins, by the English words of its caption ("Sorting images"),
    // which the receiver shows in the interface language, with 0 of 0; then how far it has
    // come, done of total, with no caption. None: unseen.
    std::function<void(const char* caption, qint64 done, qint64 total)> progress;
};

// Merges the plates that show one picture for several owners, leaves out the plates that are
// not printed, orders the list (by owner, or by title with "SMbT"), numbers the plates within
// their class and reports each owner's references. A picture is the same only when its full
// normalised path, title, class, sources and notes are; a place-of-rest picture of a family or
// source, which no section prints, is left out before the numbering.
void SortPicturePlates(std::vector<PlateRow>& plates, const ReportOptions& options,
                       const PlateSortSettings& settings, const PictureRefSink& addRef,
                       RunContext* context = nullptr);

// The normalised form of a picture path by which two plates are compared: absolute, cleaned,
// and with symbolic links resolved where the file exists.
QString NormalisedPicturePath(const QString& path);

// The grid of plates on a page: one, two, four or six per page, or two landscape pictures one
// above the other.
struct PlateGrid {
    QString PlateKind; // "Pic", "PicP", "PicB", "PicD"
    qint32 PlatesPerPage = 1;
    qint32 PlateColumn = 1;
    qint32 PlateRow = 1;
    bool LandscapePair = false;
    float PlateHeight = 0;
    float PlateWidth = 0;

    bool landscapeLayout() const;
};

// The usable page area and the target of a plate layout.
struct PlatePage {
    float scaleWidth = 0, scaleHeight = 0;
    float top = 0, bottom = 0, left = 0, right = 0;
    float usableWidth() const { return scaleWidth - left - right; }
    float usableHeight() const { return scaleHeight - top - bottom; }
};

void SetPlateSize(PlateGrid& grid, const PlatePage& page);
// The top-left corner of the current cell (before the three lines of space above a plate).
void PlateCellOrigin(const PlateGrid& grid, const PlatePage& page, float& x, float& y);
// Moves to the next cell; true when a new page must begin.
bool AdvancePlate(PlateGrid& grid);

enum class PlateTarget { PDF, Printer };

// The display size of a picture of w x h pixels in the grid's plate box: its natural size for
// the layout, fitted into the box, and never more than one unit per pixel (on the printer one
// screen pixel per picture pixel, twipsPerPixel).
void PlateDisplaySize(const PlateGrid& grid, const PlatePage& page, PlateTarget target, float w,
                      float h, bool rotated, float twipsPerPixel, float& dw, float& dh);

// One plate ready to be written: the picture file, its size, and the caption already made
// (plate number, ". ", title and date) with the owners' reference run and the "see" references.
struct PlateContent {
    QString file;
    float pixelWidth = 0, pixelHeight = 0;
    QString caption;
    QString ownerRefs;
    QString seeReferences;
    // With a store, a PDF or Word plate places the store's copy of its picture (UseMediaFile),
    // reduced to the plate or the megapixel choice, and on a PDF a landscape document alone on
    // its page turned.
    const ImageStore* store = nullptr;
    MediaItemSize item;
    MediaCopySettings copies;
    // In the text file only a person's plate tells that its picture file is missing.
    PlateOwnerKind ownerKind = PlateOwnerKind::Person;
    // The text file names a source owner in words ("  Source 2") in place of ownerRefs.
    QString textOwnerRef{};
    // The plate's number in its section: a PDF with links makes it the destination that the
    // contents and the picture references jump to; 0 none.
    qint32 plateNumber = 0;
};

// Writes one plate in the current cell of the grid: the picture centred in its box and standing
// on its bottom edge, then the caption below it, during which no page break is made. A missing,
// damaged or oversized picture shows noPicFile at 260 x 300 pixels with a notice. The caption
// hold is lifted however the plate ends.
void PicturePlate(PageLayout& layout, PlateGrid& grid, const PlateContent& plate,
                  const QString& noPicFile);

} // namespace rw
