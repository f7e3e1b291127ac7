/*
 * Carries one person's picture through one narrative entry, deciding at each step by the
 * capabilities of the output target. beginEntry sets person_ and prepares the picture, and the
 * later steps do nothing while person_ is 0, so it has to run first for each entry. What passes
 * between the steps otherwise lies in the shared TextState: the pending person, the wrap width and
 * the bottom edge of the picture. endWrap turns that wrap back into full column width and clears
 * it, so several steps may call it.
 */
#include "report/narrative/NarrativePicture.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "report/citations/CitationLists.h"
#include "report/language/ReportPhrases.h"
#include "report/layout/InlinePictures.h"
#include "report/layout/PageLayout.h"
#include "report/model/ReportModel.h"
#include "report/narrative/NarrativePage.h"
#include "report/options/ReportOptions.h"
#include "report/text/SentenceContext.h"

#include <QFileInfo>

namespace rw {

namespace {

// The media row of a person's primary picture; 0 when he has none.
qint32 PrimaryMediaRow(const ReportModel& model, qint32 person)
{
    if (person < 1 || person > model.ReportIndis.count())
        return 0;
    const ReportIndi& p = model.ReportIndis[person];
    // PortraitNo counts from 1 within the person's own media: with FirstMedia 40 and PortraitNo 2
    // the row is 41.
    const qint32 row = p.FirstMedia + p.PortraitNo - 1;
    if (p.PortraitNo <= 0 || p.PortraitNo > p.MediaCount || row < 1 ||
        row > model.ReportMediaItems.count())
        return 0;
    return row;
}

} // namespace

InlinePictureSource InlinePictureSourceOf(const SentenceContext& context, qint32 person,
                                          bool standAlone)
{
    InlinePictureSource source;
    const ReportModel& model = context.model();
    // Without a primary picture both paths stay empty and only standAlone is set.
    if (const qint32 row = PrimaryMediaRow(model, person); row > 0) {
        const ReportMediaItem& item = model.ReportMediaItems[row];
        source.file = item.MediaFile.toString();
        source.hostThumbnail = item.ThumbFile.toString();
    }
    source.standAlone = standAlone;
    return source;
}

NarrativePicture::NarrativePicture(NarrativePage& page, SentenceContext& context, RunContext& run,
                                   InlinePictures* pictures)
    : page_(page), ctx_(context), run_(run), pictures_(pictures)
{
}

bool NarrativePicture::word() const
{
    return page_.att().capabilities().ownFlow;
}

bool NarrativePicture::textFile() const
{
    return page_.att().capabilities().plainText;
}

bool NarrativePicture::html() const
{
    return page_.att().capabilities().site;
}

bool NarrativePicture::onPage() const
{
    return page_.att().capabilities().pages;
}

// The null test comes first and beginEntry keeps a person only when this is true, so the other
// steps can use pictures_ without testing it.
bool NarrativePicture::shows(qint32 person) const
{
    const ReportOptions& o = ctx_.options();
    return pictures_ && o.IncludeThumbnails == 1 && PrimaryMediaRow(ctx_.model(), person) > 0 &&
           !ExcludePersonDetail(ctx_, person) &&
           (o.FrontPicExcluded != 1 || person != ctx_.ReportSubject());
}

void NarrativePicture::prepare()
{
    pictures_->InlinePicturePrepare(
        InlinePictureSourceOf(ctx_, person_, !run_.flags().reportEmbedded));
}

// The column gets back the width that a picture beside it took; true when the pen had to move
// down to pass the picture.
bool NarrativePicture::endWrap()
{
    AttPrimitives& att = page_.att();
    TextState& s = att.state();
    bool moved = false;
    // A bottom edge other than 0 marks an open wrap. The sign of the width tells the side: 90
    // takes a left margin of 126 back to 36, -90 does the same to the right margin.
    if (s.PictureBottomY != 0) {
        if (s.PictureWrapWidth > 0)
            s.PageLeftMargin -= s.PictureWrapWidth;
        else
            s.PageRightMargin += s.PictureWrapWidth;
        // The pen only moves down; text that already runs past the picture stays where it is.
        if (s.PictureBottomY > att.AttGetCurrentY()) {
            att.AttSetCurrentY(s.PictureBottomY);
            moved = true;
        }
    }
    s.PictureWrapWidth = 0;
    s.PictureBottomY = 0;
    return moved;
}

void NarrativePicture::beginEntry(qint32 person, bool gapDue)
{
    // Cleared before any return, so that an entry without a picture does not inherit the previous
    // person.
    person_ = 0;
    if (!word() && endWrap()) {
        if (page_.LinesLeftOnPage() < 6)
            page_.DoNewpage();
        else if (!html() && gapDue)
            page_.PrintEmptyLine();
    }
    if (!shows(person))
        return;
    person_ = person;
    // Word prepares and places the picture as it writes the entry's paragraph; the text file
    // only names it.
    if (word() || textFile())
        return;
    AttPrimitives& att = page_.att();
    TextState& s = att.state();
    s.PendingInlinePic = person;
    prepare();
    // Three text lines are kept free above the bottom margin: with height 800, margin 50 and lines
    // of 12 the limit is 714, so a picture of 200 breaks the page at 520 but not at 510.
    const float room = att.AttGetScaleHeight() - page_.layout().page().PageBottomMargin -
                       3 * att.AttGetTextHeight(QStringLiteral("K"));
    if (onPage() && att.AttGetCurrentY() + pictures_->PreparedPicHeight > room) {
        // Nothing may be pending during the page break, or a line ending there could place the
        // picture; it is prepared again for the new page.
        s.PendingInlinePic = 0;
        page_.DoNewpage();
        s.PendingInlinePic = person;
        prepare();
    }
}

void NarrativePicture::beforeText()
{
    if (person_ == 0)
        return;
    TextState& s = page_.att().state();
    if (word()) {
        s.PendingInlinePic = person_;
        return;
    }
    if (textFile())
        return;
    s.NarrativePicWrapOn = true;
    if (html() || ctx_.options().ThumbnailSide == 1) {
        pictures_->InlinePictureInsert();
        // Clearing the mark keeps afterText from inserting the picture a second time.
        s.PendingInlinePic = 0;
    }
}

void NarrativePicture::afterText()
{
    if (person_ == 0)
        return;
    TextState& s = page_.att().state();
    if (textFile())
        nameFile();
    else if (!word() && s.PendingInlinePic == person_)
        pictures_->InlinePictureInsert(); // no line of the entry ended on the page
    s.PendingInlinePic = 0;
}

void NarrativePicture::beforeList()
{
    // The wrap is zeroed here, so the later call from endEntry changes nothing.
    if (person_ != 0 && !word() && ctx_.options().ThumbnailFamilyInfo == 1)
        endWrap();
}

void NarrativePicture::endEntry()
{
    if (person_ == 0)
        return;
    if (!word())
        endWrap();
    page_.att().state().NarrativePicWrapOn = false;
    person_ = 0;
}

// The text file's line for the picture: its file, or that the file is missing.
void NarrativePicture::nameFile()
{
    OutputTarget& file = page_.att().target();
    if (!textFile())
        return;
    const QString path = InlinePictureSourceOf(ctx_, person_, true).file;
    // An empty path counts as missing too.
    const bool exists = QFileInfo::exists(path);
    const ReportPhrases* phrases = page_.layout().phrases();
    const QString open = phrases ? phrases->openQuote() : QStringLiteral("\"");
    const QString close = phrases ? phrases->closeQuote() : QStringLiteral("\"");
    const QString label = exists ? run_.GuiStr(QStringLiteral("Thumbnail"))
                                 : run_.GuiStr(QStringLiteral("Missing Thumbnail"));
    // An existing path is written unchanged; a missing one loses its list separators first.
    file.writeLine(label + QStringLiteral(": ") + open +
                   (exists ? path : QString(path).remove(ListSep)) + close);
}

} // namespace rw
