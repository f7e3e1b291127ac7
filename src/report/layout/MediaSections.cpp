/*
 * Prints a section of plates in up to two passes over one filtered list: first the contents
 * entries, if asked for, then the plates in the cells of the grid. The caller's caption function
 * is asked again in each pass, so it has to give the same number and text both times for the list
 * to agree with the plates. A stop is looked for before each item, and an error ends the section
 * through GuardLayout.
 */
#include "report/layout/MediaSections.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "output/AttPrimitives.h"
#include "report/layout/LayoutGuard.h"
#include "report/layout/PageLayout.h"
#include "report/options/ReportOptions.h"

namespace rw {

namespace {

// The letter goes before the plate number in a link, so equal numbers in different sections stay
// apart: plate 3 is linked as D3, B3 or M3.
QChar LinkLetter(MediaSection section)
{
    return section == MediaSection::Documents      ? u'D'
           : section == MediaSection::PlacesOfRest ? u'B'
                                                   : u'M';
}

QString PlateKindOf(const MediaSectionSpec& spec)
{
    switch (spec.section) {
    case MediaSection::Photographs:
        return spec.mediaOnly ? QStringLiteral("Pic") : QStringLiteral("PicP");
    case MediaSection::PlacesOfRest:
        return QStringLiteral("PicB");
    case MediaSection::Documents:
        break;
    }
    return QStringLiteral("PicD");
}

// One entry of the contents list: the plate number hanging before its caption.
void ContentsEntry(PageLayout& layout, const MediaSectionSpec& spec, const PlateContent& plate)
{
    AttPrimitives& out = layout.out();
    const MediaContentsEntry entry = MediaContentsEntryOf(plate.caption);
    const QString& number = entry.number;
    QString text = entry.text;
    if (out.state().PDFHyperlinks && !number.isEmpty())
        text = LinkStartMark + QString(LinkLetter(spec.section)) + number + LinkTextMark + text +
               LinkEndMark;
    // An entry needs three lines' room, so that a wrapped caption does not begin at the very foot.
    // Targets that cannot count their lines answer 999 and do not break here.
    if (layout.LinesLeftOnPage() < 3)
        layout.DoNewpage();
    // The entry's first line starts further left by the measured width of the lead, so captions
    // line up whether the number is 9 or 12.
    const QString lead = number + QStringLiteral(". ");
    layout.PrintWrap(-out.AttGetTextWidth(lead), 3 * spec.numberColumnWidth, lead + text, 0);
}

} // namespace

MediaContentsEntry MediaContentsEntryOf(const QString& caption)
{
    // "12. Old mill" has its stop at 2: the number is "12" and the text starts at 4, past the stop
    // and the blank. With no stop, or one at the very start, the whole caption is text.
    const qsizetype stop = caption.indexOf(u'.');
    if (stop <= 0)
        return {QString(), caption};
    return {caption.left(stop), caption.mid(stop + 2)};
}

bool InMediaSection(const PlateRow& plate, MediaSection section)
{
    if (!plate.printed)
        return false;
    switch (section) {
    case MediaSection::Photographs:
        return plate.plateClass == PictureClass;
    case MediaSection::PlacesOfRest:
        // A place of rest whose owner is not a person belongs to no section.
        return plate.plateClass == PlaceOfRestClass && plate.ownerKind == PlateOwnerKind::Person;
    case MediaSection::Documents:
        break;
    }
    return plate.plateClass == DocumentClass;
}

qint32 ReportMedia(PageLayout& layout, const std::vector<PlateRow>& plates,
                   const MediaSectionSpec& spec, const PlateCaption& caption)
{
    // Counted outside the guarded work, so a stop or a reported error still returns the plates
    // placed until then.
    qint32 placed = 0;
    AttPrimitives& out = layout.out();
    GuardLayout(
        out.context(), "ReportMedia",
        [&] { return QStringList{QString::number(int(spec.section))}; },
        [&] {
            // Pointers into plates, which must not change while the section is written. Choosing
            // first lets an empty section leave without a heading.
            std::vector<const PlateRow*> members;
            for (const PlateRow& plate : plates) {
                if (InMediaSection(plate, spec.section))
                    members.push_back(&plate);
            }
            if (members.empty())
                return;
            RunContext& context = out.context();

            // Heading and contents.
            out.AttSetFontItalic(false);
            out.AttSetFontBold(true);
            out.AttSetFontUnderline(true);
            layout.PrintCentre(spec.heading);
            out.AttSetFontBold(false);
            out.AttSetFontUnderline(false);
            out.AttActionPrintOut(QString());
            // The introduction stands alone on the heading's page unless the contents follow.
            if (spec.introduction && spec.introduction()) {
                if (spec.contentsList)
                    out.AttActionPrintOut(QString());
                else
                    layout.DoNewpage();
            }
            if (spec.contentsList) {
                for (const PlateRow* plate : members) {
                    CheckStop(context);
                    if (!context.flags().processActive)
                        return;
                    ContentsEntry(layout, spec, caption(*plate));
                }
                layout.DoNewpage();
            }

            // The plates, each in the next cell of the grid.
            PlateGrid grid;
            grid.PlateKind = PlateKindOf(spec);
            grid.PlatesPerPage = spec.platesPerPage;
            const bool pairs = layout.options().TwoLandscapePerPage == 1 &&
                               spec.section != MediaSection::Documents;
            bool first = true;
            for (const PlateRow* plate : members) {
                CheckStop(context);
                if (!context.flags().processActive)
                    return;
                // Set before AdvancePlate, so that the grid already has the shape of the plate
                // about to be placed.
                grid.LandscapePair = pairs && plate->isLandscape();
                // The first plate takes the grid's starting cell without a step; later ones step
                // first, and a true result turns the page.
                if (!first && AdvancePlate(grid))
                    layout.DoNewpage();
                first = false;
                PicturePlate(layout, grid, caption(*plate), spec.noPicFile);
                ++placed;
            }
        });
    return placed;
}

} // namespace rw
