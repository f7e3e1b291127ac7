#include "report/text/Places.h"

#include "core/FieldParts.h"
#include "core/ReportMarks.h"
#include "report/language/Euphony.h"
#include "report/language/RelativeGrammar.h"
#include "report/options/ReportOptions.h"
#include "report/text/LinkMarks.h"
#include "report/text/SentenceContext.h"
#include "report/text/TextRoutines.h"

#include <QStringList>

#include <utility>

namespace rw {

namespace {

struct Prepositions {
    Phrase::Tag beforeAddress;
    Phrase::Tag beforePlaceAlone;
};

Prepositions PrepositionsOf(const SentenceContext& context, PlaceKind kind)
{
    switch (kind) {
    case PlaceKind::Emigration:
        return {Phrase::EMIGRATED_FROM, Phrase::EMIGRATED_FROM};
    case PlaceKind::Immigration:
        return {Phrase::IMMIGRATED_TO, Phrase::IMMIGRATED_TO};
    case PlaceKind::Graduation:
        if (context.phrases().rules().graduatesInPlace())
            return {Phrase::PLACE_AT, Phrase::PLACE_IN};
        return {Phrase::PLACE_FROM, context.phrases().rules().is(Grammar::Italian)
                                        ? Phrase::PLACE_AT
                                        : Phrase::PLACE_FROM};
    case PlaceKind::Other:
    case PlaceKind::Education:
        break;
    }
    return {Phrase::PLACE_AT, Phrase::PLACE_IN};
}

// The contact details without the separator that opens them.
QString WithoutLeadingSeparator(const SentenceContext& context, const QString& contacts)
{
    const QString separator = context.phrases().separator(LangSeparator::SemicolonSpace);
    return contacts.startsWith(separator) ? contacts.mid(separator.size()) : contacts;
}

// True when no lower-casing can make the two texts equal, as seen without casing them. Casing
// keeps the length; in every locale it leaves an ASCII character that is no letter as it is and
// keeps two ASCII letters apart that differ other than in case. Where the texts differ only
// otherwise (in letter case, or in a character beyond ASCII), the casing must decide.
bool ApartInAnyCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return true;
    const auto letter = [](char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; };
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x == y || x >= 0x80 || y >= 0x80)
            continue;
        if (!letter(x) || !letter(y) || (x | 0x20) != (y | 0x20))
            return true;
    }
    return false;
}

bool NoPlaceText(const QString& placeText)
{
    return placeText.isEmpty() || (placeText.size() == 1 && placeText[0] == AddressPlaceSep);
}

// A blank, then the phrase and a blank before the text, unless the text begins with them
// already in any letter case (then the phrase's own case stands); the text alone under
// NoPlacePreposition.
QString WithPreposition(const SentenceContext& context, Phrase::Tag phrase, const QString& text)
{
    if (context.sentence.NoPlacePreposition)
        return u' ' + text;
    const QString prefix = context.phrase(phrase) + u' ';
    const QStringView rest = QStringView(text).mid(PrefixInText(context, prefix, text));
    return u' ' + WordBefore(context.phrases(), phrase, rest) + u' ' + rest;
}

} // namespace

QString PlaceNameOnly(const QString& place)
{
    const qsizetype coordinates = place.indexOf(PlaceCoordsSep);
    return coordinates < 0 ? place : place.left(coordinates);
}

QString PlaceIndexKey(const QString& place, const PhraseProvider& phrases)
{
    QString key = PlaceNameOnly(place);
    ReplaceEvery(key, QStringLiteral(", "), QStringLiteral(","));
    key.replace(NameStopMark, u'.');
    return phrases.DataUCase(key.trimmed());
}

QString HTMLPlace(const SentenceContext& context, const QString& place)
{
    const QString name = PlaceNameOnly(place);
    if (name.isEmpty() || context.options().IncludePlaceIndex != 1 ||
        context.placeIndexEntries.isEmpty())
        return name;
    const ReportOutputKind& out = context.output();
    if (!out.OutputToHTML && !out.PDFHyperlinks)
        return name;
    const auto entry = context.placeIndexEntries.constFind(PlaceIndexKey(name, context.phrases()));
    if (entry == context.placeIndexEntries.constEnd())
        return name;
    return InBandLink(PlaceLinkKind, QString::number(entry.value()), name);
}

qsizetype PrefixInText(const SentenceContext& context, const QString& prefix, const QString& text)
{
    const PhraseProvider& phrases = context.phrases();
    const QStringView head = QStringView(text).left(prefix.size());
    if (!ApartInAnyCase(head, prefix) &&
        phrases.DataLCase(head.toString()) == phrases.DataLCase(prefix))
        return prefix.size();
    return 0;
}

QString DescribeAddressExtras(const SentenceContext& context, const QString& contactDetails)
{
    QStringList items = contactDetails.split(ContactSep);
    while (items.size() < 6)
        items.append(QString());
    if (items[1].isEmpty() && !items[2].isEmpty())
        items[1] = std::exchange(items[2], QString());
    if (items[0].isEmpty() && !items[1].isEmpty())
        items[0] = std::exchange(items[1], QString());

    const QString separator = context.phrases().separator(LangSeparator::SemicolonSpace);
    // The label's colon as the language sets it off: French "Téléphone : ...".
    const QString colon = context.phrases().separator(LangSeparator::ColonSpace);
    const auto labelled = [&](Phrase::Tag label, const QString& item) -> QString {
        return separator + context.phrase(label) + colon + item;
    };
    QString out;
    for (int i = 0; i < 6; ++i) {
        const QString& item = items[i];
        if (item.isEmpty())
            continue;
        switch (i) {
        case 0:
            out += labelled(Phrase::ADDR_TELEPHONE, item);
            break;
        case 1:
        case 2:
            out += QStringLiteral(", ") + item;
            break;
        case 3:
            out += labelled(Phrase::ADDR_FAX, item);
            break;
        case 4:
            out += labelled(Phrase::ADDR_INTERNET, item);
            break;
        default:
            out += labelled(Phrase::ADDR_EMAIL, item);
            break;
        }
    }
    return out;
}

