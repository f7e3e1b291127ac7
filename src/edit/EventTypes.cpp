/*
 * Builds the texts that the event editor's lists offer and reads meaning back out of them. The
 * fixed tables hold English texts with their codes; the list builders pass those texts through
 * GuiStr, add the user's types or a stored value, and return plain strings. Going the other way, a
 * chosen entry is turned into a padded tag by SpacedTagOf, and that tag drives GroupOf and the
 * choice of statuses. Nothing is kept between calls, so a list has to be built again when the
 * language, the custom types or the tag changes.
 */
#include "edit/EventTypes.h"

#include "display/DisplayContext.h"
#include "store/CodedValues.h"
#include "store/ProjectFiles.h"

#include <algorithm>

namespace rw {

namespace {

// The order here does not decide the order on screen, because IndiEventEntries sorts after
// translation. The whole text including the tag is the key given to GuiStr, so a translation has
// to keep the bracketed tag or the entry can no longer be traced to its type.
constexpr const char* IndiTypes[] = {"Adoption (ADOP)",
                                     "Baptism (BAPM)",
                                     "Baptism - LDS (BAPL)",
                                     "Bar Mitzvah (BARM)",
                                     "Bas Mitzvah (BASM)",
                                     "Birth (BIRT)",
                                     "Blessing (BLES)",
                                     "Burial (BURI)",
                                     "Caste Name (CAST)",
                                     "Census (CENS)",
                                     "Child Sealing - LDS (SLGC)",
                                     "Christening (CHR)",
                                     "Christening - Adult (CHRA)",
                                     "Confirmation (CONF)",
                                     "Confirmation - LDS (CONL)",
                                     "Cremation (CREM)",
                                     "Death (DEAT)",
                                     "Education (EDUC)",
                                     "Emigration (EMIG)",
                                     "Endowment - LDS (ENDL)",
                                     "First Communion (FCOM)",
                                     "Graduation (GRAD)",
                                     "Immigration (IMMI)",
                                     "National ID Number (IDNO)",
                                     "Nationality (NATI)",
                                     "Naturalization (NATU)",
                                     "Nobility Title (TITL)",
                                     "Number of Children (NCHI)",
                                     "Number of Marriages (NMR)",
                                     "Occupation (OCCU)",
                                     "Ordination (ORDN)",
                                     "Probate (PROB)",
                                     "Physical Description (DSCR)",
                                     "Possessions (PROP)",
                                     "Religious Affilliation (RELI)",
                                     "Residence (RESI)",
                                     "Retirement (RETI)",
                                     "Social Security Number (SSN)",
                                     "Will (WILL)"};

// CENS stands in this table and in the individual's, so a tag alone does not tell which kind of
// owner an event has.
constexpr const char* FamTypes[] = {"Annulment (ANUL)",
                                    "Census (CENS)",
                                    "Divorce (DIV)",
                                    "Divorce Filing (DIVF)",
                                    "Engagement (ENGA)",
                                    "Marriage (MARR)",
                                    "Marriage Bann (MARB)",
                                    "Marriage Contract (MARC)",
                                    "Marriage License (MARL)",
                                    "Marriage Settlement (MARS)",
                                    "Spouse Sealing - LDS (SLGS)"};

// Unlike the event types, these are shown in table order, since TempleList does not sort. A
// translation must keep the "(CODE)" part unchanged, because a stored temple is found by it. The
// two Nauvoo entries differ in their codes, NAUVO and NAUV2.
constexpr const char* Temples[] = {"Aba, Nigeria (ABA)",
                                   "Accra, Ghana (ACCRA)",
                                   "Adelaide, Australia (ADELA)",
                                   "Albuqueque, New Mexico (ALBUQ)",
                                   "Anchorage, Alaska (ANCHO)",
                                   "Apia, Samoa (APIA)",
                                   "Asuncion, Paraguay (ASUNC)",
                                   "Atlanta, Georgia (ATLAN)",
                                   "Baton Rouge, Louisiana (BROUG)",
                                   "Bern, Switzerland (SWISS)",
                                   "Billings, Montana (BILLI)",
                                   "Birmingham, Alabama (BIRMI)",
                                   "Bismarck, North Dakota (BISMA)",
                                   "Bogota, Colombia (BOGOT)",
                                   "Boise, Idaho (BOISE)",
                                   "Boston, Massachusetts (BOSTO)",
                                   "Bountiful, Utah (BOUNT)",
                                   "Brisbane, Australia (BRISB)",
                                   "Buenos Aires, Argentina (BAIRE)",
                                   "Campinas, Brazil (CAMPI)",
                                   "Caracas, Venezuela (CARAC)",
                                   "Cardston, Alberta (ALBER)",
                                   "Chicago, Illinois (CHICA)",
                                   "Ciudad Juarez, Mexico (CIUJU)",
                                   "Cochabamba, Bolivia (COCHA)",
                                   "Colonia Juarez Chihuahua, Mexico (COLJU)",
                                   "Columbia River, Washington (CRIVE)",
                                   "Columbia, South Carolina (COLSC)",
                                   "Columbus, Ohio (COLUM)",
                                   "Copenhagen, Denmark (COPEN)",
                                   "Curitiba, Brazil (CURIT)",
                                   "Dallas, Texas (DALLA)",
                                   "Denver, Colorado (DENVE)",
                                   "Detroit, Michigan (DETRO)",
                                   "Draper, Utah (DRAPE)",
                                   "Edmonton, Alberta (EDMON)",
                                   "Endowment House (EHOUS)",
                                   "Frankfurt, Germany (FRANK)",
                                   "Freiberg, Germany (FREIB)",
                                   "Fresno, California (FRESN)",
                                   "Fukuoka, Japan (FUKUO)",
                                   "Guadalajra, Mexico (GUADA)",
                                   "Guatemala City, Guatemala (GUATE)",
                                   "Guayaquil, Ecuador (GUAYA)",
                                   "Halifax, Nova Scotia (HALIF)",
                                   "Hamilton, New Zealand (NZEAL)",
                                   "Harrison, New York (HARRI)",
                                   "Helsinki, Finland (HELSI)",
                                   "Hermosillo Sonora, Mexico (HERMO)",
                                   "Hong Kong, China (HKONG)",
                                   "Houston, Texas (HOUST)",
                                   "Idaho Falls, Idaho (IFALL)",
                                   "Johannesburg, South Africa (JOHAN)",
                                   "Jordan River, Utah (JRIVE)",
                                   "Kiev, Ukraine (KIEV)",
                                   "Kona, Hawaii (KONA)",
                                   "Laie, Hawaii (HAWAI)",
                                   "Las Vegas, Nevada (LVEGA)",
                                   "Lima, Peru (LIMA)",
                                   "Logan, Utah (LOGAN)",
                                   "London, England (LONDO)",
                                   "Los Angeles, California (LANGE)",
                                   "Louisville, Kentucky (LOUIS)",
                                   "Lubbock, Texas (LUBBO)",
                                   "Madrid, Spain (MADRI)",
                                   "Manhattan, New York (MANHA)",
                                   "Manila, Philippines (MANIL)",
                                   "Manti, Utah (MANTI)",
                                   "Medford, Oregon (MEDFO)",
                                   "Melbourne, Australia (MELBO)",
                                   "Memphis, Tennessee (MEMPH)",
                                   "Merida, Mexico (MERID)",
                                   "Mesa Arizona (ARIZO)",
                                   "Mexico City, Mexico (MEXIC)",
                                   "Monterrey, Mexico (MONTE)",
                                   "Montevideo, Uruguay (MNTVD)",
                                   "Monticello, Utah (MONTI)",
                                   "Montreal, Quebec (MONTR)",
                                   "Mount Timpanogos, Utah (MTIMP)",
                                   "Nashville, Tennessee (NASHV)",
                                   "Nauvoo (NAUVO)",
                                   "Nauvoo, Illinois (NAUV2)",
                                   "Newport Beach, California (NBEAC)",
                                   "Nuku 'Alofa, Tonga (NUKUA)",
                                   "Oakland, California (OAKLA)",
                                   "Oaxaca, Mexico (OAXAC)",
                                   "Ogden, Utah (OGDEN)",
                                   "Oklahoma City, Oklahoma (OKLAH)",
                                   "Orlando, Florida (ORLAN)",
                                   "Other (OTHER)",
                                   "Palmyra, New York (PALMY)",
                                   "Panama City, Panama (PANAM)",
                                   "Papeete, Tahiti (PAPEE)",
                                   "Perth, Australia (PERTH)",
                                   "Portland, Oregon (PORTL)",
                                   "Porto Alegre, Brazil (PALEG)",
                                   "President's Office (POFFI)",
                                   "Preston, England (PREST)",
                                   "Provo, Utah (PROVO)",
                                   "Raleigh, North Carolina (RALEI)",
                                   "Recife, Brazil (RECIF)",
                                   "Redlands, California (REDLA)",
                                   "Regina, Saskatchewan (REGIN)",
                                   "Reno, Nevada (RENO)",
                                   "Rexburg, Idaho (REXBU)",
                                   "Sacramento, California (SACRA)",
                                   "Salt Lake (SLAKE)",
                                   "San Antonio,Texas (SANTO)",
                                   "San Diego, California (SDIEG)",
                                   "San Jose, Costa Rica (SJOSE)",
                                   "Santiago, Chile (SANTI)",
                                   "Santo Domingo, Dom. Rep. (SDOMI)",
                                   "Sao Paulo, Brazil (SPAUL)",
                                   "Seattle, Washington (SEATT)",
                                   "Seoul, South Korea (SEOUL)",
                                   "Snowflake, Arizona (SNOWF)",
                                   "Spokane, Washington (SPOKA)",
                                   "St. George, Utah (SGEOR)",
                                   "St. Louis, Missouri (SLOUI)",
                                   "St. Paul, Minnesota (SPMIN)",
                                   "Stockholm, Sweden (STOCK)",
                                   "Suva, Fiji (SUVA)",
                                   "Sydney, Australia (SYDNE)",
                                   "Taipei, Taiwan (TAIPE)",
                                   "Tampico, Mexico (TAMPI)",
                                   "The Hague, Netherlands (HAGUE)",
                                   "Tokyo, Japan (TOKYO)",
                                   "Toronto, Ontario (TORON)",
                                   "Tuxtla Gutierrez, Mexico (TGUTI)",
                                   "Twin Falls, Idaho (TWINF)",
                                   "Veracruz, Mexico (VERAC)",
                                   "Vernal, Utah (VERNA)",
                                   "Villahermosa, Mexico (VILLA)",
                                   "Washington, D.C. (WASHI)",
                                   "Winter Quarters, Nebraska (WINTE)"};

// One status and the ordinances it is offered for (the padded tags).
struct Status {
    // Compared with the upper-cased stored status, so a code written here in small letters would
    // not be found.
    const char* code;
    const char* description;
    // Needs a blank before and after each tag, the first and last included, because InSet looks
    // for the tag together with its blanks.
    const char16_t* offeredFor;
};

// The rows are offered in this order, less those whose set lacks the tag. For " SLGS " that gives
// CANCELED, CLEARED, COMPLETED, DNS, DNS/CAN, QUALIFIED, PRE-1970, SUBMITTED and UNCLEARED. A row
// added here lengthens the list of each ordinance it names.
constexpr Status Statuses[] = {
    {"BIC", "Born in the covenant", u" SLGC "},
    {"CHILD", "Died before eight years old", u" BAPL CONL ENDL "},
    {"CANCELED", "Canceled and considered invalid", u" SLGS "},
    {"CLEARED", "Cleared for temple ordinance", u" BAPL CONL ENDL SLGC SLGS "},
    {"COMPLETED", "Completed but the date is not known", u" BAPL CONL ENDL SLGC SLGS "},
    {"INFANT", "Died before one year old", u" BAPL CONL ENDL "},
    {"DNS", "This record is not being submitted", u" SLGC SLGS "},
    {"DNS/CAN", "This record is not being submitted", u" SLGS "},
    {"QUALIFIED", "Ordinance request qualified by authorized criteria",
     u" BAPL CONL ENDL SLGC SLGS "},
    {"PRE-1970", "Ordinance is likely completed, another ordinance was converted before 1970",
     u" BAPL CONL ENDL SLGC SLGS "},
    {"STILLBORN", "Stillborn", u" BAPL CONL ENDL SLGC "},
    {"SUBMITTED", "Ordinance was previously submitted", u" BAPL CONL ENDL SLGC SLGS "},
    {"UNCLEARED", "Data for clearing ordinance request was insufficient",
     u" BAPL CONL ENDL SLGC SLGS "}};

// The blanks at both ends let the first and the last tag match like those in the middle.
constexpr QStringView LdsSet = u" SLGS BAPL CONL ENDL SLGC ";
// ADOP is listed here too, although GroupOf gives it a group of its own. The first literal ends in
// a blank, which keeps NATU and ORDN apart when the two pieces are joined.
constexpr QStringView HappenedSet =
    u" ADOP BAPM BARM BASM BIRT BLES BURI CENS CHR CHRA CONF CREM DEAT EMIG FCOM GRAD IMMI NATU "
    u"ORDN PROB RETI WILL ANUL DIV DIVF ENGA MARR MARB MARC MARL MARS ";

// A padded tag belongs to a set when it occurs in it whole; an empty tag belongs to none.
bool InSet(QStringView spacedTag, QStringView set)
{
    // The blanks around the tag make the match exact: " CHR " is not found inside " CHRA ", while
    // a bare "CHR" would be. The size test is needed because an empty view counts as contained in
    // any string, and a single blank occurs in both sets. Letter case counts.
    return spacedTag.trimmed().size() > 0 && set.contains(spacedTag);
}

// The list control sorts its entries by their shown texts, letter case aside.
void SortEntries(QStringList& entries)
{
    // The comparison goes by character codes and not by the rules of a language, so accented
    // letters come after plain ones. The sort is stable: entries that differ in letter case alone
    // keep the order in which they were added, a standard type before a custom one.
    std::stable_sort(entries.begin(), entries.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
}

} // namespace

// Sorting comes last, over translated and custom texts together, so the user's types end up among
// the standard ones. Positions therefore change with the language and the custom types, and a
// caller should hold on to an entry's text rather than its index.
QStringList IndiEventEntries(const DisplayContext& d, const CustomEventTypes& custom)
{
    QStringList entries;
    for (const char* type : IndiTypes)
        entries << d.GuiStr(QString::fromLatin1(type));
    // The user's names are taken as typed, without translation. The suffix records whether the
    // type is an event or an attribute, which later leads GroupOf to Custom for EVEN and to
    // Attribute for ATTR.
    for (const auto& type : custom.IndiCustomEvents)
        entries << type.name +
                       (type.attribute ? CustomAttributeSuffix : CustomEventSuffix).toString();
    SortEntries(entries);
    return entries;
}

QStringList FamEventEntries(const DisplayContext& d, const CustomEventTypes& custom)
{
    QStringList entries;
    for (const char* type : FamTypes)
        entries << d.GuiStr(QString::fromLatin1(type));
    // A family's custom types are plain names with no attribute flag, so each gets the event
    // suffix.
    for (const QString& name : custom.FamCustomEvents)
        entries << name + CustomEventSuffix.toString();
    SortEntries(entries);
    return entries;
}

QString SpacedTagOf(const QString& entry)
{
    // The padding is what InSet and the comparisons in GroupOf expect. An empty entry yields
    // blanks alone, which belong to no set.
    return u' ' + ExtractGEDCode(entry) + u' ';
}

QString CustomTypeName(const QString& entry)
{
    // Cuts by length without looking at the suffix: "Hobby (EVEN)" has 12 characters and leaves
    // the first 5, "Hobby". It is meant for custom entries; "Christening (CHR)" would lose a
    // letter of its name, since its suffix is one shorter. The lower bound of 0 matters for
    // entries under seven characters, because left() with a negative count returns the whole
    // string instead of an empty one.
    return entry.left(std::max<qsizetype>(0, entry.size() - CustomEventSuffix.size()));
}

bool IsLdsTag(QStringView spacedTag)
{
    return InSet(spacedTag, LdsSet);
}

bool InHappenedSet(QStringView spacedTag)
{
    // True for " ADOP " as well, so this answer is wider than the group EventGroup::Happened.
    return InSet(spacedTag, HappenedSet);
}

// Expects the padded form made by SpacedTagOf; an unpadded "ADOP" would miss the direct
// comparisons.
EventGroup GroupOf(QStringView spacedTag)
{
    if (IsLdsTag(spacedTag))
        return EventGroup::Lds;
    // Has to come before the Happened test, whose set also holds ADOP; in the other order an
    // adoption would be laid out as an ordinary event.
    if (spacedTag == u" ADOP ")
        return EventGroup::Adoption;
    if (spacedTag == u" EVEN ")
        return EventGroup::Custom;
    if (InHappenedSet(spacedTag))
        return EventGroup::Happened;
    // Takes whatever is left: standard attributes such as " OCCU " or " RESI ", the user's " ATTR
    // " types, and also an empty or unknown tag.
    return EventGroup::Attribute;
}

CodedList TempleList(const DisplayContext& d, const QString& storedTemple)
{
    CodedList list;
    // The blank row stands for no temple and keeps position 0, so searches start at 1 and an
    // unknown code goes in after it.
    list.entries << QString();
    for (const char* temple : Temples)
        list.entries << d.GuiStr(QString::fromLatin1(temple));
    // With nothing stored, selected stays at -1; the blank row is not marked as chosen.
    if (storedTemple.isEmpty())
        return list;
    // With the brackets, a code matches as a whole and not as part of a place name or of a longer
    // code: "LOGAN" is looked for as "(LOGAN)". The first entry that holds it wins.
    const QString bracketed = u'(' + storedTemple + u')';
    for (int i = 1; i < list.entries.size(); ++i)
        if (list.entries[i].contains(bracketed)) {
            list.selected = i;
            return list;
        }
    // Keeps a stored value that the table does not know visible and chosen instead of dropping it.
    // It goes in without brackets, and the entry text then serves as its own code.
    list.entries.insert(1, storedTemple);
    list.selected = 1;
    return list;
}

CodedList StatusList(const DisplayContext& d, QStringView spacedTag, const QString& storedStatus)
{
    CodedList list;
    list.entries << QString();
    // The tag filters the table, so a tag that is no ordinance leaves just the blank row. Only the
    // description is translated; the code is appended afterwards and stays the same in every
    // language, as in "Stillborn (STILLBORN).".
    for (const Status& status : Statuses)
        if (InSet(spacedTag, QStringView(status.offeredFor)))
            list.entries << d.GuiStr(QString::fromLatin1(status.description)) +
                                QStringLiteral(" (") + QString::fromLatin1(status.code) +
                                QStringLiteral(").");
    if (storedStatus.isEmpty())
        return list;
    // Upper-casing lets a stored "stillborn" find STILLBORN. The codes are compared whole, so
    // "DNS" does not select the DNS/CAN row.
    const QString wanted = storedStatus.toUpper();
    for (int i = 1; i < list.entries.size(); ++i)
        if (ExtractGEDCode(list.entries[i]) == wanted) {
            list.selected = i;
            return list;
        }
    // Also reached when the status is known but not offered for this ordinance: "BIC" stored under
    // " SLGS " becomes row 1 as a bare "BIC". The stored spelling is inserted, not the upper-cased
    // one.
    list.entries.insert(1, storedStatus);
    list.selected = 1;
    return list;
}

} // namespace rw
