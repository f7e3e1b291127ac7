// InlinePictures: the small picture of a person at the start of a narrative entry, beside the
// first lines of the text ("Thumbnails in Narrative"). Prepare chooses the file and fixes the
// display size before the writer decides on a page break; Insert places the picture at the left
// (at the indent of the narrative text) or at the right of the column and narrows the column,
// which the output layer gives back once the text has passed the picture (NarrativePicWrapOn).
// A large picture is shown from a reduced copy in the image store.
#pragma once

#include <QString>

namespace rw {

class ImageStore;
class PageLayout;

struct InlinePictureSource {
    QString file;           // the person's primary picture
    QString hostThumbnail;  // the editor's JPEG thumbnail of it; empty when none
    bool standAlone = true; // the report program runs alone, not inside the editor
};

// The display width: (step + 1) quarter inches, 70 units an inch on PDF, 1440 on the printer.
float InlinePictureWidth(int step, bool printer);

class InlinePictures {
public:
    InlinePictures(PageLayout& layout, const ImageStore* store);

    // Does nothing unless "doNT" is on. Sets InlinePicFile and PreparedPicHeight.
    void InlinePicturePrepare(const InlinePictureSource& source);
    void InlinePictureInsert();

    QString InlinePicFile;
    float PreparedPicHeight = 0;

private:
    bool active() const;
    bool printer() const;

    PageLayout& layout_;
    const ImageStore* store_;
};

} // namespace rw
