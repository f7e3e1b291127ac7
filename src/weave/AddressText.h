// AddressText: the texts the address dialog makes of an address's elements. The multi-line text
// holds the address lines, the city line, the state line and the country line, the post code
// before or after the part its position names; the one-line text is the address lines (or the
// multi-line text); the place text is the city, state and country lines joined by ", ". A place
// text handed over by the opener splits into city, state, post code and country.
#pragma once

#include <QString>
#include <QStringView>

#include <functional>

namespace rw {

// Where the post code stands: before or after the city, the state or the country.
enum class PostCodePosition {
    BeforeCity,
    AfterCity,
    BeforeState,
    AfterState,
    BeforeCountry,
    AfterCountry
};

struct AddressElements {
    QString adr1, adr2, city, state, post, country;
};

// The multi-line text: the lines that are not empty joined by CR LF. A post code whose position
// names an empty part stands after the first part filled in (or alone when none is).
QString BuildMultiLine(const AddressElements& e, PostCodePosition position);
// The address lines joined by ", ", or the multi-line text when both are empty.
QString MakeAddress(const AddressElements& e, const QString& multiLine);
// The city, state and country lines that are not empty, joined by ", ".
QString MakePlace(const AddressElements& e, PostCodePosition position);

using DataUpper = std::function<QString(QStringView)>;
// The post code in one part of a place text: its length when it ends the part (one or two words),
// minus its length when it begins it, 0 when there is none (or the part has no space).
int HasPostCode(QStringView part, const DataUpper& upper);

// A place text split at its commas into city, state and country, with the post code found in
// the state, the city or the country, and the position it was found at.
struct PlaceTransfer {
    AddressElements elements;
    bool positionFound = false;
    PostCodePosition position = PostCodePosition::AfterState;
};
PlaceTransfer TransferPlace(const QString& place, const DataUpper& upper);

} // namespace rw
