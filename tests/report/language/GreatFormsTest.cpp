// Great-grand forms by language, with small phrase tables of each language.
#include "report/language/GreatForms.h"
#include "report/language/ReportPhrases.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

// Ordinals as relationship naming would give them, marked so the tests see which was used.
class MarkedOrdinals : public RelationshipOrdinals {
public:
    QString Nth(int number) const override { return QStringLiteral("%1º").arg(number); }
    QString CousinType(int degree) const override { return QStringLiteral("C%1").arg(degree); }
};

ReportPhrases phrasesOf(const QString& language, LanguageTables tables = {})
{
    ReportPhrases phrases;
    phrases.setTables(std::move(tables), language);
    phrases.setReportLanguage(language);
    return phrases;
}

const QString OA = QStringLiteral("{\u00AC"
                                  "o/a}");

} // namespace

TEST(GreatForms, Spanish)
{
    const ReportPhrases spanish = phrasesOf(QStringLiteral("Spanish"));
    const MarkedOrdinals ordinals;
    const struct {
        const char* word;
        int level;
        bool up;
        QString out;
    } cases[] = {
        {"Abuelo", 2, true, QStringLiteral("Bisabuelo")},
        {"Abuelo", 3, true, QStringLiteral("Tatarabuelo")},
        {"Abuelo", 4, true, QStringLiteral("Trastatarabuelo")},
        {"Nieto", 4, false, QStringLiteral("Chozn") + OA},
        {"Bisabuelo", 2, true, QStringLiteral("Bisabuelo")},
        {"Tío Abuelo", 2, true, QStringLiteral("Tío Bisabuelo")},
        // The phrase file's own case: "Tía abuela", never "Bistía abuela".
        {"Tía abuela", 2, true, QStringLiteral("Tía Bisabuela")},
        {"Tío abuelo", 3, true, QStringLiteral("Tío Tatarabuelo")},
        {"Tío Nieto", 4, false, QStringLiteral("Tío Chozn") + OA},
        {"", 2, true, QStringLiteral("Bis")},
        {"abuelo", 6, true, QStringLiteral("6º Abuelo")},
        {"Nieta", 6, false, QStringLiteral("6ª Nieta")},
        // A word for either sex takes its greats on both sides.
        {"Tío abuelo/Tía abuela", 3, true, QStringLiteral("Tío Tatarabuelo/Tía Tatarabuela")},
        {"Abuelo/Abuela", 6, true, QStringLiteral("6º Abuelo/6ª Abuela")},
        {"Sobrino/a", 2, false, QStringLiteral("Bissobrino/a")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpanishAddGreats(QString::fromUtf8(c.word), c.level, c.up, spanish, ordinals),
                  c.out)
            << c.word << " " << c.level;
}

TEST(GreatForms, CatalanAndPortuguese)
{
    const MarkedOrdinals ordinals;
    const ReportPhrases catalan = phrasesOf(QStringLiteral("Catalan"));
    EXPECT_EQ(CatalanAddGreats(QStringLiteral("Avi"), 2, catalan, ordinals),
              QStringLiteral("Besavi"));
    EXPECT_EQ(CatalanAddGreats(QStringLiteral("Besavi"), 2, catalan, ordinals),
              QStringLiteral("Rebesavi"));
    // The ancestors keep the s of "besavi"; the descendants and the uncles have none.
    EXPECT_EQ(CatalanAddGreats(QStringLiteral("Avi"), 4, catalan, ordinals),
              QStringLiteral("Quadrisavi"));
    EXPECT_EQ(CatalanAddGreats(QStringLiteral("\u00C0via"), 4, catalan, ordinals),
              QStringLiteral("Quadris\u00E0via"));
    EXPECT_EQ(CatalanAddGreats(QStringLiteral("N\u00E9t"), 4, catalan, ordinals),
              QStringLiteral("Quadrin\u00E9t"));
    EXPECT_EQ(CatalanAddGreats(QStringLiteral("Avi"), 5, catalan, ordinals),
              QStringLiteral("Avi C5"));
    EXPECT_EQ(CatalanAddGreats(QStringLiteral("Avi"), 1, catalan, ordinals), QStringLiteral("Avi"));

    const ReportPhrases portuguese = phrasesOf(QStringLiteral("Portuguese (Europe)"));
    const struct {
        const char* word;
        int level;
        const char* out;
    } cases[] = {
        {"Avô", 2, "Bisavô"},
        {"Bisavô", 3, "Trisavô"},
        {"Avó", 4, "Tetravó"},
        {"Neto", 4, "Tetraneto"},
        {"Tio-Avô", 2, "Tio-Bisavô"},
        {"Neto", 10, "Decaneto"},
        {"Avô", 11, "C11 Avô"},
        {"avô", 20, "C20 Avô"},
        {"Avô", 21, "21º Avô"},
        {"Avô", 1, "C1 Avô"},
        // "tio" joins a word by a hyphen and stands apart from a counted ancestor.
        {"Tio-avô", 10, "Tio-Decavô"},
        {"Tia-avó", 17, "Tia C17 Avó"},
        {"Tio-avô", 22, "Tio 22º Avô"},
        {"Tio-avô/Tia-avó", 3, "Tio-Trisavô/Tia-Trisavó"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortugueseAddGreats(QString::fromUtf8(c.word), c.level, portuguese, ordinals),
                  QString::fromUtf8(c.out))
            << c.word << " " << c.level;
}

TEST(GreatForms, Dutch)
{
    LanguageTables tables;
    tables.texts[Phrase::REL_GREAT_UP] = QStringLiteral("Oud");
    tables.texts[Phrase::REL_GREAT_DOWN] = QStringLiteral("Achter-");
    tables.texts[Phrase::N_TIMES_GREAT_UP] = QStringLiteral("<n>e ");
    tables.texts[Phrase::N_TIMES_GREAT_DOWN] = QStringLiteral("<n>e ");
    tables.texts[Phrase::GREAT_GREAT_LIMIT] = QStringLiteral("3");
    const ReportPhrases dutch = phrasesOf(QStringLiteral("Dutch"), tables);
    const struct {
        const char* word;
        int level;
        bool up;
        const char* out;
    } cases[] = {
        {"Grootvader", 1, true, "Grootvader"},
        {"Grootvader", 2, true, "Overgrootvader"},
        {"Grootmoeder", 3, true, "Betovergrootmoeder"},
        {"Grootvader", 4, true, "Oudvader"},
        {"Grootvader", 5, true, "Oudgrootvader"},
        {"Grootvader", 11, true, "Stambetovergrootvader"},
        {"Grootvader", 12, true, "Stamoudvader"},
        // The 32nd generation opens the "voor-" series, the 64th the "aarts-".
        {"Grootvader", 32, true, "Voorvader"},
        {"Grootvader", 40, true, "Voorstamvader"},
        {"Grootmoeder", 51, true, "Vooredelbetovergrootmoeder"},
        {"Grootvader", 64, true, "Aartsvader"},
        // A generation of the direct line takes the same words as its people.
        {"Grootouders", 2, true, "Overgrootouders"},
        {"Grootouders", 4, true, "Oudouders"},
        {"Grootouders", 32, true, "Voorouders"},
        // A level of one step adds no great, as the general forms count: the partner who is
        // the great-uncle, the grandson or the niece keeps the plain word.
        {"Oom", 1, true, "Oom"},
        {"Kleinzoon", 1, false, "Kleinzoon"},
        {"Oomzegster", 0, false, "Oomzegster"},
        // Above the limit the count phrase stands first, with its blank.
        {"Oom", 2, true, " 1e oudoom"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DutchAddGreats(QString::fromUtf8(c.word), c.level, c.up, dutch),
                  QString::fromUtf8(c.out))
            << c.word << " " << c.level;
    // Below the limit every step of great takes its own great word.
    tables.texts[Phrase::GREAT_GREAT_LIMIT] = QStringLiteral("9");
    tables.texts[Phrase::REL_GREAT_UP] = QStringLiteral("Achter");
    const ReportPhrases limited = phrasesOf(QStringLiteral("Dutch"), tables);
    EXPECT_EQ(DutchAddGreats(QStringLiteral("Kleinzoon"), 2, true, limited),
              QStringLiteral("Achterkleinzoon"));
    EXPECT_EQ(DutchAddGreats(QStringLiteral("Kleindochter"), 5, true, limited),
              QStringLiteral("Achter-achter-achter-achterkleindochter"));
    EXPECT_EQ(DutchAddGreats(QStringLiteral("Kleinzoon"), 3, false, limited),
              QStringLiteral("Achter-achterkleinzoon"));
    tables.texts[Phrase::GREAT_GREAT_LIMIT] = QStringLiteral("three");
    EXPECT_ANY_THROW(
        DutchAddGreats(QStringLiteral("Oom"), 2, true, phrasesOf(QStringLiteral("Dutch"), tables)));
}

TEST(GreatForms, Norwegian)
{
    LanguageTables tables;
    tables.texts[Phrase::ONE_N] = QStringLiteral("en");
    tables.numbers[3] = QStringLiteral("tre");
    tables.numbers[4] = QStringLiteral("fire");
    const ReportPhrases norwegian = phrasesOf(QStringLiteral("Norwegian"), tables);
    const struct {
        const char* word;
        int count;
        const char* out;
    } cases[] = {
        {"<n>x Tipp-Tipp-Bestefar", 0, "Oldefar"},
        {"<n>x Tipp-Tipp-Tipp-Bestefar", 0, "Tippoldefar"},
        // Past two "tipp"s they are counted, the one joined to "olde" too.
        {"<n>x Tipp-Bestefar", 5, "4x tippoldefar"},
        {"<n>x Tipp-Bestefar", 13, "12x tippoldefar"},
        {"<n>x Tipp-Barnebarn", 0, "Oldebarn"},
        {"<n>x Tipp-Barnebarn", 4, "3x tippoldebarn"},
        {"<n>x Tipp-Grandtante", 13, "12x tippoldetante"},
        // Either sex keeps both words, the second by its noun alone.
        {"<n>x Tipp-Grandonkel/Grandtante", 28, "27x tippoldeonkel/-tante"},
        {"<n>x Tipp-Tipp-Tipp-Grandnevø/Grandniese", 0, "Tippoldenevø/-niese"},
        {"<n>x Tipp-Grandonkel/Grandtante", 0, "Grandonkel/Grandtante"},
        {"<n>x Tipp-Onkel", 0, "Onkel"},
        {"<n>x Tipp-Onkel", 3, "3x Grand-Onkel"},
        {"Bestefar", 0, "Bestefar"},
        // A spouse's word after the relative's genitive leaves the relative's word alone.
        {"<n>x Tipp-Tipp-Tipp-Grandnevøs Hustru", 0, "Tippoldenevøs Hustru"},
        {"<n>x Tipp-Tipp-Bestefars Hustru", 0, "Oldefars Hustru"},
        {"<n>x Tipp-Bestefars Hustru", 5, "4x tippoldefars Hustru"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NorwegianAdjustGreats(QString::fromUtf8(c.word), c.count, norwegian),
                  QString::fromUtf8(c.out))
            << c.word << " " << c.count;
}

TEST(GreatForms, Italian)
{
    const QString pro = QStringLiteral("Pro-Nonn") + OA;
    // Past the Quadrisavolo the ancestors are counted on from the Nonno, in their own gender.
    const struct {
        int greats;
        bool female;
        const char* out;
    } cases[] = {
        {1, false, "Bisnonno"},    {1, true, "Bisnonna"},   {2, false, "Trisavolo"},
        {3, true, "Quadrisavola"}, {4, false, "5° Nonno"},  {4, true, "5ª Nonna"},
        {9, false, "10° Nonno"},   {76, true, "77ª Nonna"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckItalianGreats(pro, c.greats, c.female), QString::fromUtf8(c.out))
            << c.greats << " " << c.female;
    EXPECT_EQ(CheckItalianGreats(QStringLiteral("Pro-Nipote"), 1, false),
              QStringLiteral("Pronipote"));
    EXPECT_EQ(CheckItalianGreats(QStringLiteral("Zi") + OA, 0, true), QStringLiteral("Zia"));
}

TEST(GreatForms, CzechPra)
{
    const QChar mark(8);
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {QStringLiteral("praprababička"), QStringLiteral("praprababička")},
        {QStringLiteral("pra-pra-babička"), QStringLiteral("praprababička")},
        {QStringLiteral("Pra-prababička"), QStringLiteral("praprababička")},
        {QStringLiteral("Prababička"), QStringLiteral("Prababička")},
        {QStringLiteral("Strýc pra-prababičky"), QStringLiteral("strýc praprababičky")},
        {QStringLiteral("pra-prababička") + mark + QStringLiteral("PRA-pra"),
         QStringLiteral("praprababička") + mark + QStringLiteral("PRA-pra")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckCzechPra(c.in), c.out) << qPrintable(c.in);
}
