/*
 * Puts the pictures of a report in printed order, numbers them, and sets them as captioned plates
 * on whichever target is current. SortPicturePlates works once over the whole list: it folds
 * repeated pictures into one plate, ranks the rest, and passes plate references back through a
 * sink. The plates are then placed through a PlateGrid that the caller keeps: its row and column
 * choose the cell, PicturePlate prints into it, and AdvancePlate moves on and tells when the page
 * is full. PicturePlate does not advance the grid itself. On page targets the geometry functions
 * share one PlatePage, so frame, cell and picture size are worked out from the same margins.
 */
#include "report/layout/PicturePlates.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "platform/Picture.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/LayoutGuard.h"
#include "report/layout/PageLayout.h"
#include "report/options/ReportOptions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rw {

namespace {

QChar OwnerLetter(PlateOwnerKind kind)
{
    switch (kind) {
    case PlateOwnerKind::Person:
        return u'I';
    case PlateOwnerKind::Family:
        return u'F';
    case PlateOwnerKind::Source:
        break;
    }
    return u'S';
}

PlateOwnerKind OwnerOfLetter(QChar letter)
{
    return letter == u'I'   ? PlateOwnerKind::Person
           : letter == u'F' ? PlateOwnerKind::Family
                            : PlateOwnerKind::Source;
}

// The owner part of the order: sources after everything, landscape pictures (when they are
// paired on pages) after the others.
qint64 OrderKey(const PlateRow& plate, const ReportOptions& options)
{
    // The bands lie 10,000,000 apart and keep their order while orderNumber stays from 0 to
    // 9,999,999: order number 3 gives 30000003 for a source and 10000003 for an ordinary picture.
    // The rank worked out in SortPicturePlates reads the band back from this key, so the figures
    // belong together.
    if (plate.ownerKind == PlateOwnerKind::Source)
        return 30000000 + qint64(plate.orderNumber);
    if (options.TwoLandscapePerPage != 0 && plate.isLandscape() && plate.plateClass < 3)
        return 20000000 + qint64(plate.orderNumber);
    return 10000000 + qint64(plate.orderNumber);
}

// No section prints a place-of-rest picture that does not belong to a person.
bool HasASection(const PlateRow& plate)
{
    return plate.plateClass != PlaceOfRestClass || plate.ownerKind == PlateOwnerKind::Person;
}

// The printer shows a picture pixel no larger than a pixel of a 96-dpi screen.
constexpr float ScreenTwipsPerPixel = 1440.0f / 96;

bool Cancelled(RunContext* context)
{
    // Without a context a run cannot be stopped. CheckStop comes before the flag is read, so that
    // a stop it notes takes effect at this plate and not the next.
    if (!context)
        return false;
    CheckStop(*context);
    return !context->flags().processActive;
}

} // namespace

