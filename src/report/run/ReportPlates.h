// ReportPlates: the picture plates of one report run, made from the run's picture list
// (ReportPictures.h) when the report has media sections: sorted and numbered once, before the
// citations are numbered (a picture's notes are cited under its plate), with every owner's
// picture references written into the model. The media sections (1000, 1030, 1060) print
// them through ReportMedia (report/layout/MediaSections.h) with the captions made here.
#pragma once

#include "report/layout/MediaSections.h"
#include "report/layout/PicturePlates.h"

#include <QString>

#include <vector>

namespace rw {

struct CitationContext;
class PhraseProvider;
class ReportModel;
class RunContext;
class SentenceContext;
struct ReportOptions;
struct ReportPictureList;

struct ReportPlates {
    std::vector<PlateRow> plates; // sorted: printed plates first, numbered within their class
    // The report has neither documents nor places of rest: its one media section is "Media".
    bool mediaOnly = true;

    // The number of plates that the section of a media code (1000, 1030, 1060) prints.
    qint32 membersOf(qint16 code) const;
};

// Builds, sorts and numbers the plates of the run's pictures (nothing unless the media
// sections are chosen), appends each owner's references to its PlateRefs, FamPlateRefs or
// SourcePlateRefs, and gives every picture of the list the number of the plate that shows it.
// The sort shows its progress through progress (PlateSortSettings::progress).
void NumberReportPlates(
    ReportModel& model, SentenceContext& context, ReportPictureList& pictures, ReportPlates& plates,
    RunContext* run,
    const std::function<void(const char* caption, qint64 done, qint64 total)>& progress = {});

// The section of a media code; false for a code that is no media section.
bool MediaSectionOf(qint16 code, MediaSection& section);

// What one plate prints: the picture, the numbered caption with its date and cut-out wording,
// the owners' references and the "see" references to the picture's notes and sources.
PlateContent ReportPlateContent(CitationContext& cited, const PlateRow& plate, RunContext& run);

// The date of a media item (its GEDCOM date text) phrased for the report: read as the loader
// reads event dates, other calendars included, and phrased as a sentence date.
QString FormatMediaDate(const QString& date, const ReportOptions& options,
                        const PhraseProvider& phrases, RunContext& run);

} // namespace rw
