/*
 * Turns raw name, place and description values into the texts the report model uses. The name
 * functions first cut or join the pieces of a value; the prefix, suffix and placeholder steps then
 * rewrite a NameParts in place. Address and place travel together as one text split by
 * AddressPlaceSep, and coded descriptions get marks in place of their labels. No function keeps
 * state between calls, and language-dependent case changes go through the PhraseProvider passed
 * in.
 */
#include "report/model/NameCleaning.h"

#include "core/ReportMarks.h"
#include "report/model/SurnamePrefixes.h"

#include "dates/PhraseProvider.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// An empty text gives false, so callers test for emptiness separately.
bool AllOf(const QString& t, QChar c)
{
    if (t.isEmpty())
        return false;
    for (QChar x : t)
        if (x != c)
            return false;
    return true;
}

// Repeats because one pass can leave new matches: ",,," becomes ",," and only then ",". The
// replacement must not contain the searched text, or the loop would not end.
QString ReplaceUntilGone(QString text, const QString& from, const QString& to)
{
    while (text.contains(from))
        text.replace(from, to);
    return text;
}

} // namespace

// Gives the part before the first slash: "John /Smith/" becomes "John", and "/Smith/" becomes an
// empty text, not "<Unknown>". The placeholders apply only to a value without slashes.
QString RemoveNameSlashes(const QString& value)
{
    const qsizetype slash = value.indexOf(u'/');
    if (slash >= 0)
        return value.left(slash).trimmed();
    if (value.toUpper() == u"LIVING")
        return QStringLiteral("Living");
    if (value.trimmed().isEmpty())
        return QStringLiteral("<Unknown>");
    return value;
}

// A value without a comma comes back untouched, its blanks included; otherwise the pieces are
// trimmed and empty ones dropped, so "John,,Paul " gives "John Paul".
QString JoinGivenNamePieces(const QString& givn)
{
    if (!givn.contains(u','))
        return givn;
    QString joined;
    joined.reserve(givn.size());
    for (QStringView piece : QStringView(givn).split(u',')) {
        piece = piece.trimmed();
        if (piece.isEmpty())
            continue;
        if (!joined.isEmpty())
            joined += u' ';
        joined += piece;
    }
    return joined;
}

// Finds bracketed groups in the raw name before its first slash and removes from given what is
// left of each. For the group (Jack "Red" Lee) the text looked for is "(Jack Lee)".
QString DropNicknameBrackets(const QString& given, QStringView nameValue)
{
    const qsizetype slash = nameValue.indexOf(u'/');
    const QStringView part = slash < 0 ? nameValue : nameValue.first(slash);
    QString out = given;
    for (qsizetype open = part.indexOf(u'('); open >= 0; open = part.indexOf(u'(', open + 1)) {
        const qsizetype close = part.indexOf(u')', open);
        if (close < 0)
            break;
        const QStringView group = part.mid(open, close - open + 1);
        // A group without quotes is no nickname here and stays in the given names.
        if (!group.contains(u'"'))
            continue;
        // The group as the import left it: each quoted text out, with one blank of those
        // around it.
        QString cut;
        bool quoted = false;
        for (const QChar c : group) {
            if (c == u'"')
                quoted = !quoted;
            else if (!quoted && !(c == u' ' && cut.endsWith(u' ')))
                cut += c;
        }
        // The group may not be in given in this form; then given stays as it is.
        const qsizetype at = out.indexOf(cut);
        if (at < 0)
            continue;
        out.remove(at, cut.size());
        out = out.simplified();
    }
    return out;
}

QString JoinSurnamePieces(const QString& surn, QString& spfx, const PhraseProvider& phrases)
{
    if (!surn.contains(u','))
        return surn;
    const QStringList pieces = surn.split(u',');
    // When what follows the first comma is just prefixes or blanks, as in "Berg, van den", the
    // comma marks a prefix put last, not several surnames, and must stay.
    const bool prefixAfter = std::all_of(pieces.begin() + 1, pieces.end(), [&](const QString& p) {
        const QString lower = phrases.DataLCase(p.trimmed());
        return lower.isEmpty() || IsNamePrefix(lower, int(lower.size()));
    });
    if (prefixAfter)
        return surn;
    // Prefixes are paired with surnames by position: "de,de la" with "Cruz,Vega" gives "de Cruz de
    // la Vega". The list is cleared so that the caller does not put it in front again; a prefix
    // without a comma is left in spfx.
    const QStringList prefixes = spfx.contains(u',') ? spfx.split(u',') : QStringList();
    if (!prefixes.isEmpty())
        spfx.clear();
    QStringList words;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i < prefixes.size() && !prefixes[i].trimmed().isEmpty())
            words << prefixes[i].trimmed();
        if (!pieces[i].trimmed().isEmpty())
            words << pieces[i].trimmed();
    }
    return words.join(u' ');
}

