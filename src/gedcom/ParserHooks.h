// The services the reader calls that belong to the import adaptations: HTML clean-up, place
// comma form, private sources, Disgen names and TMG coordinates while lines are parsed, and the
// special-text conversions and GenoPro links after the file. Each default leaves the data as it
// is, so a reader without adaptations reads every file plainly; the adaptations override them.
#pragma once

#include "gedcom/GedcomLoad.h"
#include "store/Records.h"

#include <QString>

#include <vector>

namespace rw {

class GedcomParserHooks {
public:
    virtual ~GedcomParserHooks() = default;

    // The value with its HTML removed; keepMarkup keeps bold, italic, underline, superscript.
    virtual QString HTMLClean(const QString& value, bool /*keepMarkup*/) { return value; }
    // The place value in the standard comma form.
    virtual QString ReformatCommas(const QString& place) { return place; }
    // Turns the private source of a citation into a shared one; -1 and -2 start and end a file.
    virtual void ConvertPrivateSource(Row /*citeRow*/, Row /*sourceRow*/) {}
    // A Disgen or MinSläkt name with its call-name marks; may fill the name row's nickname.
    virtual QString ProcessDisgenName(const QString& value, Row /*nameRow*/) { return value; }
    // Coordinates that a TMG place text carries at its end, moved into the place row.
    virtual void CheckTMGLatLong(Row /*placeRow*/) {}

    // After the file: sensitive and private texts by the convention "TMG", "Legacy" or "PAF".
    virtual void ProcessSpecialTags(const QString& /*convention*/) {}
    // After the file, when a value held Legacy's font marker.
    virtual void ConvertLegacyFonts() {}
    // After the file: child and spouse links from GenoPro's link records (entries from 1).
    virtual void AddGenoProLinks(const std::vector<GenoProLink>& /*links*/) {}
};

} // namespace rw
