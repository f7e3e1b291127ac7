/*
 * Lays out one media section of a web site, photographs, burials or documents, as a run of
 * numbered pages of pictures. The section's plates are first gathered into a list of fitted
 * pictures with their captions; then come the optional contents list and the picture tables, page
 * by page. A plate is known by its 1-based place in that list, and its page follows from this
 * place and the images-per-page option. Contents links, page names and page breaks all rest on
 * this one reckoning, so they have to change together.
 */
#include "report/run/html/HtmlMediaPages.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "output/html/HtmlMarkup.h"
#include "output/html/HtmlSite.h"
#include "output/html/HtmlTarget.h"
#include "output/html/MediaPages.h"
#include "report/layout/PageLayout.h"
#include "report/options/ReportOptions.h"
#include "report/options/SectionList.h"
#include "report/run/ReportPlates.h"
#include "report/run/ReportRunState.h"

#include <QFileInfo>

#include <algorithm>

namespace rw {

namespace {

// The box a picture is fitted into, in pixels: 640 x 880 and a tenth for a page of one or two
// pictures a printed page and for a picture wider than high that takes a row of its own, half
// that where two pictures share a row.
struct PictureBox {
    float width, height;
};

PictureBox BoxOf(qint32 platesPerPage, bool landscapePair)
{
    if (landscapePair || platesPerPage <= 2)
        return {704, 968};
    return {352, 484};
}

// A code outside the three media sections gives an empty stem, which page names and anchors pass
// on as an empty string.
QString PageStem(const ReportRunState& state, qint16 code)
{
    switch (code) {
    case PhotographsSection:
        return state.plates.mediaOnly ? QStringLiteral("media") : QStringLiteral("photographs");
    case PlacesOfRestSection:
        return QStringLiteral("burials");
    case DocumentsSection:
        return QStringLiteral("documents");
    default:
        return QString();
    }
}

// The contents list of a section: each entry its plate's number and its caption, linked to
// the plate's anchor on the page that shows it; web addresses in a caption stay text.
void WriteContentsList(ReportRunState& state, qint16 code,
                       const std::vector<MediaContentsEntry>& contents)
{
    HtmlTarget& target = static_cast<HtmlTarget&>(*state.target);
    // Each caption becomes the text of a link to its plate, and HTML allows no link inside
    // another.
    HtmlTextOptions plain;
    plain.webLinks = false;
    for (size_t i = 0; i < contents.size(); ++i) {
        const qint32 n = qint32(i) + 1; // the plate's place in the section, its anchor's number
        const QString href = HtmlPlateAnchor(state, code, n);
        const MediaContentsEntry& entry = contents[i];
        const QString number = entry.number.isEmpty() ? QString() : entry.number + u'.';
        target.printHtmlParagraph(
            HtmlEscaped(number) + QStringLiteral(" ") +
            HtmlLinkFragment(href, ReportTextToHtml(entry.text, plain), u"#3333CC"));
    }
}

} // namespace

QString HtmlMediaPageName(const ReportRunState& state, qint16 code, qint32 page)
{
    const QString stem = PageStem(state, code);
    return stem.isEmpty() ? QString() : stem + QString::number(page) + QStringLiteral(".htm");
}

// The link target of the section's nth plate, counted from 1: plate 5 of the photographs, if it
// falls on page 2, gives "photographs2.htm#M5". Empty when the plate has no page or the section no
// stem.
QString HtmlPlateAnchor(const ReportRunState& state, qint16 code, qint32 n)
{
    const qint32 page = HTMLImagePage(n, state.options.HTMLImagesPerPage);
    const QString name = page > 0 ? HtmlMediaPageName(state, code, page) : QString();
    return name.isEmpty() ? QString() : name + QStringLiteral("#M%1").arg(n);
}

// Expects the section's first page to be open already, since only later pages are begun here, and
// the run's target to be an HtmlTarget, as the cast is unchecked.
void WriteHtmlMediaPages(ReportRunState& state, qint16 code, const MediaSectionSpec& spec)
{
    HtmlSite& site = *state.site;
    HtmlTarget& target = static_cast<HtmlTarget&>(*state.target);
    const ReportOptions& o = state.options;
    state.out->AttSetFontBold(true);
    state.out->AttSetFontUnderline(true);
    state.layout->PrintCentre(spec.heading);
    state.out->AttSetFontBold(false);
    state.out->AttSetFontUnderline(false);
    // The introduction stands under the heading of the first page, an empty line before the
    // pictures.
    if (spec.introduction && spec.introduction())
        state.out->AttActionPrintOut(QString());

    MediaCopies& copies = target.mediaCopies();
    const bool copying = o.WebMediaCopies == 1;
    // With this option a landscape plate outside the documents gets the large box however many
    // plates share a page.
    const bool pairs = o.TwoLandscapePerPage == 1 && spec.section != MediaSection::Documents;
    std::vector<HtmlPicture> pictures;
    std::vector<MediaContentsEntry> contents;
    for (const PlateRow& plate : state.plates.plates) {
        if (!InMediaSection(plate, spec.section))
            continue;
        // A stop during gathering leaves before any contents list or table is written.
        CheckStop(state.run);
        if (!state.active())
            return;
        const PlateContent content = ReportPlateContent(*state.citationContext, plate, state.run);
        HtmlPicture picture;
        QString file = HTMLFindMedia(content.file, o.CurrentGedFile);
        float w = content.pixelWidth, h = content.pixelHeight;
        if (file.isEmpty()) {
            if (state.layout->hooks().notice)
                state.layout->hooks().notice(
                    QStringLiteral("The picture file %1 cannot be found; the web page shows its "
                                   "caption alone.")
                        .arg(content.file));
            file = spec.noPicFile;
            w = 260;
            h = 300;
        }
        const QString copied =
            copying && !file.isEmpty()
                ? copies.copy(file, QStringLiteral("m%1_").arg(plate.plateNumber))
                : QString();
        // Without a copy the page refers to the picture file where it lies.
        picture.src = HTMLSrcFileEncode(copied.isEmpty() ? file : copied);
        // A size of zero would otherwise be divided by in the scale below.
        w = std::max(w, 1.0f);
        h = std::max(h, 1.0f);
        const PictureBox box = BoxOf(spec.platesPerPage, pairs && plate.isLandscape());
        // The tighter side decides and 1 caps it, so small pictures are not enlarged: 1408 x 968
        // in the 704 x 968 box scales by 0.5 to 704 x 484.
        const float scale = std::min({1.0f, box.width / w, box.height / h});
        picture.width = w * scale;
        picture.height = h * scale;
        picture.caption = target.html(content.caption + content.ownerRefs + content.seeReferences);
        pictures.push_back(picture);
        // Added in step with the pictures, so that an entry's index gives the number of its
        // plate's anchor.
        if (spec.contentsList)
            contents.push_back(MediaContentsEntryOf(content.caption));
    }
    const qint16 limit = o.HTMLImagesPerPage;
    if (spec.contentsList) {
        WriteContentsList(state, code, contents);
        for (int i = 0; i < 3; ++i)
            state.out->AttActionPrintOut(QString());
    }

    MediaTableStyle style;
    style.platesPerPage = spec.platesPerPage;
    style.landscapeAlone = o.TwoLandscapePerPage == 1;
    style.documents = spec.section == MediaSection::Documents;
    style.frame = o.ImageEdgeFrames;
    const qint32 count = qint32(pictures.size());
    // Each round takes the longest run of pictures sharing a page; with four to a page, ten
    // pictures go out as 1-4, 5-8 and 9-10. As last is never below first, every round moves on.
    for (qint32 first = 1; first <= count;) {
        const qint32 page = HTMLImagePage(first, limit);
        qint32 last = first;
        while (last < count && HTMLImagePage(last + 1, limit) == page)
            ++last;
        // Page 1 already carries the heading and any contents list.
        if (page > 1)
            target.beginSitePage(HtmlMediaPageName(state, code, page), state.headingOf(code));
        site.HTMLClosePara();
        HTMLOutputMedia(site, pictures, first, last, style);
        // Pictures remain, so a further page follows; the link's name is built by the same
        // function that names that page when it is begun.
        if (last < count) {
            site.HTMLWrite(
                QStringLiteral("<p align=\"center\">") +
                HtmlLinkFragment(HtmlMediaPageName(state, code, page + 1),
                                 HtmlEscaped(state.run.GuiStr(QStringLiteral("Next page"))),
                                 HtmlEscaped(o.HTMLLinkColor)) +
                QStringLiteral("</p>"));
        }
        state.progress(QString(), last, count);
        first = last + 1;
    }
}

} // namespace rw
