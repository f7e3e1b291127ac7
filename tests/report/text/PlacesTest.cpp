// Places, addresses, agencies and contact details as the phrase after an event's verb; the
// cross-references and the parents phrase, with the French elision and the German dative.
#include "TextTestSupport.h"

#include "core/ReportMarks.h"
#include "report/text/CrossRefs.h"
#include "report/text/LinkMarks.h"
#include "report/text/Places.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace rw {
namespace {

using testing::Refs;
using testing::TextFixture;

// In a place argument the address stands before Sep and the place after it. A text without Sep is
// read as a place alone.
const QString Sep(AddressPlaceSep);
// Expected in the phrase where the place's own closing period stood.
const QString Stop(NameStopMark);

QString Contacts(std::initializer_list<const char*> items)
{
    // The position of an item tells its kind: 0 and 2 are telephones, 3 is fax, 4 the web site and
    // 5 the e-mail. Empty items must therefore stay in the list to hold their position.
    QStringList list;
    for (const char* item : items)
        list.append(QString::fromUtf8(item));
    return list.join(ContactSep);
}

TEST(Places, PhrasesOfPlaceAddressAgencyAndNote)
{
    // The qualifier comes before the separator and the agency after it. In the phrase they part:
    // the agency follows "by", the qualifier goes to the end between its own marks.
    const QString qualified =
        QStringLiteral("Registrar") + AgencyQualifierSep + QStringLiteral("the parish clerk");
    struct Case {
        PlaceKind kind;
        QString agency;
        QString place;
        QString note;
        QString expected;
    };
    // An empty half leaves out its preposition, and a place that already opens with "In" doesn't
    // get a second one. Coordinates are cut off, and a period before them stays a period. A
    // qualifier without an agency writes nothing. In the expected text \x02 can stand directly
    // before Registrar because R is no hex digit; a qualifier starting with A to F would be
    // swallowed by the escape.
    const Case cases[] = {
        {PlaceKind::Other, {}, {}, {}, {}},
        {PlaceKind::Other, {}, Sep, {}, {}},
        {PlaceKind::Other, {}, Sep + QStringLiteral("Leeds"), {}, QStringLiteral(" in Leeds")},
        {PlaceKind::Other,
         {},
         QStringLiteral("12 High St") + Sep + QStringLiteral("Leeds"),
         {},
         QStringLiteral(" at 12 High St in Leeds")},
        {PlaceKind::Other,
         {},
         QStringLiteral("12 High St") + Sep,
         {},
         QStringLiteral(" at 12 High St")},
        {PlaceKind::Other, {}, Sep + QStringLiteral("In Leeds"), {}, QStringLiteral(" in Leeds")},
        {PlaceKind::Other,
         {},
         Sep + QStringLiteral("St. Ives, Cornwall, England."),
         {},
         QStringLiteral(" in St. Ives, Cornwall, England") + Stop},
        {PlaceKind::Other,
         {},
         Sep + QStringLiteral("Ives.") + PlaceCoordsSep + QStringLiteral("N50"),
         {},
         QStringLiteral(" in Ives.")},
        {PlaceKind::Other, {}, Sep, QStringLiteral("her home"), QStringLiteral(" (her home)")},
        {PlaceKind::Other,
         {},
         Sep + QStringLiteral("Leeds"),
         QStringLiteral("her home"),
         QStringLiteral(" in Leeds (her home)")},
        {PlaceKind::Other,
         QStringLiteral("the vicar"),
         Sep + QStringLiteral("Leeds"),
         {},
         QStringLiteral(" by the vicar in Leeds")},
        {PlaceKind::Other,
         qualified,
         Sep + QStringLiteral("Leeds"),
         {},
         QStringLiteral(" by the parish clerk in Leeds \x02\x02Registrar\x03\x03")},
        {PlaceKind::Other,
         QStringLiteral("Registrar") + AgencyQualifierSep,
         Sep + QStringLiteral("Leeds"),
         {},
         QStringLiteral(" in Leeds")},
        {PlaceKind::Other,
         AgencyQualifierSep + QStringLiteral("the vicar"),
         Sep,
         {},
         QStringLiteral(" by the vicar")},
        {PlaceKind::Emigration,
         {},
         Sep + QStringLiteral("Leeds"),
         {},
         QStringLiteral(" from Leeds")},
        {PlaceKind::Immigration,
         {},
         QStringLiteral("Pier 9") + Sep + QStringLiteral("New York"),
         {},
         QStringLiteral(" to Pier 9 in New York")},
        {PlaceKind::Graduation,
         {},
         Sep + QStringLiteral("Leeds"),
         {},
         QStringLiteral(" from Leeds")},
        {PlaceKind::Other, {}, QStringLiteral("Leeds"), {}, QStringLiteral(" in Leeds")},
    };
    for (const Case& c : cases) {
        TextFixture f;
        SentenceContext& context = f.context();
        // Set with a capital, yet expected as "by", since the word stands inside the sentence.
        context.sentence.AgencyWord = QStringLiteral("By");
        EXPECT_EQ(DescribeAddrPlac(context, c.kind, c.agency, c.place, QString(), c.note),
                  c.expected)
            << c.place.toStdString();
    }
}

// The parts of an address that the place repeats are written once, with the place.
TEST(Places, AnAddressThatRepeatsThePlaceIsWrittenOnce)
{
    // Address and place are compared by whole parts between commas, with case and a closing period
    // ignored. In "12 Main St, Twin Falls, id" the last two parts open the place "Twin Falls, ID,
    // USA", so just "12 Main St" is left as the address. "Paris, Texas" keeps both parts, since it
    // ends in one the place doesn't have.
    const struct {
        const char* address;
        const char* place;
        const char* expected;
    } cases[] = {
        {"Twin Falls, ID, USA", "Twin Falls, Twin Falls, ID, USA",
         " in Twin Falls, Twin Falls, ID, USA"},
        {"New York, USA", "Webster, Monroe, New York, USA", " in Webster, Monroe, New York, USA"},
        {"12 Main St, Twin Falls, id", "Twin Falls, ID, USA",
         " at 12 Main St in Twin Falls, ID, USA"},
        {"leeds.", "Leeds", " in Leeds"},
        // Parts that the place does not end the address with stay.
        {"Paris, Texas", "Paris, France", " at Paris, Texas in Paris, France"},
        {"Leeds Road, Bradford", "Leeds", " at Leeds Road, Bradford in Leeds"},
    };
    for (const auto& c : cases) {
        TextFixture f;
        // The phrase is turned into a std::string so that the comparison with the char pointer is
        // by content.
        EXPECT_EQ(DescribeAddrPlac(f.context(), PlaceKind::Other, {},
                                   QString::fromUtf8(c.address) + Sep + QString::fromUtf8(c.place),
                                   QString(), QString())
                      .toStdString(),
                  c.expected);
    }
}

TEST(Places, LanguageRulesAndNoPreposition)
{
    TextFixture f;
    f.language("Italian");
    f.phrase(Phrase::PLACE_AT, QStringLiteral("a"));
    f.phrase(Phrase::PLACE_IN, QStringLiteral("in"));
    f.phrase(Phrase::PLACE_FROM, QStringLiteral("da"));
    SentenceContext& italian = f.context();
    const QString leeds = Sep + QStringLiteral("Leeds");
    // For a graduation the Italian word depends on the address: a place alone takes the phrase for
    // "at", an address takes the one for "from" and the place after it the one for "in".
    EXPECT_EQ(DescribeAddrPlac(italian, PlaceKind::Graduation, {}, leeds, {}, {}),
              QStringLiteral(" a Leeds"));
    EXPECT_EQ(DescribeAddrPlac(italian, PlaceKind::Graduation, {},
                               QStringLiteral("Via Roma") + leeds, {}, {}),
              QStringLiteral(" da Via Roma in Leeds"));
    // The switch is read at the call, so the same context now writes address and place with just
    // blanks between them.
    italian.sentence.NoPlacePreposition = true;
    EXPECT_EQ(
        DescribeAddrPlac(italian, PlaceKind::Other, {}, QStringLiteral("Via Roma") + leeds, {}, {}),
        QStringLiteral(" Via Roma Leeds"));

    TextFixture g;
    g.language("German");
    // The expected text has this word on both sides of the place.
    g.phrase(Phrase::EMIGRATED_FROM, QStringLiteral("aus"));
    EXPECT_EQ(DescribeAddrPlac(g.context(), PlaceKind::Emigration, {}, leeds, {}, {}),
              QStringLiteral(" aus Leeds aus"));
}

TEST(Places, PrefixFoundInAnyCaseAsByCasingBoth)
{
    // Casing keeps the length, so the slow form compares the cased head of the text.
    const char16_t alphabet[] = u"iI\u0131\u0130kK\u212A a,\u00e9\u00c9\u03c3\u03a3\u00a5\u00b9";
    // The alphabet holds the dotted and dotless i and the Kelvin sign, whose case pairs can differ
    // by language or lead to another character, so the comparison is run under several locales.
    const std::uint32_t locales[] = {1033, 1055, 1045};
    std::mt19937 random(41);
    // The length is drawn below most: word(4) gives zero to three characters. The 16 in the draw
    // is the number of characters in the alphabet without its closing null and must change with
    // it.
    const auto word = [&](int most) {
        QString w;
        for (int n = int(random() % most); n > 0; --n)
            w += QChar(alphabet[random() % 16]);
        return w;
    };
    for (const std::uint32_t locale : locales) {
        TextFixture f;
        f.phrases.setSystemLocaleId(locale);
        const SentenceContext& context = f.context();
        for (int round = 0; round < 4000; ++round) {
            // The prefix can be empty; the expected length is then 0 whichever way the comparison
            // goes.
            const QString prefix = word(4);
            QString text = word(3) + word(4);
            // Random words seldom start alike, so in every third round the prefix is put in front,
            // half the time in upper case, to get real matches.
            if (round % 3 == 0)
                text = (random() % 2 == 0 ? prefix.toUpper() : prefix) + text;
            // left() returns the whole text when it is shorter than the prefix. The lengths then
            // differ, also after casing, and the expected result is 0.
            const qsizetype expected =
                f.phrases.DataLCase(text.left(prefix.size())) == f.phrases.DataLCase(prefix)
                    ? prefix.size()
                    : 0;
            // The first mismatch ends the test, as otherwise one fault could report thousands of
            // the 12000 rounds.
            ASSERT_EQ(PrefixInText(context, prefix, text), expected)
                << prefix.toStdString() << " / " << text.toStdString() << " in " << locale;
        }
    }
}

TEST(Places, ContactDetails)
{
    struct Case {
        QString contacts;
        QString note;
        QString expected;
    };
    // Two telephones share one label and are joined by a comma, while details of different kinds
    // are joined by a semicolon. The second telephone alone still gets the label.
    // ContactDetailsOnly, passed in place of a note, drops the "at" and isn't written itself.
    const Case cases[] = {
        {Contacts({"123", "", "", "", "", ""}), {}, QStringLiteral(" at Telephone: 123")},
        {Contacts({"123", "", "", "", "", ""}), ContactDetailsOnly,
         QStringLiteral(" Telephone: 123")},
        {Contacts({"", "", "789", "", "", ""}), {}, QStringLiteral(" at Telephone: 789")},
        {Contacts({"123", "", "789", "", "", ""}), {}, QStringLiteral(" at Telephone: 123, 789")},
        {Contacts({"", "", "", "555", "", "a@b.c"}),
         {},
         QStringLiteral(" at Fax: 555; E-mail: a@b.c")},
        {Contacts({"", "", "", "", "", ""}), {}, {}},
    };
    for (const Case& c : cases) {
        TextFixture f;
        EXPECT_EQ(DescribeAddrPlac(f.context(), PlaceKind::Other, {}, Sep, c.contacts, c.note),
                  c.expected)
            << c.contacts.toStdString();
    }
    TextFixture f;
    SentenceContext& context = f.context();
    // The extras are meant to follow other text, so the result opens with the separator.
    EXPECT_EQ(DescribeAddressExtras(context, Contacts({"", "", "", "555", "", ""})),
              QStringLiteral("; Fax: 555"));
    // With a place present ContactDetailsOnly doesn't suppress it; the details follow after the
    // separator.
    EXPECT_EQ(DescribeAddrPlac(context, PlaceKind::Other, {}, Sep + QStringLiteral("Leeds"),
                               Contacts({"123", "", "", "", "w.org", ""}), ContactDetailsOnly),
              QStringLiteral(" in Leeds; Telephone: 123; Web site: w.org"));
    // Fewer items than six are read as the first ones.
    EXPECT_EQ(DescribeAddressExtras(context, QStringLiteral("123")),
              QStringLiteral("; Telephone: 123"));

    // French separators carry a no-break space before the semicolon; the contacts-only forms
    // drop the whole separator.
    TextFixture fr;
    // The tables are changed in a local copy and take effect when they are set again below.
    LanguageTables tables = fr.phrases.tables();
    for (QString& separator : tables.separators)
        separator.prepend(NoBreakSpace);
    fr.phrases.setTables(tables, QStringLiteral("French"));
    fr.language("French");
    fr.phrase(Phrase::PLACE_AT, QStringLiteral("à"));
    fr.phrase(Phrase::ADDR_TELEPHONE, QStringLiteral("téléphone"));
    SentenceContext& french = fr.context();
    const QString phone = Contacts({"123", "", "", "", "", ""});
    // The colon after the label is one of the changed separators too, so it also gets the no-break
    // space.
    EXPECT_EQ(DescribeAddrPlac(french, PlaceKind::Other, {}, Sep, phone, {}),
              QStringLiteral(" à téléphone\u00A0: 123"));
    // Without the preposition the label opens the phrase and takes a capital.
    EXPECT_EQ(DescribeAddrPlac(french, PlaceKind::Other, {}, Sep, phone, ContactDetailsOnly),
              QStringLiteral(" Téléphone\u00A0: 123"));
    // The separator in front is kept whole here, no-break space included, and no ordinary blank
    // comes before it.
    EXPECT_EQ(DescribeAddressExtras(french, phone), QStringLiteral("\u00A0; téléphone\u00A0: 123"));
}

TEST(Places, PlaceLinksAndThePlaceAlone)
{
    TextFixture f;
    f.options.IncludePlaceIndex = 1;
    SentenceContext& c = f.context({false, true, true, false});
    // The key is built from a text with outer blanks and a closing period, yet the entry must be
    // found below for a place without the blank after its comma and for one that ends in the stop
    // mark. The 7 is the target the links carry.
    c.placeIndexEntries.insert(PlaceIndexKey(QStringLiteral(" St. Ives, Cornwall. "), f.phrases),
                               7);
    const QString link =
        InBandLink(PlaceLinkKind, QStringLiteral("7"), QStringLiteral("St. Ives, Cornwall") + Stop);
    // The link shows the place as it was given, "St. Ives,Cornwall", and not the spelling the
    // index was filled with; the preposition stays outside the link.
    EXPECT_EQ(DescribeAddrPlac(c, PlaceKind::Other, {}, Sep + QStringLiteral("St. Ives,Cornwall."),
                               {}, {}),
              QStringLiteral(" in ") + InBandLink(PlaceLinkKind, QStringLiteral("7"),
                                                  QStringLiteral("St. Ives,Cornwall") + Stop));
    EXPECT_EQ(HTMLPlace(c, QStringLiteral("St. Ives, Cornwall") + Stop), link);
    // A place that isn't in the index comes back as plain text.
    EXPECT_EQ(HTMLPlace(c, QStringLiteral("Leeds")), QStringLiteral("Leeds"));
    EXPECT_EQ(HTMLPlace(c, QString()), QString());

    // An address is not a place: with nothing after the separator the result is empty.
    EXPECT_EQ(GetPlac(c, QStringLiteral("12 High St") + Sep), QString());
    EXPECT_EQ(GetPlac(c, Sep + QStringLiteral("Leeds") + PlaceCoordsSep + QStringLiteral("N53")),
              QStringLiteral("Leeds"));
    EXPECT_EQ(GetPlac(c, QStringLiteral("Leeds")), QStringLiteral("Leeds"));
    // Here the closing period stays in the link's text, where DescribeAddrPlac writes the stop
    // mark.
    EXPECT_EQ(
        GetPlac(c, Sep + QStringLiteral("St. Ives, Cornwall.")),
        InBandLink(PlaceLinkKind, QStringLiteral("7"), QStringLiteral("St. Ives, Cornwall.")));

    // Plain PDF has no links.
    TextFixture plain;
    plain.options.IncludePlaceIndex = 1;
    SentenceContext& p = plain.context({false, true, false, false});
    // An entry is put in so that the missing link below doesn't come from an empty index.
    p.placeIndexEntries.insert(QStringLiteral("LEEDS"), 1);
    EXPECT_EQ(HTMLPlace(p, QStringLiteral("Leeds")), QStringLiteral("Leeds"));
}

TEST(Places, BadPlaceTexts)
{
    TextFixture f;
    SentenceContext& c = f.context();
    // The parts run from P0 to P40, and a place of that many commas must come through uncut.
    QStringList parts;
    for (int i = 0; i < 41; ++i)
        parts.append(QStringLiteral("P%1").arg(i));
    const QString commas = parts.join(QStringLiteral(", "));
    EXPECT_EQ(DescribeAddrPlac(c, PlaceKind::Other, {}, Sep + commas, {}, {}),
              QStringLiteral(" in ") + commas);
    const QString hebrew = QStringLiteral("\u05D9\u05E8\u05D5\u05E9\u05DC\u05D9\u05DD");
    EXPECT_EQ(DescribeAddrPlac(c, PlaceKind::Other, {}, Sep + hebrew, {}, {}),
              QStringLiteral(" in ") + hebrew);
    // For a kind given by this number the result is empty, without the place and without an
    // exception.
    EXPECT_EQ(DescribeAddrPlac(c, PlaceKind(9), {}, Sep + hebrew, {}, {}), QString());
}

TEST(CrossRefs, NumbersByOutput)
{
    struct Case {
        bool pdfLinks;
        qint16 showNumbers, brackets;
        const char* expected;
    };
    // In the two rows without PDF links the number is written whatever BracketRefs says. With
    // links it depends on PDFShowRefNumbers, and BracketRefs then chooses between a blank with
    // brackets and the form with a star.
    const Case cases[] = {{false, 0, 0, "[12]"},
                          {false, 0, 1, "[12]"},
                          {true, 0, 1, ""},
                          {true, 1, 1, " [12]"},
                          {true, 1, 0, "[*12]"}};
    for (const Case& k : cases) {
        TextFixture f;
        f.options.PDFShowRefNumbers = k.showNumbers;
        f.options.BracketRefs = k.brackets;
        SentenceContext& c = f.context({false, true, k.pdfLinks, false});
        EXPECT_EQ(CrossRef(c, 12), Refs(QString::fromLatin1(k.expected)));
        // Entry number 0 means that there is nothing to refer to, so not even empty brackets are
        // written.
        EXPECT_EQ(CrossRef(c, 0), QString());
    }
    TextFixture f;
    const qint32 h = f.person(QStringLiteral("John"), QStringLiteral("Smith"));
    const qint32 w = f.person(QStringLiteral("Mary"), QStringLiteral("Jones"), "F");
    const qint32 both = f.family(h, w);
    // The wife has no number during the first two checks. Of the couple just the husband's 1 is
    // left, and the family without a husband has no number to write.
    f[w].EntryNumber = 0;
    const qint32 one = f.family(h, w);
    const qint32 none = f.family(0, w);
    SentenceContext& c = f.context();
    EXPECT_EQ(CrossRefFam(c, one, true), Refs(QStringLiteral(" [1]")));
    EXPECT_EQ(CrossRefFam(c, none, true), QString());
    // The number is back before the couple is read, so both are written with a slash. The last
    // argument decides whether the blank and the brackets are added.
    f[w].EntryNumber = 2;
    EXPECT_EQ(CrossRefFam(c, both, false), QStringLiteral("1/2"));
    EXPECT_EQ(CrossRefFam(c, both, true), Refs(QStringLiteral(" [1/2]")));
}

TEST(CrossRefs, ParentsPhrase)
{
    TextFixture f;
    // Entry numbers follow the order in which the persons are made, so the father is 2 and the
    // mother 3 in the phrases below.
    const qint32 child = f.person(QStringLiteral("Tom"), QStringLiteral("Smith"));
    const qint32 father = f.person(QStringLiteral("John"), QStringLiteral("Smith"));
    const qint32 mother = f.person(QStringLiteral("Mary"), QStringLiteral("Jones"), "F");
    const qint32 adopted = f.person(QStringLiteral("Ann"), QStringLiteral("Smith"), "F");
    const qint32 orphan = f.person(QStringLiteral("Ned"), QStringLiteral("Smith"));
    const qint32 home = f.family(father, mother);
    f.child(home, child);
    // The first family link of this child is not one of birth, and that alone decides: the phrase
    // stays empty.
    f.child(home, adopted, 0);
    f.child(f.family(father, mother), adopted); // a later birth link is not read
    SentenceContext& c = f.context();
    EXPECT_EQ(ToParents(c, child),
              Refs(QStringLiteral(" was born to John Smith[2] and Mary Jones[3]")));
    EXPECT_EQ(ToParents(c, adopted), QString());
    EXPECT_EQ(ToParents(c, orphan), QString());
    // A withheld parent is left out together with the "and", and with both withheld the whole
    // phrase goes. The context sees these changes without being made again.
    f[father].Withheld = -1;
    EXPECT_EQ(ToParents(c, child), Refs(QStringLiteral(" was born to Mary Jones[3]")));
    f[mother].Withheld = -1;
    EXPECT_EQ(ToParents(c, child), QString());
    // The mother is still withheld here, so this checks the father alone.
    f[father].Withheld = 0;
    EXPECT_EQ(ToParents(c, child), Refs(QStringLiteral(" was born to John Smith[2]")));
}

TEST(CrossRefs, FrenchElisionAndGermanDative)
{
    TextFixture f;
    f.language("French");
    f.phrase(Phrase::BORN_AS_MALE_TO, QStringLiteral("est né de"));
    f.phrase(Phrase::BORN_TO_AND, QStringLiteral("et"));
    const qint32 child = f.person(QStringLiteral("Luc"), QStringLiteral("Martin"));
    const qint32 father = f.person(QStringLiteral("Émile"), QStringLiteral("Martin"));
    const qint32 mother = f.person(QStringLiteral("Anne"), QStringLiteral("Roux"), "F");
    f.child(f.family(father, mother), child);
    SentenceContext& c = f.context({false, true, true, false});
    // Set to a value that can be recognised, because the last check on this context wants it
    // unchanged after the calls.
    c.names.PDFNameLinks = 2;
    // Without reference numbers the names are followed directly by the rest of the phrase.
    f.options.PDFShowRefNumbers = 0;
    // Both names open with a vowel: "de" elides before the father; the mark before the mother,
    // after "et", goes. Both stay links.
    EXPECT_EQ(ToParents(c, child),
              QStringLiteral(" est né d'") + InBandLink(PersonLinkKind, u"2", u"Émile Martin") +
                  QStringLiteral(" et ") + InBandLink(PersonLinkKind, u"3", u"Anne Roux"));
    // The mark serves to find the vowel while the phrase is built and must not reach the finished
    // text.
    EXPECT_FALSE(ToParents(c, child).contains(VowelNameMark));
    EXPECT_EQ(c.names.PDFNameLinks, 2);

    TextFixture g;
    g.language("German");
    g.phrase(Phrase::BORN_AS_MALE_TO, QStringLiteral("wurde geboren als Sohn von"));
    g.phrase(Phrase::BORN_TO_AND, QStringLiteral("und"));
    const qint32 kind = g.person(QStringLiteral("Karl"), QStringLiteral("Bauer"));
    // Herr stands twice in the father's name and once in the mother's to show how narrow the
    // change is: after "von" the father's opening word becomes Herrn, while his second Herr and
    // the mother's stay.
    const qint32 vater = g.person(QStringLiteral("Herr Otto Herr"), QStringLiteral("Bauer"));
    const qint32 mutter = g.person(QStringLiteral("Herr Anna"), QStringLiteral("Bauer"), "F");
    g.child(g.family(vater, mutter), kind);
    EXPECT_EQ(ToParents(g.context(), kind),
              Refs(QStringLiteral(" wurde geboren als Sohn von Herrn Otto Herr Bauer[2] und "
                                  "Herr Anna Bauer[3]")));
    // A second context on the same persons, now with links. The dative form must also appear
    // inside the link's text, and the reference numbers stay outside the links.
    SentenceContext& linked = g.context({true, false, false, false});
    EXPECT_EQ(ToParents(linked, kind),
              QStringLiteral(" wurde geboren als Sohn von ") +
                  InBandLink(PersonLinkKind, u"2", u"Herrn Otto Herr Bauer") +
                  Refs(QStringLiteral("[2] und ")) +
                  InBandLink(PersonLinkKind, u"3", u"Herr Anna Bauer") +
                  Refs(QStringLiteral("[3]")));
}

} // namespace
} // namespace rw
