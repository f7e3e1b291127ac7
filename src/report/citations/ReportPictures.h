// ReportPictures: every picture the report shows, with its owner and caption: the pictures of
// reported persons, of reported families and of numbered sources, chosen for the media
// sections, the thumbnails beside the narratives and the subject's picture on the front page.
//
// BuildReportPictures makes the list once per run after the persons are numbered and the
// cited sources flagged. The media-section code sorts it and numbers the plates; the citation
// writers read it to key the references of pictures ("P3", "B1", "D2", or "M3" when the report
// has no document and no place-of-rest picture).
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace rw {

class CitationRun;
class ReportModel;
class SentenceContext;

enum class PictureOwner : qint32 { Person = 1, Family = 2, Source = 3 };

struct ReportPicture {
    qint32 PictureMediaItem = 0; // ReportMediaItems row
    PictureOwner PictureOwnerKind = PictureOwner::Person;
    qint32 PictureOwnerIndex = 0; // ReportIndis, ReportFams or ReportSourceItems row
    // Person: its report number; family: the wife's, or the husband's without a wife;
    // source: the negated source row until CompleteSourcePictures gives its number.
    qint32 PictureOwnerNumber = 0;
    qint32 PicturePosition = 0; // from 1 in the owner's media run
    float PictureWidth = 0;     // pixels
    float PictureHeight = 0;
    bool PictureIsThumbnail = false;
    bool PictureIsPrimary = false;
    QString PictureFile;
    QString PictureCaption;
    qint32 PicturePlateKind = 1;   // 1 photograph or picture, 2 place of rest, 3 document
    qint32 PicturePlateNumber = 0; // in its media section; 0 until the plates are numbered
    std::array<qint32, 5> MediaSectionFields{}; // the media-section code's
};

struct ReportPictureList {
    std::vector<ReportPicture> rows{ReportPicture{}}; // from 1; row 0 blank
    qint32 DocumentPictureCount = 0;
    qint32 PlaceOfRestPictureCount = 0;
    // The same counts when the media sections are part of the report, else 0.
    qint32 DocumentSectionCount = 0;
    qint32 PlaceOfRestSectionCount = 0;

    qint32 ReportPictureCount() const { return qint32(rows.size()) - 1; }
    // The first row that shows the media item; null when none does.
    const ReportPicture* firstOfMedia(qint32 media) const;
    // The referrer key of a picture by its plate: "P", "B" or "D" and the plate number when
    // the report holds a document or place-of-rest picture, else "M" and the number.
    QString plateKey(const ReportPicture& picture) const;
};

// Builds the list of the run. tallies: the media totals that the citation flagging left.
void BuildReportPictures(ReportModel& model, SentenceContext& context, const CitationRun& run,
                         ReportPictureList& pictures);

// Source pictures take their source's final number.
void CompleteSourcePictures(ReportPictureList& pictures, const CitationRun& run);

} // namespace rw
