/*
 * Names an event by scanning constant tables whose rows pair a code or tag with a phrase tag and
 * an English fallback. EventCodeDesc picks the table from the code: most codes stand alone, while
 * 98 and 99 also need the event's text to find their row. Every phrase, from a table or not, goes
 * through Say, which asks the PhraseProvider and falls back to the English. Nothing is cached, so
 * a name follows whichever provider is passed in.
 */
#include "report/model/EventNames.h"

#include "core/ReportMarks.h"

#include "dates/PhraseProvider.h"

namespace rw {

namespace {

struct Phrase {
    const char16_t* tag;
    const char16_t* english;
};

// An empty translation counts as a missing one, so the result is never empty as long as the
// English text is not. Both pointers must end in a null, since their lengths are found by
// scanning.
QString Say(const Phrase& p, const PhraseProvider& phrases)
{
    const QString translated = phrases.phrase(QStringView(p.tag));
    return translated.isEmpty() ? QString::fromUtf16(p.english) : translated;
}

struct CodePhrase {
    int code;
    Phrase phrase;
};

// Code 7 has no row because its wording depends on batMitzvah; 98 and 99 have none because the
// code alone does not name them.
constexpr CodePhrase Fixed[] = {
    {1, {u"EVENT_BIRTH", u"Birth"}},
    {2, {u"EVENT_CHRISTENING", u"Christening"}},
    {3, {u"EVENT_BAPTISM", u"Baptism"}},
    {4, {u"EVENT_BLESSING", u"Blessing"}},
    {5, {u"EVENT_ADOPTION", u"Adoption"}},
    {6, {u"EVENT_BAR_MITZVAH", u"Bar Mitzvah"}},
    {8, {u"EVENT_EDUCATION", u"Education"}},
    {9, {u"EVENT_GRADUATION", u"Graduation"}},
    {10, {u"EVENT_RETIREMENT", u"Retirement"}},
    {11, {u"EVENT_OCCUPATION", u"Occupation"}},
    {12, {u"EVENT_RESIDENCE", u"Residence"}},
    {13, {u"EVENT_EMIGRATION", u"Emigration"}},
    {14, {u"EVENT_IMMIGRATION", u"Immigration"}},
    {15, {u"EVENT_NATURALIZATION", u"Naturalization"}},
    {16, {u"EVENT_DEATH", u"Death"}},
    {17, {u"EVENT_CREMATION", u"Cremation"}},
    {18, {u"EVENT_BURIAL", u"Burial"}},
    {19, {u"EVENT_NAME", u"Name"}},
    {20, {u"EVENT_CENSUS", u"Census"}},
    {50, {u"EVENT_ENGAGEMENT", u"Engagement"}},
    {51, {u"EVENT_MARRIAGE", u"Marriage"}},
    {52, {u"EVENT_DIVORCE", u"Divorce"}},
    {53, {u"EVENT_ANNULMENT", u"Annulment"}},
    {90, {u"EVENT_ASSOCIATION", u"Association"}},
};

// One row of the tables that are searched by tag rather than by code.
struct TagPhrase {
    const char16_t* tag;
    Phrase phrase;
    bool keepsMark; // the name ends in ListSep: a second record of a unique event
};

constexpr TagPhrase OtherEvents[] = {
    {u"CONF", {u"EVENT_CONF", u"Confirmation"}, false},
    {u"FCOM", {u"EVENT_FCOM", u"First Communion"}, false},
    {u"ORDN", {u"EVENT_ORDN", u"Ordination"}, false},
    {u"BAPL", {u"EVENT_BAPL", u"Baptism (LDS)"}, false},
    {u"CONL", {u"EVENT_CONL", u"Confirmation (LDS)"}, false},
    {u"ENDL", {u"EVENT_ENDL", u"Endowment (LDS)"}, false},
    {u"SLGC", {u"EVENT_SLGC", u"Sealing (LDS)"}, false},
    {u"DIVF", {u"EVENT_DIVF", u"Divorce Filing"}, false},
    {u"MARB", {u"EVENT_MARB", u"Marriage Bann"}, false},
    {u"MARC", {u"EVENT_MARC", u"Marriage Contract"}, false},
    {u"MARL", {u"EVENT_MARL", u"Marriage Licence"}, false},
    {u"MARS", {u"EVENT_MARS", u"Marriage Settlement"}, false},
    {u"SLGS", {u"EVENT_SLGS", u"Sealing to Spouse (LDS)"}, false},
};

// Searched for code 99 once the mark has been cut off the text. BIRT, DEAT and the other rows set
// to true put the mark back after the phrase, so "BIRT" plus ListSep comes out as "Birth" plus
// ListSep, while "RELI" plus ListSep gives plain "Religion".
constexpr TagPhrase Attributes[] = {
    {u"BIRT", {u"EVENT_BIRTH", u"Birth"}, true},
    {u"DEAT", {u"EVENT_DEATH", u"Death"}, true},
    {u"ENGA", {u"EVENT_ENGAGEMENT", u"Engagement"}, true},
    {u"MARR", {u"EVENT_MARRIAGE", u"Marriage"}, true},
    {u"DIV", {u"EVENT_DIVORCE", u"Divorce"}, true},
    {u"ANUL", {u"EVENT_ANNULMENT", u"Annulment"}, true},
    {u"CAST", {u"ATTR_CAST", u"Caste"}, false},
    {u"DSCR", {u"ATTR_DSCR", u"Description"}, false},
    {u"IDNO", {u"ATTR_IDNO", u"National ID Number"}, false},
    {u"NATI", {u"ATTR_NATI", u"Nationality"}, false},
    {u"PROP", {u"ATTR_PROP", u"Property"}, false},
    {u"RELI", {u"ATTR_RELI", u"Religion"}, false},
    {u"SSN", {u"ATTR_SSN", u"Social Security Number"}, false},
    {u"TITL", {u"ATTR_TITL", u"Title"}, false},
    {u"WILL", {u"EVENT_WILL", u"Will"}, false},
    {u"PROB", {u"EVENT_PROBATE", u"Probate"}, false},
    {u"NMR", {u"ATTR_MARRIAGES", u"Marriages"}, false},
    {u"EVEN", {u"EVENT_UNKNOWN", u"Unspecified Event"}, false},
};

constexpr Phrase Unknown{u"EVENT_UNKNOWN", u"Unspecified Event"};

// The match is exact and case-sensitive. A tag without a row gives an empty string, not the
// Unknown phrase.
QString FromTags(const TagPhrase* begin, const TagPhrase* end, QStringView tag,
                 const PhraseProvider& phrases)
{
    for (const TagPhrase* p = begin; p != end; ++p)
        if (tag == QStringView(p->tag))
            return Say(p->phrase, phrases) + (p->keepsMark ? QString(ListSep) : QString());
    return {};
}

} // namespace

QString EventCodeDesc(int code, QStringView text, bool batMitzvah, const PhraseProvider& phrases)
{
    if (code == 7)
        return batMitzvah ? Say({u"EVENT_BAT_MITZVAH", u"Bat Mitzvah"}, phrases)
                          : Say({u"EVENT_BAS_MITZVAH", u"Bas Mitzvah"}, phrases);
    for (const CodePhrase& c : Fixed)
        if (c.code == code)
            return Say(c.phrase, phrases);
    if (code == 98)
        return FromTags(std::begin(OtherEvents), std::end(OtherEvents), text, phrases);
    if (code != 99)
        return {};
    // Only the first mark counts: whatever follows it is dropped and plays no part in the name.
    const qsizetype sep = text.indexOf(ListSep);
    // Without a mark the text is itself the name and is returned untranslated, even if it spells a
    // tag: "RELI" alone stays "RELI". Only an empty text becomes the Unknown phrase.
    if (sep < 0)
        return text.isEmpty() ? Say(Unknown, phrases) : text.toString();
    const QStringView tag = text.left(sep);
    // NCHI is caught before the table search because its label is built from a phrase, not read
    // from a row.
    if (tag == u"NCHI")
        return ChildCountLabel(phrases);
    return FromTags(std::begin(Attributes), std::end(Attributes), tag, phrases);
}

QString ChildCountLabel(const PhraseProvider& phrases)
{
    if (phrases.dateRules().childCountNamed)
        return QStringLiteral("Lasten m\u00E4\u00E4r\u00E4");
    // Say falls back to "children", so there is a first letter to raise; the rest of the word is
    // kept as the phrase gives it.
    const QString children = Say({u"BIRTH_CHILDREN", u"children"}, phrases);
    return phrases.DataUCase(children.left(1)) + children.mid(1);
}

} // namespace rw