// Takes the text between the first and last slash. A single slash or "//" has nothing between and
// gives "<Unknown>". A bare "living" gives "Individual", which goes with the "Living" that
// RemoveNameSlashes returns for the same value.
QString ExtractLastName(const QString& value)
{
    const qsizetype first = value.indexOf(u'/');
    if (first < 0)
        return value.toUpper() == u"LIVING" ? QStringLiteral("Individual")
                                            : QStringLiteral("<Unknown>");
    const qsizetype last = value.lastIndexOf(u'/');
    if (last <= first + 1)
        return QStringLiteral("<Unknown>");
    return value.mid(first + 1, last - first - 1).trimmed();
}

// Skips the first name and takes the initials of up to three more, each with a blank before it:
// "John Paul George" gives " P G". The first word that does not start with A to Z ends the search,
// so later names are not looked at either.
QString MiddleInits(const QString& givenNames, const PhraseProvider& phrases)
{
    QString rest = givenNames.trimmed();
    QString result;
    for (int n = 0; n < 3; ++n) {
        const qsizetype space = rest.indexOf(u' ');
        if (space < 0)
            break;
        qsizetype start = space + 1;
        while (start < rest.size() && rest.at(start) == u' ')
            ++start;
        rest = rest.mid(start);
        if (rest.isEmpty())
            break;
        const QChar initial = phrases.DataUCase(rest.left(1)).at(0);
        if (initial < u'A' || initial > u'Z')
            break;
        result += u' ';
        result += initial;
    }
    return result;
}

void ApplySPFX(NameParts& name, const QString& prefixIn, bool recase, bool prefixLast,
               const PhraseProvider& phrases)
{
    QString prefix = prefixIn;
    const QString upperPrefix = phrases.DataUCase(prefix);
    // A surname that already begins with the prefix, in whatever case, is left alone. An empty
    // prefix ends here too, since every text starts with it.
    if (phrases.DataUCase(name.surname).startsWith(upperPrefix))
        return;
    if (recase)
        prefix = phrases.DataLCase(prefix);
    // With "van" and "Berg" the surname is "van Berg" either way; the index form is "Berg, van"
    // here and "van Berg" in the other branch.
    if (prefixLast) {
        // An index form with a comma already has something put last, so neither form is changed.
        if (name.indexSurname.contains(u','))
            return;
        name.indexSurname = name.indexSurname + QStringLiteral(", ") + prefix;
        name.surname = prefix + u' ' + name.surname;
    } else {
        name.surname = prefix + u' ' + name.surname;
        name.indexSurname = prefix + u' ' + name.indexSurname;
    }
}

// The stored suffix carries its own ", ", so it can be appended straight to the name. "Jr" gives
// ", Jr." and "iii" gives ", III"; an empty suffix leaves nameSuffix as it was.
void ApplyNSFX(NameParts& name, const QString& suffixIn, bool recase, bool prefixOption,
               const PhraseProvider& phrases)
{
    if (suffixIn.trimmed().isEmpty())
        return;
    QString suffix = suffixIn;
    const QString upper = suffix.toUpper();
    static const QStringList Numerals = {
        QStringLiteral("I"),  QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"),
        QStringLiteral("V"),  QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII"),
        QStringLiteral("IX"), QStringLiteral("X")};
    if (upper == u"JR" || upper == u"SR")
        suffix += u'.';
    else if (Numerals.contains(upper))
        suffix = upper;
    else if (recase)
        suffix = ReCase(suffix, 2, prefixOption, phrases);
    name.nameSuffix = QStringLiteral(", ") + suffix;
}

// Brings the ways of writing a missing name to one form. The "<UNK" test catches the "<Unknown>"
// that RemoveNameSlashes and ExtractLastName return. The surname and its index form are replaced
// together so that they cannot disagree, and a second run changes nothing.
void CheckNames(NameParts& name, const PhraseProvider& phrases)
{
    const auto unknown = [&](const QString& text) {
        const QString t = phrases.DataUCase(text.trimmed());
        return t.isEmpty() || AllOf(t, u'?') || AllOf(t, u'-') || t.startsWith(u"<UNK") ||
               t == u"UNKNOWN";
    };
    if (unknown(name.givenNames))
        name.givenNames = QStringLiteral(" Unknown");
    if (unknown(name.surname)) {
        name.surname = QStringLiteral(" Unknown");
        name.indexSurname = QStringLiteral(" Unknown");
    }
}

