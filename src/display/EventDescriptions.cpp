/*
 * Turns the tag of an event record into the text shown for it. GridEventDesc runs Description
 * inside Trap; Description looks the tag up in the individual and then the family table through
 * EnglishOf, and translates the English text it finds. Custom events and attributes take their
 * text from the record instead, and a tag that nothing matches is shown as it is.
 */
#include "display/EventDescriptions.h"

#include "display/DisplaySupport_p.h"
#include "store/RecordStore.h"

namespace rw {

namespace {

struct TagText {
    QStringView tag;     // its length known, so that most tags differ at the first test
    const char* english; // also the key of its translation
};

// Changing the spelling of an English text here also changes the key that GuiStr is asked for, so
// the language files would have to change with it. No tag stands in both tables, so the order of
// the lookups does not affect the result.
constexpr TagText IndividualTags[] = {
    {u"ADOP", "Adoption"},
    {u"BAPM", "Baptism"},
    {u"BARM", "Bar Mitzvah"},
    {u"BASM", "Bas Mitzvah"},
    {u"BIRT", "Birth"},
    {u"BLES", "Blessing"},
    {u"BURI", "Burial"},
    {u"CAST", "Caste Name"},
    {u"CENS", "Census"},
    {u"CHR", "Christening"},
    {u"CHRA", "Christening - Adult"},
    {u"CONF", "Confirmation"},
    {u"CREM", "Cremation"},
    {u"DEAT", "Death"},
    {u"EDUC", "Education"},
    {u"EMIG", "Emigration"},
    {u"FCOM", "First Communion"},
    {u"GRAD", "Graduation"},
    {u"IMMI", "Immigration"},
    {u"IDNO", "National ID Number"},
    {u"NATI", "Nationality"},
    {u"NATU", "Naturalization"},
    {u"TITL", "Nobility Title"},
    {u"NCHI", "Number of Children"},
    {u"NMR", "Number of Marriages"},
    {u"OCCU", "Occupation"},
    {u"ORDN", "Ordination"},
    {u"PROB", "Probate"},
    {u"DSCR", "Physical Description"},
    {u"PROP", "Possessions"},
    {u"RELI", "Religious Affilliation"},
    {u"RESI", "Residence"},
    {u"RETI", "Retirement"},
    {u"SSN", "Social Security Number"},
    {u"WILL", "Will"},
    {u"BAPL", "Baptism - LDS"},
    {u"CONL", "Confirmation - LDS"},
    {u"ENDL", "Endowment - LDS"},
    {u"SLGC", "Child Sealing - LDS"},
};

constexpr TagText FamilyTags[] = {
    {u"ANUL", "Annulment"},
    {u"DIV", "Divorce"},
    {u"DIVF", "Divorce Filing"},
    {u"ENGA", "Engagement"},
    {u"MARR", "Marriage"},
    {u"MARB", "Marriage Bann"},
    {u"MARC", "Marriage Contract"},
    {u"MARL", "Marriage License"},
    {u"MARS", "Marriage Settlement"},
    {u"SLGS", "Spouse Sealing - LDS"},
};

// The match is exact and case-sensitive, and null tells the caller to try its next case. N is
// deduced from the array, so a table can grow without a count to update.
template <size_t N> const char* EnglishOf(const TagText (&table)[N], QStringView tag)
{
    for (const TagText& t : table)
        if (tag == t.tag)
            return t.english;
    return nullptr;
}

QString Description(DisplayContext& d, Row event)
{
    const EventRecord& e = d.active().EventRecords[event];
    const QStringView tag = e.Tag.view();
    if (const char* english = EnglishOf(IndividualTags, tag))
        return d.GuiStr(QString::fromLatin1(english));
    // The type is the record's own text and is not translated; the tag in brackets tells a custom
    // event from a custom attribute of the same type.
    if (tag == u"EVEN")
        return e.Rare->EventType.toString() + QStringLiteral(" (EVEN)");
    if (tag == u"ATTR")
        return e.Rare->EventType.toString() + QStringLiteral(" (ATTR)");
    if (const char* english = EnglishOf(FamilyTags, tag))
        return d.GuiStr(QString::fromLatin1(english));
    return tag.toString();
}

} // namespace

QString GridEventDesc(DisplayContext& d, Row event)
{
    // An error while reading the record is reported and gives an empty text.
    return Trap(
        d.reporter(), "RTWVGUI", "GridEventDesc", [=] { return QStringList{Arg(event)}; },
        QString(), [&] { return Description(d, event); });
}

} // namespace rw
