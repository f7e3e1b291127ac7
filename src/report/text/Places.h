// The place, address, agency and contact details of an event as the phrase that follows the
// event's verb ("by the parish clerk at 12 High Street in Leeds (her parents' home);
// Telephone: 123"), and the place alone.
//
// The place-and-address value of an event is the address, AddressPlaceSep, the place, and
// optionally PlaceCoordsSep and coordinates (never shown). The contact details are six items
// joined by ContactSep: three telephone numbers, fax, internet address, e-mail. An agency may
// carry a qualifier: qualifier, AgencyQualifierSep, agency; the qualifier follows the place
// between the bracket marks still to be written (OpenBracketMark and CloseBracketMark, each
// doubled), which the sentence writers turn into brackets.
//
// The caller sets SentenceSwitches::AgencyWord and NoPlacePreposition before each call.
#pragma once

#include <QString>

namespace rw {

class PhraseProvider;
class SentenceContext;

// Which prepositions an event's place takes.
enum class PlaceKind {
    Other = 0,       // "at" an address, "in" a place
    Emigration = 1,  // "from" (EMIGRATED_FROM)
    Immigration = 2, // "to" (IMMIGRATED_TO)
    Education = 3,   // "at" an address, "in" a place
    Graduation = 4,  // "from" (PLACE_FROM; PLACE_AT in Italian)
};

// The note that asks for the contact details alone, as the residences recorded with nothing
// else are listed.
inline const QString ContactDetailsOnly = QStringLiteral("RTPS~EXTRA");

// The whole phrase: agency, address, place with its preposition, the note in brackets after
// the place, the agency's qualifier, the contact details. Empty when there is nothing to say;
// otherwise it begins with a blank. A full stop that ends the place becomes NameStopMark.
QString DescribeAddrPlac(const SentenceContext& context, PlaceKind kind, const QString& agency,
                         const QString& placeAndAddress, const QString& contactDetails,
                         const QString& note);

// The contact details as labelled items, each group after the language's semicolon separator
// ("; Telephone: 1, 2; E-mail: x"); the telephone numbers close their gaps.
QString DescribeAddressExtras(const SentenceContext& context, const QString& contactDetails);

// How much of the text the prefix (a preposition and a blank) already stands for: the prefix's
// length when the text begins with it in any letter case of the report's data, else 0.
qsizetype PrefixInText(const SentenceContext& context, const QString& prefix, const QString& text);

// The place of a place-and-address value without address or preposition (a link to its entry
// of the Index of Places when places are links); empty when it holds an address only.
QString GetPlac(const SentenceContext& context, const QString& placeAndAddress);

// The place's name (its text before any coordinates), as a link to its entry of the Index of
// Places when that index is part of the report, the output has links and the index holds the
// place.
QString HTMLPlace(const SentenceContext& context, const QString& place);
QString PlaceNameOnly(const QString& place);
// The key under which the Index of Places files a place for HTMLPlace: ", " read as ",",
// outer blanks trimmed, upper case, NameStopMark read as ".".
QString PlaceIndexKey(const QString& place, const PhraseProvider& phrases);

} // namespace rw
