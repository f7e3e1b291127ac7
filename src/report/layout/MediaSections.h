// MediaSections: the media sections of a report on the printer and PDF targets: the numbered
// heading, its introductory text, the contents list of the section's plates (linked to the
// plates on PDF with links), and the plates themselves in their grid, landscape pictures paired
// when asked. A plate belongs to the section of its class; plates that are not printed belong
// to none.
#pragma once

#include "report/layout/PicturePlates.h"
#include "report/layout/SectionHeadings.h"

#include <QString>

#include <functional>
#include <vector>

namespace rw {

class PageLayout;

enum class MediaSection { Photographs = 1, PlacesOfRest = 2, Documents = 3 };

struct MediaSectionSpec {
    MediaSection section = MediaSection::Photographs;
    QString heading;           // "5. PHOTOGRAPHS": number and title, as printed
    bool contentsList = false; // "doMx"
    bool mediaOnly = false;    // no documents and no places of rest: the "Pic" section
    qint32 platesPerPage = 6;
    float numberColumnWidth = 0;
    QString noPicFile;
    SectionIntro introduction; // printed under the heading
};

// The caption of a plate (plate number, ". ", title) and what it refers to.
using PlateCaption = std::function<PlateContent(const PlateRow& plate)>;

// An entry of a section's contents list: the plate's number and its caption's text after the
// number and ". " (the whole caption when it has no number).
struct MediaContentsEntry {
    QString number;
    QString text;
};
MediaContentsEntry MediaContentsEntryOf(const QString& caption);

// Whether a plate is printed in the section.
bool InMediaSection(const PlateRow& plate, MediaSection section);

// Writes the section; returns the number of plates placed.
qint32 ReportMedia(PageLayout& layout, const std::vector<PlateRow>& plates,
                   const MediaSectionSpec& spec, const PlateCaption& caption);

} // namespace rw
