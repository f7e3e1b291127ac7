/*
 * Chooses which file stands for a person's picture, works out its height for a fixed width, and
 * places it while narrowing the text column. InlinePicturePrepare leaves the file and height in
 * InlinePicFile and PreparedPicHeight; InlinePictureInsert relies on both and has to follow it.
 * The width is not stored but computed in each call, so the thumbnail options and the output must
 * not change in between. With thumbnails switched off both calls return at once and leave the
 * fields as they were.
 */
#include "report/layout/InlinePictures.h"

#include "core/MediaDisplay.h"
#include "output/AttPrimitives.h"
#include "platform/Picture.h"
#include "report/layout/ImageStore.h"
#include "report/layout/LayoutGuard.h"
#include "report/layout/PageLayout.h"
#include "report/layout/PicturePlates.h"
#include "report/options/ReportOptions.h"

#include <QFileInfo>

namespace rw {

namespace {

// The longer side of an inline picture's reduced copy: far more pixels than a quarter-inch
// step of the page shows, far fewer than a photograph holds.
constexpr int InlineCopySide = 800;

} // namespace

// Step 1 gives 35, or 720 on the printer. The multiplication is done in double so that a quarter
// of 70 stays 17.5 until the rounding; integer division would cut it.
float InlinePictureWidth(int step, bool printer)
{
    return float(RoundHalfEven(double(step + 1) * (printer ? 1440 : 70) / 4));
}

InlinePictures::InlinePictures(PageLayout& layout, const ImageStore* store)
    : layout_(layout), store_(store)
{
}

bool InlinePictures::active() const
{
    return layout_.options().IncludeThumbnails == 1;
}

bool InlinePictures::printer() const
{
    return layout_.out().capabilities().printerUnits;
}

void InlinePictures::InlinePicturePrepare(const InlinePictureSource& source)
{
    if (!active())
        return;
    AttPrimitives& out = layout_.out();
    GuardLayout(
        out.context(), "InlinePicturePrepare", [&] { return QStringList{source.file}; },
        [&] {
            const float w = InlinePictureWidth(layout_.options().ThumbnailWidth, printer());
            // The ready thumbnail is taken only when the program runs alone and the file passes
            // the check; otherwise the picture itself is the starting point.
            if (source.standAlone && ValidBNQThumb(source.hostThumbnail)) {
                InlinePicFile = source.hostThumbnail;
            } else {
                InlinePicFile = source.file;
                int pw = 0, ph = 0;
                // A picture much larger than it is shown is drawn from a reduced copy.
                if (store_ && Picture::probeSize(source.file, pw, ph) &&
                    std::max(pw, ph) > InlineCopySide) {
                    // A large ".jpg" is reduced here too, unlike the index pictures. A source of
                    // 4000 x 3000 pixels gives a copy of 800 x 600; if no copy can be made, the
                    // source stays chosen.
                    const QString copy =
                        store_->useCopy(source.file, QStringLiteral("r"), InlineCopySide);
                    if (!copy.isEmpty())
                        InlinePicFile = copy;
                }
            }
            // The chosen file is measured, not the source, so the height follows the proportions
            // of what is drawn.
            int pw = 0, ph = 0;
            if (!Picture::probeSize(InlinePicFile, pw, ph) ||
                !Picture::canLoad(InlinePicFile, pw, ph)) {
                if (layout_.hooks().notice)
                    layout_.hooks().notice(
                        QStringLiteral("The picture \"%1\" cannot be shown beside its "
                                       "narrative; the missing picture stands in.")
                            .arg(source.file));
                // A picture that cannot be shown does not stop the entry, and the caller gets no
                // sign of it. The size 260 x 300 is set before the missing picture is measured; at
                // a width of 70 that proportion gives a height of 81.
                InlinePicFile = out.hooks().NoPicFile;
                pw = 260;
                ph = 300;
                Picture::probeSize(InlinePicFile, pw, ph);
            }
            PreparedPicHeight = float(RoundHalfEven(w * float(ph) / float(pw)));
        });
}

void InlinePictures::InlinePictureInsert()
{
    if (!active())
        return;
    AttPrimitives& out = layout_.out();
    GuardLayout(
        out.context(), "InlinePictureInsert", [] { return QStringList(); },
        [&] {
            const ReportOptions& options = layout_.options();
            const OutputCapabilities& can = out.capabilities();
            const bool right = options.ThumbnailSide == 1;
            const float w = InlinePictureWidth(options.ThumbnailWidth, printer());
            const float h = PreparedPicHeight;
            if (can.ownFlow) {
                // Word flows the entry's text beside the picture itself: nothing is narrowed.
                out.PrintPicture(InlinePicFile, right ? float(out.AttGetScaleWidth()) - w : 0, 0, w,
                                 h);
                return;
            }
            if (can.plainText)
                return; // the text file names the picture instead
            TextState& s = out.state();
            const float numberColumn = layout_.page().NumberColumnWidth;
            const float gap = numberColumn * 0.1f;
            const float y = out.AttGetCurrentY();
            float x = 0;
            if (right) {
                x = float(RoundHalfEven(float(out.AttGetScaleWidth()) - s.PageRightMargin - w));
                // The sign carries the side: negative for the right, positive for the left. It has
                // to be set before the printer branch below, which uses it.
                s.PictureWrapWidth = -(gap + w);
            } else {
                x = float(RoundHalfEven(s.PageLeftMargin + numberColumn));
                s.PictureWrapWidth = gap + w;
            }
            float top = y - out.AttGetTextHeight(QStringLiteral("K")) + gap;
            if (printer()) {
                top = y;
                // Adding the negative wrap width puts the picture one gap further left than the x
                // above, exactly where the narrowed text column ends.
                if (right)
                    x = float(out.AttGetScaleWidth()) - s.PageRightMargin + s.PictureWrapWidth;
            }
            s.PictureBottomY = y + h + gap;
            if (can.site) {
                // Looked for again at this point, since the file may have gone since Prepare; the
                // height is still that of the file measured then.
                const QString file =
                    QFileInfo::exists(InlinePicFile) ? InlinePicFile : out.hooks().NoPicFile;
                out.target().placeBesideText(file, w, h, right, QStringLiteral("t_"));
            } else {
                out.PrintPicture(InlinePicFile, x, top, w, h);
            }
            // Reached from both placements, so a web page has its margins changed as well. With a
            // gap of 4 and a width of 35, a right margin of 60 becomes 99.
            if (right)
                s.PageRightMargin -= s.PictureWrapWidth;
            else
                s.PageLeftMargin += s.PictureWrapWidth;
        });
}

} // namespace rw