QString GetExtraName(const QString& npfx, const QString& givn, const QString& spfx,
                     const QString& surn, const QString& nsfx, bool upperSurname,
                     const PhraseProvider& phrases)
{
    QString given;
    for (const QString& piece : {npfx, JoinGivenNamePieces(givn)})
        if (!piece.isEmpty())
            given += piece + u' ';
    QString surname;
    for (const QString* piece : {&spfx, &surn, &nsfx})
        if (!piece->isEmpty())
            surname += *piece + u' ';
    // Each piece was added with a blank after it, so one character is cut before comparing; the
    // condition avoids cutting from an empty text. The placeholder keeps its mixed case.
    if (upperSurname && surname.chopped(surname.isEmpty() ? 0 : 1) != u"<Unknown>")
        surname = phrases.DataUCase(surname);
    QString result = given + surname;
    while (result.endsWith(u' '))
        result.chop(1);
    return result;
}

// The same test as UnuseableData on an upper-cased copy, used for texts with characters beyond
// ASCII. A placeholder added to one of the two must be added to the other.
bool UnuseableDataByUpperCase(const QString& text, const PlaceholderSwitches& s)
{
    if (!s.unknownData && !s.privateData && !s.confidentialData)
        return false;
    const QString t = text.trimmed().toUpper();
    if (s.unknownData) {
        if (t.isEmpty())
            return true;
        // The blank matters: "Unk." is a placeholder, "Unknown village" is data.
        if (!t.contains(u' ') && (t.startsWith(u"UNK") || AllOf(t, u'?') || AllOf(t, u'-')))
            return true;
    }
    if (s.privateData && t == u"PRIVATE")
        return true;
    if (s.confidentialData && t == u"CONFIDENTIAL")
        return true;
    return false;
}

bool UnuseableData(const QString& text, const PlaceholderSwitches& s)
{
    if (!s.unknownData && !s.privateData && !s.confidentialData)
        return false;
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty())
        return s.unknownData;
    // An ASCII character upper-cases to one ASCII character: a text that starts with one that
    // no placeholder starts with is none.
    const char16_t first = t.front().unicode();
    // This list holds the first characters of UNK, PRIVATE, CONFIDENTIAL and the "?" and "-" runs.
    // A new placeholder with another first letter would never be recognised unless that letter is
    // added in both cases.
    if (first < 0x80 && !QStringView(u"uUpPcC?-").contains(QChar(first)))
        return false;
    // Upper-casing other characters can change a text's length and letters; ASCII, the common
    // case, is compared without regard to case in place.
    if (!std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return UnuseableDataByUpperCase(text, s);
    const auto allOf = [&](char16_t c) {
        return std::all_of(t.begin(), t.end(), [c](QChar x) { return x == c; });
    };
    if (s.unknownData && !t.contains(u' ') &&
        (t.startsWith(u"UNK", Qt::CaseInsensitive) || allOf(u'?') || allOf(u'-')))
        return true;
    if (s.privateData && t.compare(u"PRIVATE", Qt::CaseInsensitive) == 0)
        return true;
    if (s.confidentialData && t.compare(u"CONFIDENTIAL", Qt::CaseInsensitive) == 0)
        return true;
    return false;
}

