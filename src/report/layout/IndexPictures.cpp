/*
 * Turns the pixel size of a picture into a display size for the output in use, then places it and,
 * on paged output, narrows the text column beside it. IndexPicturePrepare has to come first and
 * answer true: it leaves the sizes in width_ and PreparedPicHeight, and IndexPictureInsert reads
 * them without measuring again. Both calls need the same file and kind, since neither is
 * remembered between them. Prepare also has the image store write its copy, which Insert only
 * looks up. The margins and wrap values changed here belong to the output layer's TextState and
 * stay changed when Insert returns.
 */
#include "report/layout/IndexPictures.h"

#include "output/AttPrimitives.h"
#include "platform/Picture.h"
#include "report/layout/ImageStore.h"
#include "report/layout/LayoutGuard.h"
#include "report/layout/PageLayout.h"
#include "report/layout/PicturePlates.h"
#include "report/options/ReportOptions.h"

#include <QFileInfo>

#include <cmath>

namespace rw {

namespace {

// The letter goes into the name of the store's copy, so Prepare and shownFile must both take it
// from here; with two different letters the copy written would not be found.
QString KindLetter(IndexPictureKind kind)
{
    switch (kind) {
    case IndexPictureKind::Map:
        return QStringLiteral("m");
    case IndexPictureKind::Entry:
        return QStringLiteral("p");
    case IndexPictureKind::Custom:
        break;
    }
    return QStringLiteral("a");
}

float Round(float value)
{
    return float(RoundHalfEven(value));
}

} // namespace

// Step 2 gives 3 * 144 / 2 = 216 in twips and 3 * 70 / 2 = 105 otherwise. IndexPicturePrepare
// passes twipSizes() as the flag, so a web page gets 216 too.
float EntryPictureWidth(int step, bool printer)
{
    return Round(float(step + 1) * (printer ? 144 : 70) / 2);
}

// The sevenths are rounded to a whole number before scaling, so printer widths move in steps of
// 144: 180 and 184 both give 26 * 144 = 3744.
float CustomPictureWidth(float width, bool printer)
{
    return printer ? Round(width / 7) * 144 : width;
}

// Both are kept by address and must outlive this object. Without a store the source files are
// shown directly.
IndexPictures::IndexPictures(PageLayout& layout, const ImageStore* store)
    : layout_(layout), store_(store)
{
}

bool IndexPictures::printer() const
{
    return layout_.out().capabilities().printerUnits;
}

// Entry pictures of a web page are sized as the printer's: in twips of 144 a step.
bool IndexPictures::twipSizes() const
{
    const OutputCapabilities& can = layout_.out().capabilities();
    return can.printerUnits || can.site;
}

QString IndexPictures::shownFile(const QString& file, IndexPictureKind kind) const
{
    if (!store_ || ImageStore::isStoreFree(file))
        return file;
    const QString copy = store_->copyPath(file, KindLetter(kind));
    return QFileInfo::exists(copy) ? copy : file;
}

bool IndexPictures::IndexPicturePrepare(const QString& file, IndexPictureKind kind,
                                        const IndexPictureSettings& settings)
{
    // A return inside the lambda ends only the guarded body, so ready is still false on the early
    // exits, and the sizes of the picture prepared before stay in place. Insert would then draw
    // with those old sizes.
    bool ready = false;
    AttPrimitives& out = layout_.out();
    GuardLayout(
        out.context(), "IndexPicturePrepare",
        [&] {
            return QStringList{file, KindLetter(kind)};
        },
        [&] {
            auto notice = [&](const QString& why) {
                if (layout_.hooks().notice)
                    layout_.hooks().notice(why + QStringLiteral(" The picture is left out."));
            };
            int W = 0, H = 0;
            if (!Picture::probeSize(file, W, H)) {
                notice(
                    QStringLiteral("The picture \"%1\" is missing or cannot be read.").arg(file));
                return;
            }
            if (!Picture::canLoad(file, W, H)) {
                notice(
                    QStringLiteral("The picture \"%1\" (%2 x %3 pixels) is too large to be shown.")
                        .arg(file)
                        .arg(W)
                        .arg(H));
                return;
            }
            // Written now, at full size (0), so that shownFile finds it when Insert runs.
            if (store_ && !ImageStore::isStoreFree(file)) {
                QString why;
                if (store_->useCopy(file, KindLetter(kind), 0, &why).isEmpty())
                    notice(why);
            }
            const TextState& s = out.state();
            const PageState& page = layout_.page();
            // Taken with the margins of this moment: a column still narrowed by an earlier picture
            // leaves a map less width.
            const float textWidth =
                float(out.AttGetScaleWidth()) - s.PageLeftMargin - s.PageRightMargin;
            const float usable =
                out.AttGetScaleHeight() - page.PageBottomMargin - page.PageTopMargin;
            float w = 0;
            float h = 0;
            switch (kind) {
            case IndexPictureKind::Map: {
                // A map counts 70 pixels to the inch and is then held to the column and to the
                // page height. With a column of 500, a usable height of 700 and one map a page,
                // 1000 x 1500 pixels become 500 x 750; the limit is 630, so the height drops to
                // 630 and the width follows to 420.
                w = printer() ? float(W) * 1440 / 70 : float(W);
                w = std::min(w, textWidth);
                h = Round(w * float(H) / float(W));
                const float limit = settings.mapsPerPage == 1 ? 0.9f * usable : 0.85f * usable / 2;
                if (h > limit) {
                    h = limit;
                    w = Round(h * float(W) / float(H));
                }
                PreparedPicWidth = w;
                break;
            }
            case IndexPictureKind::Entry:
                w = EntryPictureWidth(settings.sizeStep, twipSizes());
                h = Round(w * float(H) / float(W));
                break;
            case IndexPictureKind::Custom:
                // A web page takes the width in pixels: in twips it came out fourteen times as
                // wide as on paper (3744 pixels for the default of 180).
                w = CustomPictureWidth(settings.customWidth, printer());
                h = Round(w * float(H) / float(W));
                PreparedPicWidth = w;
                break;
            }
            width_ = Round(w);
            PreparedPicHeight = h;
            // A very flat picture can round to no height: 3000 x 10 pixels at a width of 105 gives
            // 0.35, hence 0, and the answer is false.
            ready = width_ > 0 && h > 0;
        });
    return ready;
}

void IndexPictures::IndexPictureInsert(const QString& file, IndexPictureKind kind,
                                       const IndexPictureSettings& settings)
{
    AttPrimitives& out = layout_.out();
    GuardLayout(
        out.context(), "IndexPictureInsert",
        [&] {
            return QStringList{file, KindLetter(kind)};
        },
        [&] {
            if (out.capabilities().ownFlow) {
                // Word flows the entry's text beside the picture itself: nothing is narrowed.
                const bool right = kind == IndexPictureKind::Entry && settings.rightSide != 0;
                const float x = right ? float(out.AttGetScaleWidth()) - width_ : 0;
                out.PrintPicture(shownFile(file, kind), x, 0, width_, PreparedPicHeight);
                return;
            }
            if (out.capabilities().site) {
                // A web page floats the picture beside the text that follows it: a map at the
                // left, an entry's picture on its side.
                if (kind == IndexPictureKind::Custom)
                    return;
                const bool right = kind == IndexPictureKind::Entry && settings.rightSide != 0;
                out.target().placeBesideText(shownFile(file, kind), width_, PreparedPicHeight,
                                             right, KindLetter(kind) + u'_');
                return;
            }
            if (!out.capabilities().pages)
                return; // the text file shows no pictures
            TextState& s = out.state();
            const float w = width_;
            const float h = PreparedPicHeight;
            const float gap = settings.numberColumnWidth * 0.1f;
            const float textWidth =
                float(out.AttGetScaleWidth()) - s.PageLeftMargin - s.PageRightMargin;
            const float y = out.AttGetCurrentY();
            // Off the printer the picture starts higher than the pen: with y 100, a text height of
            // 12 and a gap of 4 it starts at 92. The bottom mark is counted from y in both cases,
            // so it always lies below the picture.
            const float top = printer() ? y : y - out.AttGetTextHeight(QStringLiteral("K")) + gap;
            s.PictureBottomY = y + h + gap;

            float x = s.PageLeftMargin;
            bool fromRight = false;
            switch (kind) {
            case IndexPictureKind::Map:
                x = s.PageLeftMargin + float(RoundHalfEven(textWidth - w) / 2);
                break;
            case IndexPictureKind::Custom:
                if (settings.customCentre) {
                    x = s.PageLeftMargin + float(RoundHalfEven(textWidth - w) / 2);
                    // Zero leaves the margin as it is in the last step, so nothing flows beside a
                    // centred picture.
                    s.PictureWrapWidth = 0;
                } else {
                    x = Round(s.PageLeftMargin);
                    s.PictureWrapWidth = gap + w;
                }
                break;
            case IndexPictureKind::Entry:
                if (settings.rightSide != 0) {
                    x = Round(float(out.AttGetScaleWidth()) - s.PageRightMargin - w);
                    // Negative for a picture at the right. The width of a "K" is added to keep the
                    // text further away than the gap alone would.
                    s.PictureWrapWidth = -(gap + w + out.AttGetTextWidth(QStringLiteral("K")));
                    fromRight = true;
                } else {
                    x = Round(s.PageLeftMargin) +
                        (settings.nameDerivations ? settings.numberColumnWidth : 0);
                    s.PictureWrapWidth = gap + w + (settings.nameDerivations ? gap : 0);
                }
                break;
            }
            out.PrintPicture(shownFile(file, kind), x, top, w, h);
            // A map stands alone between texts and narrows nothing; a wrap area still open from
            // an earlier picture has narrowed the column already.
            if (kind == IndexPictureKind::Map)
                return;
            // Changed last, because x above is reckoned from the margins before narrowing.
            // Subtracting the negative wrap width makes the right margin larger.
            if (fromRight)
                s.PageRightMargin -= s.PictureWrapWidth;
            else
                s.PageLeftMargin += s.PictureWrapWidth;
        });
}

} // namespace rw