// Gives one spelling per file, so that the sort can compare paths as plain strings.
// canonicalFilePath resolves links and dots but is empty for a file that does not exist; the
// cleaned absolute path then serves, and two rows naming the same absent file still compare equal.
QString NormalisedPicturePath(const QString& path)
{
    QString cleaned = path;
    cleaned.replace(u'\\', u'/');
    const QFileInfo info(cleaned);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Works on index lists (byPicture, order) and leaves the rows in place until the end, because
// paths, orderKeys, merged and ranks are all addressed by a row's original position. Only the last
// loop moves rows, into a new list that then replaces plates.
void SortPicturePlates(std::vector<PlateRow>& plates, const ReportOptions& options,
                       const PlateSortSettings& settings, const PictureRefSink& addRef,
                       RunContext* context)
{
    const size_t n = plates.size();
    const auto show = [&settings](const char* caption, size_t done, size_t total) {
        if (settings.progress)
            settings.progress(caption, qint64(done), qint64(total));
    };
    show("Sorting images", 0, 0);
    std::vector<QString> paths(n);
    std::vector<qint64> orderKeys(n);
    for (size_t i = 0; i < n; ++i) {
        PlateRow& plate = plates[i];
        paths[i] = NormalisedPicturePath(plate.filePath);
        orderKeys[i] = OrderKey(plate, options);
        // Starts with the row's own key alone, for instance EntrySep and "I12". Folding a
        // duplicate appends its key, so ownerKeys ends as a list with a separator before each
        // entry.
        plate.ownerKeys =
            EntrySep + QString(OwnerLetter(plate.ownerKind)) + QString::number(plate.ownerIndex);
        plate.printed = HasASection(plate);
        plate.ownerRefs.clear();
    }

    // Equal pictures stand together: by path, class and owner order.
    std::vector<size_t> byPicture(n);
    std::iota(byPicture.begin(), byPicture.end(), size_t(0));
    // Within one path and class the lowest order key comes first, and that row becomes the plate
    // the others are folded into. The sort is stable, so rows with equal keys keep the order they
    // were given in.
    std::stable_sort(byPicture.begin(), byPicture.end(), [&](size_t a, size_t b) {
        if (const int c = paths[a].compare(paths[b]); c != 0)
            return c < 0;
        if (plates[a].plateClass != plates[b].plateClass)
            return plates[a].plateClass < plates[b].plateClass;
        return orderKeys[a] < orderKeys[b];
    });
    const QString noPic =
        settings.noPicFile.isEmpty() ? QString() : NormalisedPicturePath(settings.noPicFile);
    // What must agree for two rows to share a plate: file, title, class, sources and notes. The
    // missing picture gets an empty identity, which the folding loop takes as "never fold";
    // otherwise different lost pictures that point to that one file could be joined.
    auto identity = [&](size_t i) {
        const PlateRow& p = plates[i];
        if (!noPic.isEmpty() && paths[i] == noPic)
            return QString();
        return paths[i] + CrossRefClose + p.title + CrossRefClose + QString::number(p.plateClass) +
               CrossRefClose + p.mediaSources + CrossRefClose + p.mediaNotes;
    };
    std::vector<bool> merged(n, false); // a duplicate folded into an earlier plate
    for (size_t k = 0; k < n; ++k) {
        // A stop leaves plates in the order given and only partly marked, with no plate numbers
        // given out and addRef not called, so the list is not fit to print from afterwards.
        if (Cancelled(context))
            return;
        show(nullptr, k + 1, n);
        PlateRow& p = plates[byPicture[k]];
        const bool subjectPicture = options.FrontPicExcluded != 0 &&
                                    p.ownerKind == PlateOwnerKind::Person &&
                                    p.ownerIndex == settings.reportSubject;
        if (!p.printed || merged[byPicture[k]] || subjectPicture ||
            (options.ThumbsNotInMediaSection != 0 && p.narrativeThumbnail)) {
            p.printed = false;
            continue;
        }
        const QString id = identity(byPicture[k]);
        QString refs = p.ownerLabel;
        // Rows already left out or folded are passed over without ending the search; the first
        // other row with a different identity ends it, since the sort has put equal paths and
        // classes side by side.
        for (size_t j = k + 1; !id.isEmpty() && j < n; ++j) {
            PlateRow& q = plates[byPicture[j]];
            if (!q.printed || merged[byPicture[j]])
                continue;
            if (identity(byPicture[j]) != id)
                break;
            // The separator is added at both ends so that whole keys are compared: without it "I1"
            // would be found inside "I12" and that owner would lose his reference. An owner who
            // holds the same picture twice is named once.
            if (!(p.ownerKeys + EntrySep).contains(q.ownerKeys + EntrySep)) {
                refs += QStringLiteral("; ") + q.ownerLabel;
                p.ownerKeys += q.ownerKeys;
            }
            merged[byPicture[j]] = true;
        }
        // The leading blank parts the reference from the caption on the text file; PicturePlate
        // strips it for the other targets.
        p.ownerRefs = u' ' + QString(CrossRefOpen) + refs + CrossRefClose;
    }
    for (size_t i = 0; i < n; ++i) {
        if (merged[i])
            plates[i].printed = false;
    }

    // The printed order. Plates not printed go last: a primary picture shown in the narrative
    // keeps a number when thumbnails are on ("8"); the others leave the list ("9").
    auto rank = [&](size_t i) -> int {
        const PlateRow& p = plates[i];
        if (p.printed)
            return p.ownerKind == PlateOwnerKind::Source ? 3 : orderKeys[i] >= 20000000 ? 2 : 1;
        if (!HasASection(p))
            return 9;
        return options.IncludeThumbnails != 0 && p.primaryPicture ? 8 : 9;
    };
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::vector<int> ranks(n);
    for (size_t i = 0; i < n; ++i)
        ranks[i] = rank(i);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (options.MediaSortOrder == 1) {
            if (ranks[a] != ranks[b])
                return ranks[a] < ranks[b];
            return plates[a].title.localeAwareCompare(plates[b].title) < 0;
        }
        // Unprinted rows get 80 or 90 million plus their order number, beyond the highest printed
        // band: an unprinted primary picture with order number 5 has 80000005 and follows a source
        // at 30000003.
        const qint64 ka =
            plates[a].printed ? orderKeys[a] : ranks[a] * 10000000LL + plates[a].orderNumber;
        const qint64 kb =
            plates[b].printed ? orderKeys[b] : ranks[b] * 10000000LL + plates[b].orderNumber;
        return ka < kb;
    });

    std::vector<PlateRow> sorted;
    sorted.reserve(n);
    std::array<qint32, 4> counters{0, 0, 0, 0};
    for (size_t i : order) {
        // Both sort orders put rank 9 last, so the first one met ends the list and the remaining
        // rows are dropped.
        if (ranks[i] == 9)
            break;
        // The row in plates is emptied by the move; from here on use plate, and ranks rather than
        // a new call of rank.
        PlateRow plate = std::move(plates[i]);
        const qint32 cls = std::clamp(plate.plateClass, 1, 3);
        // Numbers run from 1 separately for each class, and a plate of rank 8 takes one too
        // although it adds no reference. The reference is the class digit followed by the number:
        // class 1, plate 12 gives "112". After folding, all owners in ownerKeys receive the same
        // one.
        plate.plateNumber = ++counters[size_t(cls)];
        if (ranks[i] != 8 && addRef) {
            const QString ref = QString::number(cls) + QString::number(plate.plateNumber);
            for (const QString& key : plate.ownerKeys.split(EntrySep, Qt::SkipEmptyParts))
                addRef(OwnerOfLetter(key[0]), key.mid(1).toInt(), ref);
        }
        sorted.push_back(std::move(plate));
    }
    plates = std::move(sorted);
}

