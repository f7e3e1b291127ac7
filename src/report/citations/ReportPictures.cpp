/*
 * Collects the pictures of a run into one list: persons first, in report order, then families,
 * then numbered sources. BuildReportPictures starts from an empty list and lets three helpers
 * apply the options and append rows through PictureRow. The helpers also keep the counts of
 * special pictures, on which plateKey bases its choice of letters, so keys should be made once the
 * list is complete. Source rows carry a negative owner number until CompleteSourcePictures
 * replaces it.
 */
#include "report/citations/ReportPictures.h"

#include "report/citations/CitationLists.h"
#include "report/citations/CitationRun.h"
#include "report/citations/CitationWalk.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/population/Membership.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

namespace rw {

// Starts at row 1 because the blank row 0 has media item 0 and would answer a search for 0. The
// pointer leads into rows, so adding or sorting rows afterwards makes it dangle or show another
// picture.
const ReportPicture* ReportPictureList::firstOfMedia(qint32 media) const
{
    for (size_t r = 1; r < rows.size(); ++r)
        if (rows[r].PictureMediaItem == media)
            return &rows[r];
    return nullptr;
}

// Plate 3 of kind 1 is "M3" while both counts are 0 and "P3" as soon as either is not. In the
// lettered form a kind outside 1 to 3 gives an empty key. A picture without a plate yet has number
// 0 and gets a key such as "P0".
QString ReportPictureList::plateKey(const ReportPicture& picture) const
{
    const QString number = QString::number(picture.PicturePlateNumber);
    if (DocumentPictureCount + PlaceOfRestPictureCount == 0)
        return u'M' + number;
    switch (picture.PicturePlateKind) {
    case 1:
        return u'P' + number;
    case 2:
        return u'B' + number;
    case 3:
        return u'D' + number;
    default:
        return QString();
    }
}

namespace {

// The two scales differ: MediaKind 2 becomes plate kind 3, 1 becomes 2, and any other value, 0
// included, becomes 1.
qint32 PlateKindOf(const ReportMediaItem& item)
{
    return item.MediaKind == 2 ? 3 : item.MediaKind == 1 ? 2 : 1;
}

// The cut-out and cropping options that drop a picture of any owner; personal pictures have
// their own rule for cut-outs.
bool DroppedByCropping(const ReportMediaItem& item, const ReportOptions& o)
{
    // An item without a file is dropped whatever the options say. State 1, a cut-out, is not
    // tested here; AddPersonPictures and AddSourcePictures check it themselves.
    return item.MediaFile.isEmpty() || (item.CutoutState == -1 && o.ExcludeCroppedOriginals == 1) ||
           (item.CutoutState == -2 && o.ExcludeOtherOriginals == 1);
}

// Trimming serves the test alone: a title of mere spaces yields the fallback, while a real title
// is returned with its spaces.
QString CaptionOr(const ReportMediaItem& item, const QString& fallback)
{
    const QString title = item.MediaTitle.toString().trimmed();
    return title.isEmpty() ? fallback : item.MediaTitle.toString();
}

// Fills what the three kinds of owner have in common. The caption, the primary and thumbnail flags
// and the list's counts are left to the caller, and the plate number stays 0.
ReportPicture PictureRow(const ReportMediaItem& item, qint32 media, PictureOwner kind, qint32 owner,
                         qint32 number, qint32 position)
{
    ReportPicture row;
    row.PictureMediaItem = media;
    row.PictureOwnerKind = kind;
    row.PictureOwnerIndex = owner;
    row.PictureOwnerNumber = number;
    row.PicturePosition = position;
    row.PictureWidth = float(item.PixelWidth);
    row.PictureHeight = float(item.PixelHeight);
    row.PictureFile = item.MediaFile.toString();
    row.PicturePlateKind = PlateKindOf(item);
    return row;
}

// A picture can enter for three reasons: the media section takes all of a person's pictures, while
// thumbnails and the front page take just the primary one. Nothing is added for a person who is
// not in the report, whose details are excluded or who is reported as living.
void AddPersonPictures(const ReportModel& model, SentenceContext& context, qint32 i,
                       ReportPictureList& pictures)
{
    const ReportOptions& o = context.options();
    const Membership& membership = context.membership();
    const ReportIndi& p = model.ReportIndis[i];
    const bool media = o.IncludeMediaSection == 1;
    const bool thumbnails = o.IncludeThumbnails == 1;
    const bool frontPage = o.FrontPicSubject == 1 && i == context.ReportSubject();
    if (p.InReport == 0 || membership.ExcludeDetails(i) || membership.ReportAsLivingPer(i))
        return;
    if (!((media && p.MediaCount > 0) || (thumbnails && p.PortraitNo > 0) ||
          (frontPage && p.PortraitNo > 0)))
        return;
    for (qint32 k = 1; k <= p.MediaCount; ++k) {
        // A person's pictures are consecutive media rows: with FirstMedia 40, the third picture is
        // row 42. Rows outside the table are skipped, not treated as the end of the run.
        const qint32 m = p.FirstMedia + k - 1;
        if (m < 1 || m > model.ReportMediaItems.count())
            continue;
        const ReportMediaItem& item = model.ReportMediaItems[m];
        // PortraitNo counts from 1 within the person's own run, so 0 matches no picture and means
        // there is no primary one.
        const bool primary = k == p.PortraitNo;
        if (!(media || (primary && (thumbnails || frontPage))))
            continue;
        // The primary picture can be kept although cut-outs are excluded, but it must still pass
        // DroppedByCropping.
        const bool cutoutDropped = o.ExcludeAllCutouts == 1 && item.CutoutState == 1 &&
                                   !(primary && o.KeepCutoutThumbnails == 1);
        if (cutoutDropped || DroppedByCropping(item, o))
            continue;
        ReportPicture row = PictureRow(item, m, PictureOwner::Person, i, p.EntryNumber, k);
        row.PictureIsPrimary = primary;
        // A primary picture that is here for the front page alone is not marked as a thumbnail.
        row.PictureIsThumbnail = primary && thumbnails;
        row.PictureCaption = CaptionOr(item, FullName(context, false, i));
        if (row.PicturePlateKind == 3)
            ++pictures.DocumentPictureCount;
        else if (row.PicturePlateKind == 2)
            ++pictures.PlaceOfRestPictureCount;
        pictures.rows.push_back(std::move(row));
    }
}

// With one known partner the caption is that name alone, without the joining word; with none it is
// empty.
QString FamilyCaption(SentenceContext& context, const ReportFam& f)
{
    QStringList names;
    for (const qint32 partner : {f.Husband, f.Wife})
        if (partner > 0)
            names << FullName(context, false, partner);
    return names.join(u' ' + context.phrase(Phrase::GENERAL_AND) + u' ');
}

void AddFamilyPictures(const ReportModel& model, SentenceContext& context,
                       ReportPictureList& pictures)
{
    const ReportOptions& o = context.options();
    for (qint32 f = 1; f <= model.ReportFams.count(); ++f) {
        const ReportFam& fam = model.ReportFams[f];
        // The range is checked before the row is read, as a partner number may be 0 or lie beyond
        // the table.
        const auto inReport = [&](qint32 partner) {
            return partner > 0 && partner <= model.ReportIndis.count() &&
                   model.ReportIndis[partner].InReport != 0;
        };
        // One partner in the report is enough to bring in the family's pictures, but a living
        // person in the family keeps them all out.
        if (fam.FamMediaCount <= 0 || ExcludeFamilyDetail(context, f) ||
            context.membership().FamilyHasLivingPerson(f) ||
            !(inReport(fam.Husband) || inReport(fam.Wife)))
            continue;
        // With Wife 0 and Husband 7 the row takes the entry number of person 7; with neither
        // partner it takes 0.
        const qint32 ownerPerson = fam.Wife > 0 ? fam.Wife : fam.Husband;
        const qint32 number = ownerPerson > 0 && ownerPerson <= model.ReportIndis.count()
                                  ? model.ReportIndis[ownerPerson].EntryNumber
                                  : 0;
        for (qint32 k = 1; k <= fam.FamMediaCount; ++k) {
            const qint32 m = fam.FirstFamMedia + k - 1;
            if (m < 1 || m > model.ReportMediaItems.count())
                continue;
            const ReportMediaItem& item = model.ReportMediaItems[m];
            if (DroppedByCropping(item, o))
                continue;
            ReportPicture row = PictureRow(item, m, PictureOwner::Family, f, number, k);
            row.PictureCaption = CaptionOr(item, FamilyCaption(context, fam));
            if (row.PicturePlateKind == 3)
                ++pictures.DocumentPictureCount;
            pictures.rows.push_back(std::move(row));
        }
    }
}

void AddSourcePictures(const ReportModel& model, SentenceContext& context, const CitationRun& run,
                       ReportPictureList& pictures)
{
    const ReportOptions& o = context.options();
    for (qint32 s = 1; s <= model.ReportSourceItems.count(); ++s) {
        const ReportSourceItem& source = model.ReportSourceItems[s];
        // Source rows index run.sources directly, so it must have an element for each of them. A
        // number of 0 or less means the source is not listed.
        const qint32 number = run.sources[size_t(s)].number;
        if (number <= 0 || source.SourceMediaCount <= 0)
            continue;
        for (qint32 k = 1; k <= source.SourceMediaCount; ++k) {
            const qint32 m = source.FirstSourceMedia + k - 1;
            if (m < 1 || m > model.ReportMediaItems.count())
                continue;
            const ReportMediaItem& item = model.ReportMediaItems[m];
            if (DroppedByCropping(item, o) || (item.CutoutState == 1 && o.ExcludeAllCutouts == 1))
                continue;
            // The minus sign marks the value as a source row still to be resolved: source row 12
            // is stored as -12, which cannot be confused with an entry number.
            ReportPicture row = PictureRow(item, m, PictureOwner::Source, s, -s, k);
            row.PictureCaption = CaptionOr(item, context.phrase(Phrase::GENERAL_SOURCE) + u' ' +
                                                     QString::number(number));
            if (row.PicturePlateKind == 3)
                ++pictures.DocumentPictureCount;
            pictures.rows.push_back(std::move(row));
        }
    }
}

} // namespace

void BuildReportPictures(ReportModel& model, SentenceContext& context, const CitationRun& run,
                         ReportPictureList& pictures)
{
    pictures = ReportPictureList{};
    pictures.rows.reserve(31);
    // Plate references are cleared before the options are looked at, so none survive from an
    // earlier build even when this one wants no pictures.
    for (qint32 i = 1; i <= model.ReportIndis.count(); ++i)
        model.ReportIndis[i].PlateRefs = Text();
    for (qint32 f = 1; f <= model.ReportFams.count(); ++f)
        model.ReportFams[f].FamPlateRefs = Text();
    for (qint32 s = 1; s <= model.ReportSourceItems.count(); ++s)
        model.ReportSourceItems[s].SourcePlateRefs = Text();
    const ReportOptions& o = context.options();
    if (o.IncludeMediaSection != 1 && o.IncludeThumbnails != 1 && o.FrontPicSubject != 1)
        return;
    const std::vector<qint32> generations =
        GenerationOrder(context.population(), o, o.ReportAscending != 0 ? 1 : 2);
    ForEachReportPosition(model, context.population(), o, generations, [&](qint32 i) {
        AddPersonPictures(model, context, i, pictures);
        // Without a keepGoing callback the walk goes on to its end.
        return !run.keepGoing || run.keepGoing();
    });
    AddFamilyPictures(model, context, pictures);
    if (run.tallies.CitedSourceMediaTotal > 0)
        AddSourcePictures(model, context, run, pictures);
}

void CompleteSourcePictures(ReportPictureList& pictures, const CitationRun& run)
{
    for (size_t r = 1; r < pictures.rows.size(); ++r) {
        ReportPicture& row = pictures.rows[r];
        // Row -12 takes the number of source 12, say 5. Being positive, it is passed over if this
        // runs again, as are the rows of persons and families. A row that validSource rejects
        // keeps its negative value.
        if (row.PictureOwnerNumber < 0 && run.validSource(-row.PictureOwnerNumber))
            row.PictureOwnerNumber = run.sources[size_t(-row.PictureOwnerNumber)].number;
    }
}

} // namespace rw