namespace {

// One part of a place or address as compared: no blanks around it, no final full stop, no case.
QString ComparedPart(QStringView part)
{
    part = part.trimmed();
    while (part.endsWith(u'.'))
        part.chop(1);
    return part.trimmed().toString().toCaseFolded();
}

// The address without the last parts that the place says already: "12 Main St, Twin Falls, ID"
// before the place "Twin Falls, ID, USA" keeps "12 Main St"; an address that only repeats the
// place is left out.
QString WithoutPlaceParts(const QString& address, QStringView place)
{
    QStringList placeParts;
    for (const QStringView part : FieldParts(place, u','))
        placeParts.append(ComparedPart(part));
    QStringList parts = address.split(u',');
    const qsizetype count = parts.size();
    while (!parts.isEmpty() && placeParts.contains(ComparedPart(parts.back())))
        parts.removeLast();
    return parts.size() == count ? address : parts.join(u',').trimmed();
}

} // namespace

QString DescribeAddrPlac(const SentenceContext& context, PlaceKind kind, const QString& agency,
                         const QString& placeAndAddress, const QString& contactDetails,
                         const QString& noteIn)
{
    const QString placeText = PlaceNameOnly(placeAndAddress);
    QString full = placeAndAddress;
    if (full.endsWith(u'.'))
        full.back() = NameStopMark;
    const QString contacts =
        contactDetails.isEmpty() ? QString() : DescribeAddressExtras(context, contactDetails);

    const bool contactsOnly = noteIn == ContactDetailsOnly;
    if (NoPlaceText(placeText) && agency.isEmpty() && (noteIn.isEmpty() || contactsOnly)) {
        if (contacts.isEmpty())
            return {};
        const QString items = WithoutLeadingSeparator(context, contacts);
        if (contactsOnly)
            return u' ' + UpperCaseFirst(items, context.phrases());
        return u' ' + context.phrase(Phrase::PLACE_AT) + u' ' + items;
    }
    // The token asks for a form of its own; anywhere else it is no note to print.
    const QString note = contactsOnly ? QString() : noteIn;

    QString address, placeLink;
    // A value without the separator is read as a place alone.
    const qsizetype sep = placeText.indexOf(AddressPlaceSep);
    if (!NoPlaceText(placeText)) {
        address = placeText.left(qMax<qsizetype>(sep, 0));
        if (sep + 1 < placeText.size()) {
            placeLink = HTMLPlace(context, full.mid(sep + 1));
            if (!address.isEmpty())
                address = WithoutPlaceParts(address, QStringView(placeText).mid(sep + 1));
        }
    }
    bool noteAlone = false;
    if (!note.isEmpty()) {
        noteAlone = placeLink.isEmpty();
        placeLink += QStringLiteral(" (") + note + u')';
    }

    QString phrase;
    const bool known = kind >= PlaceKind::Other && kind <= PlaceKind::Graduation;
    if (known && (!note.isEmpty() || !NoPlaceText(placeText))) {
        const Prepositions preps = PrepositionsOf(context, kind);
        if (!address.isEmpty()) {
            phrase = WithPreposition(context, preps.beforeAddress, address);
            if (!placeLink.isEmpty() && !noteAlone)
                phrase += WithPreposition(context, Phrase::PLACE_IN, placeLink);
        } else if (!noteAlone) {
            phrase = WithPreposition(context, preps.beforePlaceAlone, placeLink);
        }
        if (kind == PlaceKind::Emigration &&
            context.phrases().rules().emigrationParticleAfterPlace())
            phrase += u' ' + context.phrase(Phrase::EMIGRATED_FROM);
        if (noteAlone)
            phrase += placeLink;
    }

    if (!agency.isEmpty()) {
        const QString word = context.phrases().RTPSLCase(context.sentence.AgencyWord);
        const qsizetype q = agency.indexOf(AgencyQualifierSep);
        if (q < 0) {
            phrase = u' ' + AgencyWithWord(context.phrases(), word, agency) + phrase;
        } else if (q + 1 < agency.size()) {
            QString withAgency =
                u' ' + AgencyWithWord(context.phrases(), word, agency.mid(q + 1)) + phrase;
            if (q > 0)
                withAgency += u' ' + QString(2, OpenBracketMark) + agency.left(q) +
                              QString(2, CloseBracketMark);
            phrase = withAgency;
        }
    }
    phrase += contacts;
    return phrase;
}

QString GetPlac(const SentenceContext& context, const QString& placeAndAddress)
{
    if (placeAndAddress.isEmpty())
        return {};
    const qsizetype sep = placeAndAddress.indexOf(AddressPlaceSep);
    if (sep == placeAndAddress.size() - 1)
        return {};
    return HTMLPlace(context, placeAndAddress.mid(sep + 1));
}

} // namespace rw