// Pairing applies to these three kinds only; with another kind the plates per page decide the
// layout even while LandscapePair is set.
bool PlateGrid::landscapeLayout() const
{
    return LandscapePair && (PlateKind == u"Pic" || PlateKind == u"PicP" || PlateKind == u"PicB");
}

// Sets the frame a picture must fit in, leaving the rest of its cell for the caption. With H 1000
// and W 600, four to a page gives 385 by 270. A paired landscape goes before the count, and a
// count not listed keeps the size the grid already had.
void SetPlateSize(PlateGrid& grid, const PlatePage& page)
{
    const float H = page.usableHeight();
    const float W = page.usableWidth();
    float height = grid.PlateHeight;
    float width = grid.PlateWidth;
    if (grid.landscapeLayout()) {
        height = H / 2 * 0.77f;
        width = W;
    } else {
        switch (grid.PlatesPerPage) {
        case 1:
            height = H * 0.82f;
            width = W;
            break;
        case 2:
            height = H / 2 * 0.77f;
            width = W;
            break;
        case 4:
            height = H / 2 * 0.77f;
            width = W * 0.9f / 2;
            break;
        case 6:
            height = H / 3 * 0.7f;
            width = W * 0.9f / 2;
            break;
        default:
            break;
        }
    }
    grid.PlateHeight = float(RoundHalfEven(height));
    grid.PlateWidth = float(RoundHalfEven(width));
}

// Rows and columns count from 1. The rows divide nine tenths of the usable height: with H 1000 and
// six to a page, row 3 starts 0.9 * 1000 * 2 / 3 = 600 below the top margin.
void PlateCellOrigin(const PlateGrid& grid, const PlatePage& page, float& x, float& y)
{
    const float H = page.usableHeight();
    const float W = page.usableWidth();
    const float column = float(grid.PlateColumn - 1);
    const float row = float(grid.PlateRow - 1);
    if (grid.landscapeLayout() || grid.PlatesPerPage == 1 || grid.PlatesPerPage == 2) {
        x = page.left + W * column;
        const float rows = grid.landscapeLayout() || grid.PlatesPerPage == 2 ? 2 : 1;
        y = page.top + 0.9f * H * row / rows;
    } else {
        x = page.left + W * column / 2;
        y = page.top + 0.9f * H * row / (grid.PlatesPerPage == 4 ? 2 : 3);
    }
}

