// FieldSeparators: the characters that join the items of a list kept inside one text field.
//
// The store keeps lists of rows, back-references and key parts in one field, and the report
// model keeps its entry lists the same way; these characters stand between the items. The GEDCOM
// reader and the project loader take every C0 control but tab, line feed and carriage return out
// of the user's own text (core/StrayControls.h), so no item of data can hold one of them.
// Constants of one value are the same character, named for the list they join.
#pragma once

#include <QChar>

namespace rw {

inline constexpr QChar ListSep{0x07};        // joins the items of a list, or the parts of one entry
inline constexpr QChar EntrySep{0x08};       // introduces each entry of a reference list
inline constexpr QChar SubListSep{0x0F};     // joins a list nested in one part of an entry
inline constexpr QChar ContactSep{0x07};     // between the six contact details of an address
inline constexpr QChar PlaceCoordsSep{0x07}; // after a place: its coordinates follow
inline constexpr QChar AddressPlaceSep{0x08}; // between the address and the place of an event

} // namespace rw
