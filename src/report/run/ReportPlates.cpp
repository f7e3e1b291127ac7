/*
 * Turns the run's picture list into sorted, numbered plates and later makes the printed content of
 * a single plate. NumberReportPlates copies each usable picture into a row, lets the sort number
 * the rows and report the owners' references into the model, then carries the plate numbers back
 * to the pictures. ReportPlateContent works from a finished row and looks up the media item, the
 * owner and the citations again, so it must come after the numbering. The link between the two is
 * the row's indexes into the model, which have to stay valid in between.
 */
#include "report/run/ReportPlates.h"

#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "dates/CharClasses.h"
#include "dates/DatePhrasing.h"
#include "dates/NormDate.h"
#include "dates/QuarterDates.h"
#include "gedcom/dates/AltCalendarDate.h"
#include "report/citations/CitationLists.h"
#include "report/citations/CitationRun.h"
#include "report/citations/ReportPictures.h"
#include "report/layout/PlateCaptions.h"
#include "report/model/ReportModel.h"
#include "report/options/ReportOptions.h"
#include "report/options/SectionList.h"
#include "report/text/CrossRefs.h"
#include "report/text/PersonNames.h"
#include "report/text/SentenceContext.h"

#include <QDate>
#include <QHash>

#include <algorithm>

namespace rw {

namespace {

// Person is the answer after the switch, so the function returns a kind for any value it is given.
PlateOwnerKind OwnerKindOf(PictureOwner owner)
{
    switch (owner) {
    case PictureOwner::Family:
        return PlateOwnerKind::Family;
    case PictureOwner::Source:
        return PlateOwnerKind::Source;
    case PictureOwner::Person:
        break;
    }
    return PlateOwnerKind::Person;
}

// The owner's reference label: the person's report number, the family's partners' numbers,
// "S" and the source's number.
QString OwnerLabel(const SentenceContext& context, const ReportPicture& picture)
{
    switch (picture.PictureOwnerKind) {
    case PictureOwner::Family:
        return CrossRefFam(context, picture.PictureOwnerIndex, false);
    case PictureOwner::Source:
        return u'S' + QString::number(picture.PictureOwnerNumber);
    case PictureOwner::Person:
        break;
    }
    return QString::number(picture.PictureOwnerNumber);
}

// Copies what the sort and the printing need from the picture and its media item. The media index
// is not checked here: the caller must have found it between 1 and the item count. The plate's
// number and printed mark are not set here, as they are known only after the sort.
PlateRow PlateOf(const ReportModel& model, const SentenceContext& context,
                 const ReportPicture& picture)
{
    const ReportMediaItem& item = model.ReportMediaItems[picture.PictureMediaItem];
    PlateRow plate;
    plate.mediaIndex = picture.PictureMediaItem;
    plate.ownerKind = OwnerKindOf(picture.PictureOwnerKind);
    plate.ownerIndex = picture.PictureOwnerIndex;
    // A source is ordered by its row negated, so the source in row 5 gets -5, while a person or
    // family keeps its owner number as it stands.
    plate.orderNumber = picture.PictureOwnerKind == PictureOwner::Source
                            ? -picture.PictureOwnerIndex
                            : picture.PictureOwnerNumber;
    plate.mediaNumber = picture.PicturePosition;
    plate.width = picture.PictureWidth;
    plate.height = picture.PictureHeight;
    plate.narrativeThumbnail = picture.PictureIsThumbnail;
    plate.primaryPicture = picture.PictureIsPrimary;
    plate.filePath = picture.PictureFile;
    plate.title = picture.PictureCaption;
    plate.plateClass = picture.PicturePlateKind;
    plate.mediaSources = item.MediaSourceRefs.toString();
    plate.mediaNotes = item.MediaNoteRefs.toString();
    plate.ownerLabel = OwnerLabel(context, picture);
    return plate;
}

// The key by which a picture of the list finds the plate that shows it: a merged plate shows
// the pictures of several owners, which agree in path, title and class.
QString PlateIdentity(const QString& file, const QString& title, qint32 plateClass)
{
    // The separators keep the three parts from running into each other. The key must be built from
    // the same three values for plates and for pictures, or the lookup in NumberReportPlates finds
    // nothing.
    return NormalisedPicturePath(file) + ListSep + title + ListSep + QString::number(plateClass);
}

// The separator goes before the reference even when the list is empty, so a list begun here starts
// with a separator and its first part is empty.
void AppendRef(Text& list, const QString& ref)
{
    list = list.toString() + EntrySep + ref;
}

} // namespace

// Walks the whole plate list on each call. A code that is no media section gives 0, and section is
// read only after MediaSectionOf has set it.
qint32 ReportPlates::membersOf(qint16 code) const
{
    MediaSection section;
    if (!MediaSectionOf(code, section))
        return 0;
    return qint32(std::count_if(plates.begin(), plates.end(), [section](const PlateRow& plate) {
        return InMediaSection(plate, section);
    }));
}

// On false, section is left as the caller passed it, so callers must test the result before using
// it.
bool MediaSectionOf(qint16 code, MediaSection& section)
{
    switch (code) {
    case PhotographsSection:
        section = MediaSection::Photographs;
        return true;
    case PlacesOfRestSection:
        section = MediaSection::PlacesOfRest;
        return true;
    case DocumentsSection:
        section = MediaSection::Documents;
        return true;
    default:
        return false;
    }
}

// The references are appended to lists in the model that are not cleared here, so a second call on
// the same model would add them twice.
void NumberReportPlates(
    ReportModel& model, SentenceContext& context, ReportPictureList& pictures, ReportPlates& plates,
    RunContext* run,
    const std::function<void(const char* caption, qint64 done, qint64 total)>& progress)
{
    plates = ReportPlates{};
    // Set before the early returns, so the flag is right for the picture list even when no plate
    // is made.
    plates.mediaOnly = pictures.DocumentPictureCount + pictures.PlaceOfRestPictureCount == 0;
    const ReportOptions& options = context.options();
    // Zeroed before the option is tested: without media sections the section counts stay 0, though
    // the picture counts keep their values.
    pictures.DocumentSectionCount = pictures.PlaceOfRestSectionCount = 0;
    if (options.IncludeMediaSection != 1)
        return;
    pictures.DocumentSectionCount = pictures.DocumentPictureCount;
    pictures.PlaceOfRestSectionCount = pictures.PlaceOfRestPictureCount;
    for (qint32 r = 1; r <= pictures.ReportPictureCount(); ++r) {
        const ReportPicture& picture = pictures.rows[size_t(r)];
        // A picture whose media item is out of range gets no plate, because PlateOf indexes the
        // item without a check.
        if (picture.PictureMediaItem >= 1 &&
            picture.PictureMediaItem <= model.ReportMediaItems.count())
            plates.plates.push_back(PlateOf(model, context, picture));
    }
    if (plates.plates.empty())
        return;

    PlateSortSettings settings;
    settings.reportSubject = context.ReportSubject();
    settings.progress = progress;
    // The sort hands back an owner's kind, row and reference; a row outside its table is dropped.
    // The tables are counted from 1, so row 0 means no owner.
    const PictureRefSink addRef = [&model](PlateOwnerKind kind, qint32 row, const QString& ref) {
        if (kind == PlateOwnerKind::Person && row >= 1 && row <= model.ReportIndis.count())
            AppendRef(model.ReportIndis[row].PlateRefs, ref);
        else if (kind == PlateOwnerKind::Family && row >= 1 && row <= model.ReportFams.count())
            AppendRef(model.ReportFams[row].FamPlateRefs, ref);
        else if (kind == PlateOwnerKind::Source && row >= 1 &&
                 row <= model.ReportSourceItems.count())
            AppendRef(model.ReportSourceItems[row].SourcePlateRefs, ref);
    };
    SortPicturePlates(plates.plates, options, settings, addRef, run);

    // Every picture takes the number of the printed plate that shows it.
    QHash<QString, qint32> numbers;
    // Plates that are not printed give no number. If two printed plates had the same identity, the
    // later one would replace the earlier in the table.
    for (const PlateRow& plate : plates.plates)
        if (plate.printed)
            numbers.insert(PlateIdentity(plate.filePath, plate.title, plate.plateClass),
                           plate.plateNumber);
    for (qint32 r = 1; r <= pictures.ReportPictureCount(); ++r) {
        ReportPicture& picture = pictures.rows[size_t(r)];
        // A picture that no printed plate shows gets 0, the default that the lookup returns for a
        // missing key.
        picture.PicturePlateNumber = numbers.value(
            PlateIdentity(picture.PictureFile, picture.PictureCaption, picture.PicturePlateKind));
    }
}

// Works in two readings: the alternate calendar's first, then the normal date code from the text
// that is left. ExtractDate phrases both together. A blank date gives an empty string.
QString FormatMediaDate(const QString& date, const ReportOptions& options,
                        const PhraseProvider& phrases, RunContext& run)
{
    QString text = date.trimmed();
    if (text.isEmpty())
        return QString();
    DateReadOptions reading;
    reading.quietDateParsing = true; // the loader has told of this date already
    const LetterTest letters(QLocale(QLocale::English, QLocale::UnitedStates));
    const NormDateServices services;
    DateOrderEvidence evidence;
    NormDateContext dates(reading, phrases, run.textLookup(), letters, services, evidence,
                          QDate::currentDate().year());
    const QString calendar = TakeGregorianReading(
        AlternateCalendarDate(QStringLiteral("M"), 0, text, false, dates), text);
    QString code;
    if (!text.isEmpty()) {
        // The code must be taken while the calendar escapes are still in the text; they are
        // removed afterwards, for the wording only.
        code = NormDate(0, QStringLiteral("M"), 0, text, dates).code.text();
        text = WithoutCalendarEscapes(std::move(text));
    }
    return ExtractDate(code, text.trimmed(), calendar, 3, DatePhrasingOf(options, phrases),
                       phrases);
}

// Gathers the caption's parts in source first, then fills the content from it. The plate's media
// and owner indexes are used as they stand, so the plate should come from NumberReportPlates on
// the same model.
PlateContent ReportPlateContent(CitationContext& cited, const PlateRow& plate, RunContext& run)
{
    SentenceContext& text = cited.text;
    const ReportModel& model = text.model();
    const ReportOptions& options = text.options();
    const ReportMediaItem& item = model.ReportMediaItems[plate.mediaIndex];

    PlateCaptionSource source;
    source.ownerKind = plate.ownerKind;
    source.plateNumber = plate.plateNumber;
    source.title = item.MediaTitle.toString();
    source.mediaDate = item.MediaDate.toString();
    if (options.MediaDescDates == 1 && !source.mediaDate.trimmed().isEmpty())
        source.phrasedDate = FormatMediaDate(source.mediaDate, options, text.phrases(), run);
    source.cutoutState = item.CutoutState;
    // The state of the item one row earlier: the second picture of an owner, in media row 7, looks
    // at row 6. Row 1 has no item before it.
    if (plate.mediaNumber > 1 && plate.mediaIndex > 1)
        source.previousCutoutState = model.ReportMediaItems[plate.mediaIndex - 1].CutoutState;
    // The owner's names as the report writes them (perhaps links); a cut-out's caption names
    // them plain, each built while the one-name switches ask for no link.
    const auto ownerNames = [&](bool plain) {
        const auto name = [&](qint32 person) {
            // A family may lack a partner; the missing one becomes an empty name for
            // DefFamPicDesc.
            if (person <= 0)
                return QString();
            // Set inside the lambda for each person, so that both partners of a family come out
            // plain and not just the first.
            if (plain)
                text.names.HTMLNameLinks = text.names.PDFNameLinks = 1;
            return FullName(text, false, person);
        };
        if (plate.ownerKind == PlateOwnerKind::Person)
            return name(plate.ownerIndex);
        const ReportFam& family = model.ReportFams[plate.ownerIndex];
        return DefFamPicDesc(name(family.Husband), name(family.Wife), text.phrases());
    };
    if (plate.ownerKind != PlateOwnerKind::Source) {
        source.ownerName = ownerNames(false);
        if (source.cutoutState == 1)
            source.ownerPlainName = ownerNames(true);
    } else {
        // A source that the citation run does not know keeps the default number, and the same
        // value is then used for the text reference below.
        if (cited.run.validSource(plate.ownerIndex))
            source.sourceNumber = cited.run.sources[size_t(plate.ownerIndex)].number;
    }

    PlateContent content;
    content.file = plate.filePath;
    content.pixelWidth = plate.width;
    content.pixelHeight = plate.height;
    content.caption = PlateCaptionText(source, options, text.phrases()).text;
    content.ownerRefs = plate.ownerRefs;
    content.seeReferences =
        MediaSeeReferences(MediaNoteRefStr(cited, plate.mediaIndex),
                           MediaSourceRefStr(cited, plate.mediaIndex), options, text.phrases());
    content.ownerKind = plate.ownerKind;
    content.plateNumber = plate.plateNumber;
    if (plate.ownerKind == PlateOwnerKind::Source)
        content.textOwnerRef = QStringLiteral("  ") + text.phrase(Phrase::GENERAL_SOURCE) + u' ' +
                               QString::number(source.sourceNumber);
    return content;
}

} // namespace rw