// Adds one text to the address half (kind 1) or the place half (any other kind) and returns both
// halves around the separator. The separator is in the result even when both halves are empty.
QString AddAddrPlac(int kind, const QString& current, const QString& addition, bool dropRepeats,
                    const PhraseProvider& phrases)
{
    QString a;
    QString p;
    // Halves are read only from a text with the separator; without it both start empty.
    const qsizetype sep = current.indexOf(AddressPlaceSep);
    if (sep >= 0) {
        a = current.left(sep);
        p = current.mid(sep + 1);
    }
    bool joined = false;
    if (kind == 1) {
        a = a.isEmpty() ? addition : a + QStringLiteral(", ") + addition;
    } else if (addition.startsWith(ListSep)) {
        // The leading mark is dropped and the rest follows after a blank instead of a comma. Such
        // an addition is not checked for repeats.
        const QString rest = addition.mid(1);
        p = p.isEmpty() ? rest : p + u' ' + rest;
    } else if (p.isEmpty()) {
        p = addition;
    } else {
        p = p + QStringLiteral(", ") + addition;
        joined = true;
    }
    if (joined && dropRepeats) {
        const qsizetype length = p.size();
        if (length > 4) {
            // Half the length, a half rounded to the even neighbour.
            const int half = int(std::nearbyint(double(length) / 2.0));
            // Looks for the same text on both sides of ", ". "Paris, Paris" has 12 characters, so
            // half is 6: the first 5 are "Paris", positions 5 and 6 are the comma and blank, and
            // the rest from 7 is "Paris" again.
            const QString first = p.left(half - 1);
            const QString second = p.mid(half + 1);
            if (phrases.DataUCase(first) == phrases.DataUCase(second))
                p = first;
        }
        // Commas are ignored here, so the address "Main St Paris" is dropped beside the place
        // "Main St, Paris".
        QString pc = p;
        QString ac = a;
        pc.remove(u',');
        ac.remove(u',');
        if (phrases.DataUCase(pc) == phrases.DataUCase(ac))
            a.clear();
    }
    // An address that ends in the place loses that ending, whatever dropRepeats says: "12 Main St,
    // Paris" with "Paris" becomes "12 Main St". The blanks go before the comma because they stand
    // after it.
    if (!a.isEmpty() && !p.isEmpty() && a.endsWith(p)) {
        a.chop(p.size());
        while (a.endsWith(u' '))
            a.chop(1);
        if (a.endsWith(u','))
            a.chop(1);
    }
    return a + AddressPlaceSep + p;
}

QString ScrubLineFeeds(const QString& text)
{
    QString t = text;
    // The pair goes first; replacing "\r" first would leave the "\n" of each pair behind. A "\n"
    // on its own is not touched.
    t.replace(QStringLiteral("\r\n"), QStringLiteral(", "));
    t.replace(QStringLiteral("\r"), QStringLiteral(", "));
    return t;
}

QString RemoveNewline(const QString& text)
{
    if (!text.contains(QStringLiteral("\r\n")))
        return text;
    QString t = text;
    // Two blanks for two characters, so the text keeps its length.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("  "));
    return t;
}

QString TrimTrailingPunc(const QString& text)
{
    // Every closing tag ends in '>': a text ending in none of these has nothing to trim.
    if (text.isEmpty() || !QStringView(u".,\n\r>").contains(text.back()))
        return text;
    static const QStringList Closing = {QStringLiteral("</i>"),    QStringLiteral("</b>"),
                                        QStringLiteral("</u>"),    QStringLiteral("</sub>"),
                                        QStringLiteral("</sens>"), QStringLiteral("</priv>")};
    // Closing tags are set aside so that punctuation inside them can be reached: "<i>Paris.</i>"
    // becomes "<i>Paris</i>".
    QString t = text;
    QString tags;
    bool cut = true;
    // Another round runs after each hit because tags can be nested in an order other than the
    // list's. Putting each tag in front of those already taken keeps "</b></i>" in its order.
    while (cut) {
        cut = false;
        for (const QString& tag : Closing)
            if (t.endsWith(tag)) {
                t.chop(tag.size());
                tags = tag + tags;
                cut = true;
            }
    }
    while (!t.isEmpty()) {
        const QChar last = t.back();
        if (last != u'.' && last != u',' && last != u'\n' && last != u'\r')
            break;
        t.chop(1);
    }
    return t + tags;
}

// Tidies the commas and end of a place; the result can be empty, for instance when the text held
// nothing but punctuation.
QString ScrubPlaceDesc(const QString& text)
{
    const bool endedWithStop = text.endsWith(u'.');
    QString t = TrimTrailingPunc(text);
    // A stop that belongs to an abbreviation comes back: "Washington, D.C." is trimmed to "D.C",
    // whose last word still has a stop, so one is added. "Paris." stays without.
    if (endedWithStop) {
        const qsizetype space = t.lastIndexOf(u' ');
        const QString lastWord = space < 0 ? t : t.mid(space);
        if (lastWord.contains(u'.'))
            t += u'.';
    }
    if (t.isEmpty())
        return t;
    // The order matters, as each step tidies what the one before left. "Paris,,France" becomes
    // "Paris, , France", then "Paris,, France", then "Paris, France". The last replacement removes
    // the second blank that a comma already followed by one has gained.
    t = ScrubLineFeeds(t);
    t.replace(QStringLiteral(","), QStringLiteral(", "));
    t = ReplaceUntilGone(t, QStringLiteral(" ,"), QStringLiteral(","));
    t = ReplaceUntilGone(t, QStringLiteral(",,"), QStringLiteral(","));
    t = ReplaceUntilGone(t, QStringLiteral(",  "), QStringLiteral(", "));
    while (t.startsWith(u','))
        t.remove(0, 1);
    return t.trimmed();
}

