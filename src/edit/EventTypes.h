// EventTypes: the fixed lists of the event editor. The type list of an individual or a family
// (each entry an English text ending in its GEDCOM tag in brackets, then the user's own types as
// "Name (EVEN)" or "Name (ATTR)"), the tag groups that decide an event's layout, the church's
// temples and the ordinance statuses. Every entry carries its code in brackets at its end, and
// the code is always read back from the entry's text, never from its position in a list.
#pragma once

#include <QString>
#include <QStringList>

namespace rw {

class DisplayContext;
struct CustomEventTypes;

// The suffixes of the user's own types; both seven characters long.
inline constexpr QStringView CustomEventSuffix = u" (EVEN)";
inline constexpr QStringView CustomAttributeSuffix = u" (ATTR)";

// The type list of an individual (39 standard entries) or of a family (11), translated, with the
// custom types after them, in the order in which the list shows them (sorted by their texts).
QStringList IndiEventEntries(const DisplayContext& d, const CustomEventTypes& custom);
QStringList FamEventEntries(const DisplayContext& d, const CustomEventTypes& custom);

// The tag of an entry between one blank on each side (" BIRT "): its code in brackets, or the
// whole entry when it has none.
QString SpacedTagOf(const QString& entry);
// The custom type's name of an entry ending in " (EVEN)" or " (ATTR)": the entry less those
// seven characters.
QString CustomTypeName(const QString& entry);

// Which layout a tag gets; the first group that fits decides.
enum class EventGroup { Lds, Adoption, Custom, Happened, Attribute };
EventGroup GroupOf(QStringView spacedTag);
bool IsLdsTag(QStringView spacedTag);
bool InHappenedSet(QStringView spacedTag);

// A list of coded entries with one of them chosen (-1 for none).
struct CodedList {
    QStringList entries;
    int selected = -1;
};

// The temple list: an empty entry, then the 135 temples. The stored code is found as "(CODE)"
// inside an entry (letter case counts); a code no entry holds is inserted unchanged at
// position 1 and chosen.
CodedList TempleList(const DisplayContext& d, const QString& storedTemple);
// The statuses offered for one ordinance (" BAPL ", " CONL ", " ENDL ", " SLGC ", " SLGS "): an
// empty entry, then nine statuses "Description (CODE).". The stored status is found by the code
// of an entry equal to it upper-cased; one no entry holds is inserted unchanged at position 1.
CodedList StatusList(const DisplayContext& d, QStringView spacedTag, const QString& storedStatus);

} // namespace rw