// Returns true when the plate just placed was the last for its page; the grid then stands at the
// first cell again, and starting the new page is left to the caller. With four to a page the cells
// run (1,1), (1,2), (2,1), (2,2), and the next step reaches row 3, which is full.
bool AdvancePlate(PlateGrid& grid)
{
    bool newPage = false;
    switch (grid.PlatesPerPage) {
    case 1:
        newPage = true;
        break;
    case 2:
        newPage = ++grid.PlateRow >= 3;
        break;
    default: {
        ++grid.PlateColumn;
        // A landscape pair has one column, so each step goes down a row, and two rows fill the
        // page.
        if (grid.PlateColumn >= 3 || (grid.PlateColumn >= 2 && grid.LandscapePair)) {
            grid.PlateColumn = 1;
            ++grid.PlateRow;
        }
        const qint32 fullAt = grid.PlatesPerPage == 4 ? 3 : (grid.LandscapePair ? 3 : 4);
        newPage = grid.PlateRow >= fullAt;
        break;
    }
    }
    if (newPage) {
        grid.PlateRow = 1;
        grid.PlateColumn = 1;
    }
    return newPage;
}

// Finds the size in three steps that keep the proportions: a first size from the page, a reduction
// to the grid's frame, and a limit at the picture's natural size. On PDF, four to a page, frame
// 385 high and 270 wide, scaleWidth 700: a picture of 800 by 400 starts at 350 by 175 and is
// reduced by 270 / 350 to 270 by 135. SetPlateSize must have run first.
void PlateDisplaySize(const PlateGrid& grid, const PlatePage& page, PlateTarget target, float w,
                      float h, bool rotated, float twipsPerPixel, float& dw, float& dh)
{
    dw = dh = 0;
    // Written as a negation so that a NaN size is caught along with zero and negative ones. It
    // also guards the divisions below; the caller takes a width of 0 as no picture.
    if (!(w > 0) || !(h > 0))
        return;
    const float H = page.usableHeight();
    const qint32 perPage = grid.PlatesPerPage;
    if (grid.landscapeLayout()) {
        dw = page.scaleWidth;
        dh = dw * h / w;
    } else if (h < w && !(perPage == 1 && rotated)) {
        const bool fullWidth =
            perPage == 1 || perPage == 2 || (perPage == 4 && target == PlateTarget::Printer);
        dw = fullWidth ? page.scaleWidth : page.scaleWidth / 2;
        dh = dw * h / w;
    } else {
        dh = perPage == 1 ? 0.9f * H : perPage == 6 ? 0.9f * H / 3 : 0.9f * H / 2;
        dw = dh * w / h;
    }
    const float fh = grid.PlateHeight / dh;
    const float fw = grid.PlateWidth / dw;
    if (fh < 1 || fw < 1) {
        // The smaller factor satisfies both sides of the frame. This step only reduces: a first
        // size that already fits is left alone.
        const float f = std::min(fh, fw);
        dw *= f;
        dh *= f;
    }
    // Small pictures are not blown up: 100 by 50 pixels become at most 100 by 50 units on PDF and,
    // at 15 twips a pixel, 1500 by 750 on the printer.
    const float unit = target == PlateTarget::Printer ? twipsPerPixel : 1;
    if (dw > unit * w || dh > unit * h) {
        dw = unit * w;
        dh = unit * h;
    }
    dw = float(RoundHalfEven(dw));
    dh = float(RoundHalfEven(dh));
}