// Only a single stop goes; a text ending in two or more, such as an ellipsis, is kept whole.
QString TrimTrailingPeriod(const QString& text)
{
    if (text.endsWith(u'.') && !text.endsWith(QStringLiteral("..")))
        return text.chopped(1);
    return text;
}

namespace {

// The labels of a coded description, in its two forms, and their codes.
struct DescLabel {
    const char16_t* label; // the "Hair Color:" form, colon included
    const char16_t* tag;   // the "<DESC>" form
    const char16_t* code;
};
// One row serves both input forms, so a label and its element give the same code. Matching is
// exact, case included.
constexpr DescLabel DescLabels[] = {
    {u"Hair Color:", u"HAIR", u"HAI"},         {u"Eye Color:", u"EYES", u"EYE"},
    {u"Height:", u"HEIGHT", u"HEI"},           {u"Weight:", u"WEIGHT", u"WEI"},
    {u"Description:", u"DESCRIPTION", u"DES"}, {u"Medical:", u"MEDICAL", u"MED"},
    {u"Physical:", u"PHYSICAL", u"PHY"},
};

QString CodedLabel(const char16_t* code)
{
    return QString(DescPartMark) + QString::fromUtf16(code);
}

// "Hair Color: brown" as the code of its label and ": brown"; a part of another label as it is.
QString CodedPart(const QString& part)
{
    const qsizetype colon = part.indexOf(u':');
    if (colon < 0)
        return part;
    const QStringView label = QStringView(part).left(colon + 1);
    for (const DescLabel& known : DescLabels)
        if (label == QStringView(known.label))
            return CodedLabel(known.code) + part.mid(colon);
    return part;
}

// A tag missing from the table becomes a readable label instead: "SCARS" gives "Scars".
QString CodedTag(const QString& tag, const PhraseProvider& phrases)
{
    for (const DescLabel& known : DescLabels)
        if (tag == QStringView(known.tag))
            return CodedLabel(known.code);
    const QString lower = phrases.DataLCase(tag);
    return lower.isEmpty() ? lower : phrases.DataUCase(lower.left(1)) + lower.mid(1);
}

// Splits at semicolons, and a part that ends in its colon has no value and is left out: "Hair
// Color: brown; Eye Color:" keeps just the hair.
QString LabelledForm(const QString& value)
{
    QStringList parts;
    for (QString part : value.split(u';')) {
        part = part.trimmed();
        if (!part.isEmpty() && !part.endsWith(u':'))
            parts << CodedPart(part);
    }
    return parts.join(QStringLiteral(", "));
}

// <DESC><HAIR>brown</HAIR><EYES>blue</EYES></DESC>: each element with a value as its tag, the
// language's colon and the value.
QString ElementForm(QString value, const PhraseProvider& phrases)
{
    // The wrapper goes first, or its own closing mark would count as one more element in the split
    // below.
    value.remove(QStringLiteral("<DESC>"));
    value.remove(QStringLiteral("</DESC>"));
    if (value.contains(u'&')) {
        value.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        value.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    }
    // The example above splits into "<HAIR>brown", "HAIR><EYES>blue" and "EYES>". The last piece
    // is only the end of a closing tag, and a split yields at least one piece, so there is one to
    // remove.
    QStringList pieces = value.split(QStringLiteral("</"));
    pieces.removeLast(); // what follows the last closing mark
    QStringList parts;
    for (QString piece : pieces) {
        // "HAIR><EYES>blue": the closing tag of the element before goes.
        if (const qsizetype joint = piece.indexOf(QStringLiteral("><")); joint >= 0)
            piece = piece.mid(joint + 2);
        if (piece.startsWith(u'<'))
            piece.remove(0, 1);
        if (piece.endsWith(u'>'))
            continue; // an element without a value
        const qsizetype close = piece.indexOf(u'>');
        if (close >= 0)
            parts << CodedTag(piece.left(close), phrases) +
                         phrases.separator(LangSeparator::ColonSpace) + piece.mid(close + 1);
    }
    return parts.join(QStringLiteral(", ")).trimmed();
}

} // namespace

// The start of the value alone picks the form, so a labelled text that begins with something other
// than "Hair Color:" comes back unchanged.
QString NormDSCR(const QString& value, const PhraseProvider& phrases)
{
    if (value.startsWith(QStringLiteral("Hair Color:")))
        return LabelledForm(value);
    if (value.startsWith(QStringLiteral("<DESC>")))
        return ElementForm(value, phrases);
    return value;
}

} // namespace rw
