// The caption of a picture plate: its base text (the picture's title, or its owner's name), the
// date, the cut-out wording, the plate number, and the "see" references to the picture's notes
// and sources. Names and titles are report text: their in-band marks pass through unchanged.
#pragma once

#include "report/layout/PicturePlates.h"

#include <QString>

namespace rw {

class ReportPhrases;
struct ReportOptions;

// What one plate's caption is made from.
struct PlateCaptionSource {
    PlateOwnerKind ownerKind = PlateOwnerKind::Person;
    qint32 plateNumber = 0;
    QString title;                  // the media item's title
    QString mediaDate;              // the media item's GEDCOM date text
    QString phrasedDate;            // that date phrased for the report
    qint16 cutoutState = 0;         // of the item: 1 it is a cut-out of the item before it
    qint16 previousCutoutState = 0; // of the item before it: -1 cropped, -2 with extractions
    QString ownerName;       // a person's full name, or a family's default caption (DefFamPicDesc)
    QString ownerPlainName;  // the same without the names' links: a cut-out's caption names
                             // its owner in plain text
    qint32 sourceNumber = 0; // a source owner's reference number
};

struct PlateCaptionWords {
    QString text;
    // The caption names the owner in place of the cut-out's title, by ownerPlainName.
    bool namesOwner = false;
};

// The plate number, ". " and the caption, without references (also the contents list's entry).
PlateCaptionWords PlateCaptionText(const PlateCaptionSource& source, const ReportOptions& options,
                                   const ReportPhrases& phrases);

// The default caption of a family picture from its partners' full names (empty for a partner
// who is absent): the husband's name, with " and " and the wife's when both are there, or the
// wife's name alone.
QString DefFamPicDesc(const QString& husbandName, const QString& wifeName,
                      const ReportPhrases& phrases);

// Two blanks, "see", ": " and the references to the picture's notes and sources (each list as
// the citation sections make it: entries ended by "." and each after the first led by EntrySep),
// joined by the language's "; ", or an empty text when the item has none in a section the
// report prints.
QString MediaSeeReferences(const QString& noteRefs, const QString& sourceRefs,
                           const ReportOptions& options, const ReportPhrases& phrases);

} // namespace rw