namespace {

QString UnreadablePictureNotice(const QString& file)
{
    return QStringLiteral("The picture \"%1\" is missing or cannot be read; its plate shows the "
                          "missing picture.")
        .arg(file);
}

// Places the plate's picture; one that the target cannot read after all (a format whose size
// could be read but not its pixels) is shown as the missing picture, with the same notice.
void PlacePicture(PageLayout& layout, const QString& file, const QString& noPicFile, float x,
                  float y, float w, float h)
{
    if (!layout.out().PrintPicture(file, x, y, w, h) && file != noPicFile && layout.hooks().notice)
        layout.hooks().notice(UnreadablePictureNotice(file));
}

// The picture file to show and its pixel size; the missing picture in place of one that is
// missing, damaged or too large to load.
QString UsablePicture(PageLayout& layout, const PlateContent& plate, const QString& noPicFile,
                      float& w, float& h)
{
    int pw = 0, ph = 0;
    const bool readable = Picture::probeSize(plate.file, pw, ph);
    if (readable && Picture::canLoad(plate.file, pw, ph)) {
        w = float(pw);
        h = float(ph);
        return plate.file;
    }
    // With "Use placeholder image" (PLCH 0) a missing file shows the missing picture unreported.
    const bool placeholder =
        !readable && layout.options().MissingMediaIgnored == 0 && !QFileInfo(plate.file).isFile();
    if (layout.hooks().notice && !placeholder) {
        layout.hooks().notice(
            readable ? QStringLiteral("The picture \"%1\" (%2 x %3 pixels) is too large to be "
                                      "shown; its plate shows the missing picture.")
                           .arg(plate.file)
                           .arg(pw)
                           .arg(ph)
                     : UnreadablePictureNotice(plate.file));
    }
    // The plate is laid out for 260 by 300 pixels whatever the missing picture's own size, which
    // is probed only to see that it can be read. These values are set even when the returned name
    // is empty, so callers must test the name before placing anything.
    w = 260;
    h = 300;
    // Without a missing picture to show the plate is its caption alone.
    int nw = 0, nh = 0;
    return Picture::probeSize(noPicFile, nw, nh) ? noPicFile : QString();
}

// The file a PDF plate places for its picture, shown at targetWidth x targetHeight: the store's
// copy or the picture itself, or the missing picture (with a notice) when it cannot be read.
QString MediaCopyOf(PageLayout& layout, const PlateContent& plate, float targetWidth,
                    float targetHeight, bool turned, const QString& noPicFile)
{
    // The settings are copied because plate is constant and its noPicFile must be the one used for
    // this plate. plate.store must not be null; both callers check it.
    MediaCopySettings copies = plate.copies;
    copies.noPicFile = noPicFile;
    QString why;
    // A turned copy is made from the picture as it stands: its nominal size is the unturned one.
    const QString file =
        plate.store->UseMediaFile(plate.item, plate.file, turned ? targetHeight : targetWidth,
                                  turned ? targetWidth : targetHeight, turned, copies, &why);
    // A name beginning with ListSep counts as a failure and must not reach PrintPicture as a path.
    // The missing picture returned without a reason is accepted without a notice.
    if (file.startsWith(ListSep) || (file == noPicFile && !why.isEmpty())) {
        if (layout.hooks().notice)
            layout.hooks().notice(why + QStringLiteral(" Its plate shows the missing picture."));
        return noPicFile;
    }
    return file;
}

// The kind letter of a plate's destination: documents "D", places of rest "B", others "M".
QChar PlateLinkLetter(const PlateGrid& grid)
{
    return grid.PlateKind == u"PicD" ? u'D' : grid.PlateKind == u"PicB" ? u'B' : u'M';
}

QString WithoutFinalStop(QString caption)
{
    // The callers add a stop of their own, so "Wedding" and "Wedding." both print as "Wedding.".
    // Only one is taken off, which lets an ellipsis come out whole.
    if (caption.endsWith(u'.'))
        caption.chop(1);
    return caption;
}

} // namespace

