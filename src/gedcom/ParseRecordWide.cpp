// Tags taken before the context dispatch wherever they stand: MAP, the lines of a place
// definition record, RIN directly below a record, and the media-area tags.
#include "core/RunContext.h"
#include "gedcom/ParserRecords_p.h"
#include "store/Coordinates.h"
#include "store/RecordStore.h"

namespace rw {

bool GedcomParser::parseRecordWideTag()
{
    const TagKey key = line_.key;
    if (key == Tk("MAP")) {
        line_.handled = parent().Key == Tk("PLAC") || place_.inDefinition;
        return true;
    }
    if (place_.inDefinition) {
        PlaceDefn& defn = load_.PlaceDefns.back();
        const bool comma = store_.context().flags().decimalComma;
        if (key == Tk("PLAC")) {
            defn.Place = line_.value.toString();
            line_.handled = true;
        } else if (key == Tk("LATI")) {
            defn.Latitude = ValidLati(line_.value, comma);
            line_.handled = !defn.Latitude.isEmpty();
        } else if (key == Tk("LONG")) {
            defn.Longitude = ValidLong(line_.value, comma);
            line_.handled = !defn.Longitude.isEmpty();
        }
        return true;
    }
    if (key == Tk("RIN")) {
        if (line_.level == 1)
            storeRecordNumber();
        return true;
    }
    if (key == Tk("_ASID") || key == Tk("_AREA") || key == Tk("_EXCL") || key == Tk("_PREF")) {
        parseMediaArea();
        return true;
    }
    return false;
}

void GedcomParser::storeRecordNumber()
{
    // A submitter has no record number of its own: its RIN stays unhandled, so that it is kept
    // as the file wrote it when unrecognised lines are kept.
    line_.handled = VisitRecord(t(), record(), [this](auto& r) {
        if constexpr (requires { r.RecordNumber; }) {
            if (line_.value != u"RIN")
                r.RecordNumber = line_.value;
            return true;
        }
        return false;
    });
}

} // namespace rw