// Takes one of three ways by the target's capabilities: lines of text, a picture in the target's
// own flow, or a cell of the page grid. The last needs PlateRow and PlateColumn set beforehand and
// overwrites the grid's frame size. HTML falls through without output.
void PicturePlate(PageLayout& layout, PlateGrid& grid, const PlateContent& plate,
                  const QString& noPicFile)
{
    AttPrimitives& out = layout.out();
    PageState& page = layout.page();
    const bool tokensBefore = page.StyleTokensInText;
    // Whatever happens inside the plate, running text may break pages again afterwards.
    struct Closing {
        PageState& page;
        TextState& state;
        bool tokens;
        // Runs after GuardLayout is left, by the early returns inside it as well. The style token
        // flag gets the caller's value back, while the other two are simply cleared, so a hold the
        // caller had set does not outlast the plate.
        ~Closing()
        {
            page.PageBreakHold = false;
            page.StyleTokensInText = tokens;
            state.PlateCaptionActive = false;
        }
    } closing{page, out.state(), tokensBefore};

    GuardLayout(
        out.context(), "PicturePlate", [&] { return QStringList{plate.caption}; },
        [&] {
            out.state().PlateCaptionActive = true;
            const QString caption = WithoutFinalStop(plate.caption);
            // The text file branch below uses plate.ownerRefs itself and so keeps the leading
            // blank; here it is dropped and the reference follows directly on the caption's stop.
            QString refs = plate.ownerRefs;
            while (refs.startsWith(u' '))
                refs.remove(0, 1);
            const OutputCapabilities& can = out.capabilities();
            if (can.plainText) {
                QString owners =
                    plate.textOwnerRef.isEmpty() ? plate.ownerRefs : plate.textOwnerRef;
                // The file has no raised text, so the reference marks become brackets: "Wedding.
                // [12; 15]".
                owners.replace(CrossRefOpen, u'[').replace(CrossRefClose, u']');
                // Only a person's plate is labelled as missing; for families and sources the path
                // is written under the ordinary label without a check of the file.
                const bool missing =
                    plate.ownerKind == PlateOwnerKind::Person && !QFileInfo::exists(plate.file);
                const QString label = out.context().GuiStr(missing ? QStringLiteral("Missing File")
                                                                   : QStringLiteral("File"));
                const QString path = missing ? QString(plate.file).remove(ListSep) : plate.file;
                // The language's quote marks; a person's line also takes its separator.
                const ReportPhrases* phrases = layout.phrases();
                const QString colon = phrases && plate.ownerKind == PlateOwnerKind::Person
                                          ? phrases->separator(LangSeparator::ColonSpace)
                                          : QStringLiteral(": ");
                const QString open = phrases ? phrases->openQuote() : QStringLiteral("\"");
                const QString close = phrases ? phrases->closeQuote() : QStringLiteral("\"");
                const QString lines[] = {QString(), caption + u'.' + owners + plate.seeReferences,
                                         label + colon + open + path + close};
                for (const QString& line : lines)
                    out.target().writeLine(line);
                return;
            }
            if (can.ownFlow) {
                // Word flows the plates down its pages: each picture fitted to the column and
                // to its share of the page, never below a minimum, its caption under it.
                float w = 0, h = 0;
                QString file = UsablePicture(layout, plate, noPicFile, w, h);
                const float line = out.AttGetTextHeight(QStringLiteral("G"));
                float boxWidth = float(out.AttGetScaleWidth());
                // The share of the page less four lines for the caption, but at least 72: with a
                // height of 700, six plates and lines of 12 it would be about 68.7 and becomes 72.
                // The inner maximum prevents a division by zero plates.
                float boxHeight = std::max(
                    72.0f,
                    out.AttGetScaleHeight() / float(std::max(1, grid.PlatesPerPage)) - 4 * line);
                // A target that builds the page's table gives the plate its cell.
                OutputTarget& target = out.target();
                const bool cells = target.laysOutPlates();
                if (cells)
                    target.beginPlate(
                        PlateStart{grid.PlatesPerPage, grid.LandscapePair,
                                   grid.PlateKind == u"Pic" || grid.PlateKind == u"PicP"},
                        boxWidth, boxHeight);
                if (!file.isEmpty() && w > 0 && h > 0 && boxWidth > 0 && boxHeight > 0) {
                    // A pixel counts as 0.75 point and nothing is enlarged. A picture of 800 by
                    // 600 is 600 by 450 points; in a box of 450 by 300 the fit is 2/3, so it is
                    // placed at 400 by 300 points and the store is asked for about 533 by 400
                    // pixels.
                    const float fit =
                        std::min({1.0f, boxWidth / (w * 0.75f), boxHeight / (h * 0.75f)});
                    // The document holds the store's copy at the size shown (a pixel a
                    // point and a third).
                    if (plate.store && file == plate.file)
                        file = MediaCopyOf(layout, plate, w * fit, h * fit, false, noPicFile);
                    PlacePicture(layout, file, noPicFile, 0, 0, w * 0.75f * fit, h * 0.75f * fit);
                }
                page.StyleTokensInText = true;
                layout.PrintWrap(0, 10, caption + u'.' + refs + plate.seeReferences, 10);
                if (cells)
                    target.endPlate();
                else
                    out.AttActionPrintOut(QString());
                return;
            }
            const bool toPrinter = can.printerUnits;
            if (!can.pages)
                return; // HTML plates are laid out by their own writer

            const TextState& s = out.state();
            // The values are matched to PlatePage by position, so exchanging two of these numbers
            // would still compile and shift the whole plate.
            const PlatePage area{
                float(out.AttGetScaleWidth()), out.AttGetScaleHeight(), page.PageTopMargin,
                page.PageBottomMargin,         s.PageLeftMargin,        s.PageRightMargin};
            SetPlateSize(grid, area);
            float x0 = 0, y0 = 0;
            PlateCellOrigin(grid, area, x0, y0);
            // Three lines of space above the frame. The picture and the caption are both placed
            // from this moved y0, so they stay together if the distance changes.
            y0 += 3 * out.AttGetTextHeight(QStringLiteral("G"));
            out.AttSetCurrentX(x0);
            out.AttSetCurrentY(y0);
            if (s.PDFHyperlinks && !toPrinter && plate.plateNumber > 0)
                out.AddPDFLinkBookmark(PlateLinkLetter(grid), plate.plateNumber, 0);

            float w = 0, h = 0;
            QString file = UsablePicture(layout, plate, noPicFile, w, h);
            const bool copied = plate.store && !toPrinter && file == plate.file;
            const bool turned =
                copied && RotateDocument(plate.item.kind, grid.PlatesPerPage, false, w, h);
            // PlateDisplaySize must see the shape as it will be shown: 1200 by 800 turned is
            // fitted as 800 by 1200. MediaCopyOf exchanges the sides again for the store.
            if (turned)
                std::swap(w, h);
            float dw = 0, dh = 0;
            PlateDisplaySize(grid, area, toPrinter ? PlateTarget::Printer : PlateTarget::PDF, w, h,
                             turned, ScreenTwipsPerPixel, dw, dh);
            if (copied)
                file = MediaCopyOf(layout, plate, dw, dh, turned, noPicFile);
            // Centred across the frame but standing on its lower edge, so a low picture leaves its
            // gap above and not between itself and the caption. In a frame 385 high, a picture 135
            // high starts 250 below y0.
            const float x = x0 + float(RoundHalfEven((grid.PlateWidth - dw) / 2));
            const float y = y0 + float(RoundHalfEven(grid.PlateHeight - dh));
            if (!file.isEmpty() && dw > 0)
                PlacePicture(layout, file, noPicFile, x, y, dw, dh);

            out.AttSetFontBold(false);
            out.AttSetFontUnderline(false);
            // Measured from the frame and not from the picture, which lets the captions of one row
            // start at the same height.
            out.AttSetCurrentY(y0 + grid.PlateHeight + out.AttGetTextHeight(QStringLiteral("H")));
            const float u = toPrinter ? 200 : 10;
            const float half = area.usableWidth() / 2;
            float left = u, right = u;
            // Indents count from the page margins, so a caption in two columns must keep out of
            // the other half. On PDF with a usable width of 600, column 1 gets 10 and 310, column
            // 2 gets 310 and 10: each is 280 wide.
            if ((grid.PlatesPerPage == 4 || grid.PlatesPerPage == 6) && !grid.landscapeLayout()) {
                left = grid.PlateColumn == 1 ? u : half + u;
                right = grid.PlateColumn == 1 ? half + u : u;
            }
            // A break inside the caption would part it from its picture and put the pen on a new
            // page while the grid still counts cells of the old one. Closing lifts the hold.
            page.PageBreakHold = true;
            if (grid.PlatesPerPage == 1) {
                out.AttActionPrintOut(QString());
                out.AttActionPrintOut(QString());
            }
            page.StyleTokensInText = true;
            layout.PrintWrap(0, left, caption + u'.' + refs + plate.seeReferences, right);
        });
}

} // namespace rw
