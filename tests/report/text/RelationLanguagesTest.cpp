// Relationship names in the languages whose grammar the phrases alone cannot carry: the
// Swedish, Finnish and Danish words, Italian cousins of a parent, Dutch nephew words, Czech
// possessive names; each with a small phrase fixture of the words its rules read.
#include "RelationTestSupport.h"
#include "ShippedLanguage.h"

#include "core/ReportMarks.h"
#include "report/language/GenderAlternatives.h"
#include "report/text/PartnerRelation.h"
#include "report/text/Possessives.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using P = Phrase::Tag;
using testing::FamilyBuilder;
using testing::Fixture;
using testing::RelationRun;
using testing::S;

// A run without persons of its own, for bare paths.
struct PathNamer {
    FamilyBuilder family;
    RelationRun run;
    explicit PathNamer(ReportPhrases phrases, ReportOptions options = {})
        : run(family, std::move(phrases), options)
    {
        family.person("M");
        run.analyse(1);
    }
    std::string operator()(const char* path, bool female = false, bool half = false)
    {
        return S(run.names->DescribePath(QString::fromLatin1(path), female, half));
    }
};

ReportPhrases Nordic(const char* language, const char* father, const char* mother, const char* son,
                     const char* daughter)
{
    return Fixture(QString::fromLatin1(language), {{P::REL_FATHER, father},
                                                   {P::REL_MOTHER, mother},
                                                   {P::REL_SON, son},
                                                   {P::REL_DAUGHTER, daughter},
                                                   {P::REL_BROTHER, "Bror"},
                                                   {P::REL_HALF_BROTHER, "Halvbror"},
                                                   {P::GREAT_GREAT_LIMIT, "3"},
                                                   {P::LOWERCASE_RELATION, "N"}});
}

TEST(RelationLanguages, SwedishFinnishAndDanishWordsOfPaths)
{
    PathNamer swedish(Nordic("Swedish", "far", "mor", "son", "dotter"));
    EXPECT_EQ(swedish("AA"), "Farfar");
    EXPECT_EQ(swedish("BA"), "Morfar");
    EXPECT_EQ(swedish("AAT"), "Farbror");
    EXPECT_EQ(swedish("AATT"), "Kusin");
    EXPECT_EQ(swedish("AT"), "Bror");
    EXPECT_EQ(swedish("AT", false, true), "Halvbror");
    EXPECT_EQ(S(swedish.run.names->DescribeRelPath(QStringLiteral("ABT"), QString())),
              "Fars mors son.");

    PathNamer finnish(Nordic("Finnish", "isä", "äiti", "poika", "tytär"));
    EXPECT_EQ(finnish("AA"), "Isänisä");
    EXPECT_EQ(finnish("BAT"), "Eno");
    EXPECT_EQ(finnish("AATT"), "Serkku");

    PathNamer danish(Nordic("Danish", "far", "mor", "søn", "datter"));
    EXPECT_EQ(danish("AAA"), "Oldefar");
    EXPECT_EQ(danish("AATV"), "Kusine");
    EXPECT_EQ(danish("ATT"), "Nevø");
}

// Danish and Norwegian name the brother or sister of an ancestor past the grandparents as the
// ancestor is named: "oldeonkel" beside "oldefar", with the shipped words. A Danish count is
// of every "tip" ("4x tipoldefar" is tip four times before "oldefar"); Norwegian joins its
// last "tipp" to "olde" as its dictionary does.
TEST(RelationLanguages, DanishAndNorwegianGreatUnclesFollowTheirAncestors)
{
    PathNamer danish(testing::ShippedLanguage(QStringLiteral("Danish")));
    EXPECT_EQ(danish("AAAT"), "Grandonkel");
    EXPECT_EQ(danish("AAAAT"), "Oldeonkel");
    EXPECT_EQ(danish("AAAAAV", true), "Tipoldetante");
    EXPECT_EQ(danish("AAAAAA"), "Tip-tip-tipoldefar");
    EXPECT_EQ(danish("AAAAAAA"), "4x tipoldefar");
    EXPECT_EQ(danish("AAAAAAAAT"), "4x tipoldeonkel"); // his brother
    EXPECT_EQ(danish("AAAAAAAAAAAAAAAB", true), "13x tipoldemor");
    PathNamer norwegian(testing::ShippedLanguage(QStringLiteral("Norwegian")));
    EXPECT_EQ(norwegian("AAAT"), "Grandonkel");
    EXPECT_EQ(norwegian("AAAAT"), "Oldeonkel");
    EXPECT_EQ(norwegian("AAAAAV", true), "Tippoldetante");
    EXPECT_EQ(norwegian("AAAAA"), "Tipp-Tippoldefar");
    EXPECT_EQ(norwegian("AAAAAAA"), "4x tippoldefar");
    EXPECT_EQ(norwegian("AAAAAAAAT"), "4x tippoldeonkel");
    // A sibling's descendants mirror them: "oldenevø" beside "oldebarn", never "grand-grand".
    EXPECT_EQ(norwegian("ATTT"), "Grandnevø");
    EXPECT_EQ(norwegian("ATTTT"), "Oldenevø");
    EXPECT_EQ(norwegian("ATTTTV", true), "Tippoldeniese");
    EXPECT_EQ(norwegian("ATTTTTTTT"), "4x tippoldenevø");
}

// A relative of another generation than the cousin the path runs through is named through that
// cousin, whose sex the path tells; the spouse of such a relative is named by the relative's
// words and the spouse word.
TEST(RelationLanguages, NorwegianAndDutchNameARemovedCousinThroughTheCousin)
{
    // The words as the narrative's small letters show them.
    auto lower = [](const std::string& words) {
        return QString::fromStdString(words).toLower().toStdString();
    };
    PathNamer norwegian(testing::ShippedLanguage(QStringLiteral("Norwegian")));
    EXPECT_EQ(lower(norwegian("AATTVT")), "fetters barnebarn");
    EXPECT_EQ(lower(norwegian("AATTVTO", true)), "fetters barnebarns hustru");
    EXPECT_EQ(lower(norwegian("AATVTT")), "kusines barnebarn");
    EXPECT_EQ(lower(norwegian("AATVTTO", true)), "kusines barnebarns hustru");
    EXPECT_EQ(lower(norwegian("BAATT")), "mors fetter");
    PathNamer dutch(testing::ShippedLanguage(QStringLiteral("Dutch")));
    EXPECT_EQ(lower(dutch("AATTVT")), "kleinzoon van de neef");
    EXPECT_EQ(lower(dutch("AATTVTO", true)), "echtgenote van de kleinzoon van de neef");
    EXPECT_EQ(lower(dutch("AATVTTO", true)), "echtgenote van de kleinzoon van de nicht");
    EXPECT_EQ(lower(dutch("BAATT")), "neef van de moeder");
}

// Spanish and Portuguese name a relative of another generation than the cousin by the degree of
// the uncle or the nephew, however far the cousin: the parent's first cousin is the "tío
// segundo", the second cousin's grandchild the "sobrino nieto tercero".
TEST(RelationLanguages, IberianRemovedCousinsAreUnclesAndNephewsOfADegree)
{
    PathNamer spanish(testing::ShippedLanguage(QStringLiteral("Spanish")));
    EXPECT_EQ(spanish("AAATT"), "Tío Segundo");
    EXPECT_EQ(spanish("AAAATTT"), "Tío Tercero");
    EXPECT_EQ(spanish("AAAAATTTV", true), "Tía Cuarta");
    EXPECT_EQ(spanish("AAAAATTV", true), "Tía abuela Tercera");
    EXPECT_EQ(spanish("AATTTT"), "Sobrino nieto Segundo");
    EXPECT_EQ(spanish("AAATTTTT"), "Sobrino nieto Tercero");
    PathNamer portuguese(testing::ShippedLanguage(QStringLiteral("Portuguese (Europe)")));
    EXPECT_EQ(portuguese("AAAATTT"), "Tio em Terceiro grau");
    EXPECT_EQ(portuguese("AAATTTTT"), "Sobrinho-neto em Terceiro grau");
}

// A cousin removed by generations is the uncle or nephew of a degree: the great-uncle's word
// holds two generations, and each generation further up or down takes one great more, counted
// past the language's limit. Spanish, Portuguese and Dutch count with words of their own.
TEST(RelationLanguages, RemovedCousinsTakeOneGreatForEachGenerationPastTheGreatUncle)
{
    const struct {
        const char* language;
        int degree, removals;
        const char* up;
        const char* down;
    } cases[] = {
        {"German", 1, 1, "Onkel 2. Grades", "Neffe 2. Grades"},
        {"German", 1, 2, "Großonkel 2. Grades", "Großneffe 2. Grades"},
        {"German", 1, 3, "Urgroßonkel 2. Grades", "Urgroßneffe 2. Grades"},
        {"German", 1, 4, "Ururgroßonkel 2. Grades", "Ururgroßneffe 2. Grades"},
        {"German", 1, 5, "3-facher Urgroßonkel 2. Grades", "3-facher Urgroßneffe 2. Grades"},
        {"German", 1, 6, "4-facher Urgroßonkel 2. Grades", "4-facher Urgroßneffe 2. Grades"},
        {"German", 3, 3, "Urgroßonkel 4. Grades", "Urgroßneffe 4. Grades"},
        {"German", 3, 4, "Ururgroßonkel 4. Grades", "Ururgroßneffe 4. Grades"},
        {"Catalan", 1, 2, "Besoncle germà", "Besnebot germà"},
        {"Catalan", 1, 3, "Rebesoncle germà", "Rebesnebot germà"},
        {"Catalan", 1, 4, "Quadrioncle germà", "Quadrinebot germà"},
        {"Catalan", 1, 5, "Oncle Cinquè germà", "Nebot Cinquè germà"},
        {"Catalan", 1, 6, "Oncle Sisè germà", "Nebot Sisè germà"},
        {"Spanish", 1, 3, "Tío Bisabuelo Segundo", "Sobrino Bisnieto Segundo"},
        {"Spanish", 1, 6, "Tío 5.º Abuelo Segundo", "Sobrino 5.º Nieto Segundo"},
        {"Portuguese (Europe)", 1, 3, "Tio-Bisavô em Segundo grau",
         "Sobrinho-Bisneto em Segundo grau"},
        {"Portuguese (Europe)", 3, 6, "Tio-Pentavô em Quarto grau",
         "Sobrinho-Pentaneto em Quarto grau"},
        {"Dutch", 1, 3, "NEEF VAN DE OVERGROOTVADER", "ACHTERKLEINZOON VAN DE NEEF"},
        {"Dutch", 3, 6, "ACHTER-ACHTERNEEF VAN DE OUDGROOTVADER",
         "ACHTER-ACHTER-ACHTER-ACHTERKLEINZOON VAN DE ACHTER-ACHTERNEEF"},
    };
    for (const auto& c : cases) {
        PathNamer names(testing::ShippedLanguage(QString::fromUtf8(c.language)));
        // Up from the root to the common ancestor and down to the cousin's generation, then
        // the removals up (the cousin's ancestors) or down (the cousin's descendants).
        const std::string cousinsLine(c.degree + 1, 'T');
        const std::string up = std::string(c.degree + 1 + c.removals, 'A') + cousinsLine;
        const std::string down =
            std::string(c.degree + 1, 'A') + cousinsLine + std::string(c.removals, 'T');
        EXPECT_EQ(names(up.c_str()), c.up) << c.language << " " << up;
        EXPECT_EQ(names(down.c_str()), c.down) << c.language << " " << down;
    }
}

// A path of steps in the report's paths section: German genitives with their articles, Dutch
// steps told back to the root with "van" and the article.
TEST(RelationLanguages, GermanAndDutchPathsOwnTheirSteps)
{
    PathNamer german(testing::ShippedLanguage(QStringLiteral("German")));
    EXPECT_EQ(S(german.run.names->DescribeRelPath(QStringLiteral("ABT"), QString())),
              "Sohn der Mutter des Vaters.");
    EXPECT_EQ(S(german.run.names->DescribeRelPath(QStringLiteral("AVT"), QString())),
              "Sohn der Tochter des Vaters.");
    PathNamer dutch(testing::ShippedLanguage(QStringLiteral("Dutch")));
    EXPECT_EQ(S(dutch.run.names->DescribeRelPath(QStringLiteral("ABT"), QString())),
              "Zoon van de moeder van de vader.");
    EXPECT_EQ(S(dutch.run.names->DescribeRelPath(QStringLiteral("FTO"), QString())),
              "Echtgenote van de zoon van de zus.");
    EXPECT_EQ(S(dutch.run.names->DescribeRelPath(QStringLiteral("TWV"), QString())),
              "Dochter van het kind van de zoon.");
    EXPECT_EQ(S(dutch.run.names->DescribeRelPath(QStringLiteral("B"), QString())), "Moeder.");
    // The Dutch words are made in capitals on their way: a half brother stays one.
    EXPECT_EQ(dutch("AT", false, true), "Halfbroer");
    EXPECT_EQ(dutch("AV", true, true), "Halfzus");
    // The Portuguese sister's word begins the brother's ("irmã", "irmão"): each is halved once.
    for (const char* language : {"Portuguese (Europe)", "Portuguese (Brazil)"}) {
        PathNamer portuguese(testing::ShippedLanguage(QString::fromLatin1(language)));
        EXPECT_EQ(portuguese("AT", false, true), "Meio-irmão") << language;
        EXPECT_EQ(portuguese("AV", true, true), "Meia-irmã") << language;
    }
}

// Norwegian names an older cousin as the cousin of the root's ancestor of that generation, a
// younger one as the child of the root's cousin: "oldefars fetter", "fetters barnebarn".
TEST(RelationLanguages, NorwegianRemovedCousinsKeepTheirDegree)
{
    PathNamer norwegian(testing::ShippedLanguage(QStringLiteral("Norwegian")));
    EXPECT_EQ(norwegian("AAATT"), "Fars Fetter");
    EXPECT_EQ(norwegian("BAATV", true), "Mors Kusine");
    EXPECT_EQ(norwegian("AAAAATT"), "Oldefars Fetter");
    EXPECT_EQ(norwegian("AATTTT"), "Fetters Barnebarn");
    EXPECT_EQ(norwegian("AATVT"), "Kusines Sønn");

    // The number-word style: one word of either sex, "firmenning" for a third cousin.
    ReportOptions menning;
    menning.NorwegianCousinWord = 1;
    PathNamer style(testing::ShippedLanguage(QStringLiteral("Norwegian")), menning);
    EXPECT_EQ(style("AAATTT"), "tremenning");
    EXPECT_EQ(style("AAAATTTV", true), "firmenning");
    EXPECT_EQ(style("AAAAAAATTTTTTV", true), "sjumenning");
}

TEST(RelationLanguages, SwedishPartnersAreNamedFromTheirPath)
{
    FamilyBuilder f;
    const qint32 gf = f.person("M"), gm = f.person("F"), a = f.person("M"), b = f.person("M"),
                 x = f.person("M"), y = f.person("F"), mum = f.person("F"), other = f.person("F");
    f.couple(gf, gm, {a, b});
    f.couple(a, mum, {x});
    f.couple(b, 0, {y});
    const qint32 z = f.person("M");
    f.couple(a, other, {z});
    RelationRun run(f, Nordic("Swedish", "far", "mor", "son", "dotter"));
    run.analyse(x);
    PartnerRelations relations(f.model, run.pop, *run.names, run.context);
    EXPECT_EQ(S(relations.FindIncestRelationship(x, y)), "Kusin");
    // Brothers by the father only: the Nordic words take the half form too.
    EXPECT_EQ(S(relations.FindIncestRelationship(x, z)), "Halvbror");
}

// A Dutch partner one step from the plain word keeps it: the sister's daughter is the
// "oomzegster", her daughter the "oudoomzegster", the son's son the "kleinzoon".
TEST(RelationLanguages, DutchPartnersCountTheirGreatsAsTheEntriesDo)
{
    FamilyBuilder f;
    const qint32 gf = f.person("M"), gm = f.person("F"), uncle = f.person("M"),
                 sister = f.person("F"), husband = f.person("M"), niece = f.person("F"),
                 nieceHusband = f.person("M"), greatNiece = f.person("F"), son = f.person("M"),
                 grandson = f.person("M");
    f.couple(gf, gm, {uncle, sister});
    f.couple(husband, sister, {niece});
    f.couple(nieceHusband, niece, {greatNiece});
    f.couple(uncle, 0, {son});
    f.couple(son, 0, {grandson});
    RelationRun run(f, testing::ShippedLanguage(QStringLiteral("Dutch")));
    run.analyse(uncle);
    PartnerRelations relations(f.model, run.pop, *run.names, run.context);
    EXPECT_EQ(S(relations.FindIncestRelationship(uncle, niece)), "oomzegster");
    EXPECT_EQ(S(relations.FindIncestRelationship(uncle, greatNiece)), "oudoomzegster");
    EXPECT_EQ(S(relations.FindIncestRelationship(uncle, grandson)), "kleinzoon");
}

// The shipped Italian words: a great-uncle past the numbered forms is the brother of the
// ancestor, named as the ancestors are (counted on from the Nonno past the Quadrisavolo); each
// article agrees with the noun after it and elides before a vowel.
TEST(RelationLanguages, ItalianGreatUnclesAndArticlesReadAsAFamilyBookWritesThem)
{
    FamilyBuilder family;
    RelationRun run(family, testing::ShippedLanguage(QStringLiteral("Italian")));
    family.person("M");
    run.analyse(1);
    const struct {
        const char* path;
        bool female;
        const char* expected;
    } cases[] = {
        {"AAAAAAAAAAAAT", false, "Fratello del 10° nonno"},
        {"AAAAAAAAAAT", false, "Fratello dell'8° nonno"},
        {"AAAAAAAAAABV", true, "Sorella del 9° nonno"},
        {"AAAAAAAAAABBV", true, "Sorella della 10ª nonna"},
        {"AAAAAAAAAAAATO", true, "Moglie del fratello del 10° nonno"},
        // A child of no known sex in the family: the brother or sister the word names.
        {"AAAAAAAAAAAAW", false, "Fratello del 10° nonno"},
        {"AAAAAAAAAAAAW", true, "Sorella del 10° nonno"},
        // Past the prozio, not "pro-prozio", "pro-pro-pro-prozia": the ancestor's sibling.
        {"AAAT", false, "Prozio"},
        {"AAAAT", false, "Fratello del bisnonno"},
        {"AAAAABV", true, "Sorella del quadrisavolo"},
        {"AAAABAV", true, "Sorella della quadrisavola"},
        {"AAAAAATO", true, "Moglie del fratello del quadrisavolo"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(run.names->DescribePath(QLatin1String(c.path), c.female)), c.expected)
            << c.path;
}

// An ancestor's cousin is named after the ancestor, in the ancestor's sex whatever the cousin's:
// the daughter of the great-grandfather's uncle is the "cugina del bisnonno".
TEST(RelationLanguages, ItalianCousinsOfAnAncestorKeepTheAncestorsSex)
{
    PathNamer italian(testing::ShippedLanguage(QStringLiteral("Italian")));
    const struct {
        const char* path;
        bool female;
        const char* expected;
    } cases[] = {
        {"ABAAAVV", true, "Cugina del Bisnonno"},
        {"ABAAATT", false, "Cugino del Bisnonno"},
        {"ABBBTT", false, "Cugino della Nonna"},
        {"AABATV", true, "Cugina del Nonno"},
        {"AAAAAABBBTT", false, "Cugino della 6ª Nonna"},
        {"AAAAAAAAATV", true, "Cugina del 6° Nonno"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(italian(c.path, c.female), c.expected) << c.path;
}

TEST(RelationLanguages, ItalianCousinOfAParent)
{
    PathNamer italian(Fixture(QStringLiteral("Italian"), {{P::REMOVED_COUSINS, "BYREL"},
                                                          {P::REL_COUSIN_M, "Cugino"},
                                                          {P::REL_COUSIN_F, "Cugina"},
                                                          {P::REL_FATHER, "Padre"},
                                                          {P::REL_MOTHER, "Madre"},
                                                          {P::REL_DAUGHTER, "Figlia"}}));
    EXPECT_EQ(italian("BAATT"), "Cugino della Madre"); // through the mother
    EXPECT_EQ(italian("AAATT"), "Cugino del Padre");
    EXPECT_EQ(italian("AATT"), "Cugino");
    // A cousin's child keeps the male cousin word after the parent word.
    EXPECT_EQ(italian("AATTV", true), "Figlia del Cugino");
}

// Italian counts cousins by their degree after the word, its ordinal agreeing with "grado"
// ("cugina di secondo grado", never "seconda cugina"), also where the cousin is named through a
// parent or a child.
TEST(RelationLanguages, ItalianCousinsAreCountedByTheirDegree)
{
    PathNamer italian(testing::ShippedLanguage(QStringLiteral("Italian")));
    const struct {
        const char* path;
        bool female;
        const char* words;
    } cases[] = {
        {"AAATTT", false, "Cugino di secondo grado"},
        {"AAATTV", true, "Cugina di secondo grado"},
        {"AAAAAATTTTTV", true, "Cugina di quinto grado"},
        {"AAAAAAAAAAAAAAAAAAAAAAAAAATTTTTTTTTTTTTTTTTTTTTTTTTT", false, "Cugino di 25\u00B0 grado"},
        {"BAAATTT", false, "Cugino di secondo grado della Madre"},
        {"AAAATTV", true, "Cugina di secondo grado del Padre"},
        {"AAATTTV", true, "Figlia del Cugino di secondo grado"},
        {"AAATTVT", false, "Figlio della Cugina di secondo grado"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(italian(c.path, c.female), c.words) << c.path;
}

TEST(RelationLanguages, DutchNephewAndCousinWords)
{
    auto dutch = [](int nephewWord, int cousinWord) {
        ReportOptions options;
        options.DutchNephewWord = qint16(nephewWord);
        options.DutchCousinWord = qint16(cousinWord);
        return std::make_unique<PathNamer>(
            Fixture(QStringLiteral("Dutch"), {{P::REL_NEPHEW, "Oomzegger"},
                                              {P::REL_NIECE, "Oomzegster"},
                                              {P::REL_GREAT_NEPHEW, "Achter-Oomzegger"},
                                              {P::REL_COUSIN_M, "Neef"},
                                              {P::REL_COUSIN_F, "Nicht"},
                                              {P::REL_SISTER, "Nicht"},
                                              {P::LOWERCASE_RELATION, "N"}}),
            options);
    };
    EXPECT_EQ((*dutch(0, 0))("ATV", true), "NICHT");
    EXPECT_EQ((*dutch(2, 0))("ATV", true), "NICHT (OOMZEGSTER)");
    EXPECT_EQ((*dutch(1, 0))("ATTT"), "OUDOOMZEGGER");
    EXPECT_EQ((*dutch(1, 0))("AAATTT"), "ACHTERNEEF"); // the degree word joined, no blank
    EXPECT_EQ((*dutch(1, 1))("AATT"), "NEEF (NEEFZEGGER)");

    // With the shipped words: the nephew says to his uncle what the uncle words call him, so
    // the greats before "oudoomzegger" count as the uncle's before "oudoom" do.
    ReportOptions oomzegger;
    oomzegger.DutchNephewWord = 1;
    PathNamer shipped(testing::ShippedLanguage(QStringLiteral("Dutch")), oomzegger);
    EXPECT_EQ(shipped("ATTT"), "OUDOOMZEGGER");
    EXPECT_EQ(shipped("AAAAT"), "ACHTEROUDOOM");
    EXPECT_EQ(shipped("ATTTT"), "ACHTEROUDOOMZEGGER");
    EXPECT_EQ(shipped("ATTTTV", true), "ACHTER-ACHTEROUDOOMZEGSTER");
    EXPECT_EQ(shipped("AAAAAAAAAAAAT"), "9X ACHTEROUDOOM");
    EXPECT_EQ(shipped("ATTTTTTTTTTTT"), "9X ACHTEROUDOOMZEGGER");
    // A cousin past the limit counts the "achter"s the lower degrees write out and keeps one,
    // as the counted uncle does: the ninth cousin is the "achter-...-achterneef" of eight, the
    // tenth the "9x achterneef", also where a removed cousin is named through the cousin.
    const std::string ninth(10, 'A'), tenth(11, 'A');
    EXPECT_EQ(shipped((ninth + std::string(10, 'T')).c_str()),
              "ACHTER-ACHTER-ACHTER-ACHTER-ACHTER-ACHTER-ACHTER-ACHTERNEEF");
    EXPECT_EQ(shipped((tenth + std::string(11, 'T')).c_str()), "9X ACHTERNEEF");
    EXPECT_EQ(shipped((tenth + "A" + std::string(10, 'T') + "V").c_str(), true),
              "9X ACHTERNICHT VAN DE VADER");
}

// Dutch joins the step word to the grandparent's word and counts the greats there as the
// direct line does; a qualifier and a partner after it stay as they are.
TEST(RelationLanguages, DutchStepAncestorsAreNamedAsTheDirectLine)
{
    PathNamer dutch(testing::ShippedLanguage(QStringLiteral("Dutch")));
    const struct {
        const char* path;
        const char* words;
    } cases[] = {
        {"AK", "STIEFMOEDER"},
        {"BAL", "STIEFGROOTVADER"},
        {"AAK", "STIEFGROOTMOEDER"},
        {"AAAK", "STIEFOVERGROOTMOEDER"},
        {"ABAAL", "STIEFBETOVERGROOTVADER"},
        {"AAAAAK", "STIEFOUDMOEDER"},
        {"AAAAAAAAK", "STIEFOUDBETOVERGROOTMOEDER"},
        {"ACK", "STIEFGROOTMOEDER via een adoptie"},
        {"AAKQ", "Partner van de STIEFGROOTMOEDER"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dutch(c.path, true), c.words) << c.path;
}

// A step-ancestor of every degree in the words of the language's file: where the language has a
// word of its own for the step-grandparent ("Abuelastra", "Àvia política", "Avó por afinidade",
// "Nonna acquisita"), the greats go onto that word as onto the grandparent's, in the step
// relative's own sex; where it joins a step prefix, the prefix leads the greats; Polish names
// the step-parent of the ancestor one generation nearer.
TEST(RelationLanguages, StepAncestorsOfEveryDegreeInTheLanguagesOwnWords)
{
    const struct {
        const char* language;
        const char* path;
        bool female;
        const char* words;
    } cases[] = {
        {"Spanish", "AAK", true, "Abuelastra"},
        {"Spanish", "AAAK", true, "Bisabuelastra"},
        {"Spanish", "AAAAL", false, "Tatarabuelastro"},
        {"Spanish", "AAAAAK", true, "Trastatarabuelastra"},
        {"Spanish", "AAAAAAAAK", true, "7.ª Abuelastra"},
        {"Spanish", "AAAACK", true, "Trastatarabuelastra por una adopción"},
        {"Catalan", "AAAK", true, "Besàvia política"},
        {"Catalan", "AAAAL", false, "Rebesavi polític"},
        {"Catalan", "AAAAAK", true, "Quadrisàvia política"},
        {"Catalan", "AAAAAAAAK", true, "Àvia política Setena"},
        {"Portuguese (Europe)", "AAAK", true, "Bisavó por afinidade"},
        {"Portuguese (Europe)", "AAAAAL", false, "Tetravô por afinidade"},
        {"Portuguese (Europe)", "AAAAAAAAK", true, "Heptavó por afinidade"},
        {"Portuguese (Europe)", "AAAAAAAAAAAL", false, "Decavô por afinidade"},
        {"Portuguese (Europe)", "AAAAAAAAAAAAK", true, "Décima primeira Avó por afinidade"},
        {"Portuguese (Brazil)", "AAAAK", true, "Trisavó por afinidade"},
        {"Portuguese (Brazil)", "AAAAAAAAAAK", true, "Nonavó por afinidade"},
        {"Italian", "AAAK", true, "Bisnonna acquisita"},
        {"Italian", "AAAAK", true, "Trisavola acquisita"},
        {"Italian", "AAAAAL", false, "Quadrisavolo acquisito"},
        {"Italian", "AAAAAAAAK", true, "7ª Nonna acquisita"},
        {"Italian", "AAAAAAAAAAAL", false, "10° Nonno acquisito"},
        {"Italian", "AAAAKQ", false, "Compagno della Trisavola acquisita"},
        {"English (UK)", "AAAAAAAAK", true, "Step-6x Great-Grandmother"},
        {"German", "AAAK", true, "Stiefurgroßmutter"},
        {"French", "AAAAAAK", true, "4e Belle-arrière-grand-mère"},
        {"Norwegian", "AAAAAAAK", true, "4x stetippoldemor"},
        {"Czech", "AAAK", true, "nevlastní prababička"},
        {"Polish (Prototype)", "AK", true, "Macocha"},
        {"Polish (Prototype)", "BL", false, "Ojczym"},
        {"Polish (Prototype)", "AAAAAAAAK", true, "Macocha 5x pradziadka"},
        {"Polish (Prototype)", "ACK", true, "Przybrana babka przez adopcję"},
    };
    for (const auto& c : cases) {
        PathNamer names(testing::ShippedLanguage(QLatin1String(c.language)));
        EXPECT_EQ(names(c.path, c.female), c.words) << c.language << ", " << c.path;
    }
}

TEST(RelationLanguages, CzechNamesInThePossessive)
{
    FamilyBuilder f;
    const qint32 jana = f.person("F"), father = f.person("M"), peter = f.person("M"),
                 son = f.person("M");
    f.couple(father, 0, {jana});
    f.couple(peter, 0, {son});
    f.model.ReportIndis[jana].IndiId = Text(QStringLiteral("Jana"));
    f.model.ReportIndis[peter].IndiId = Text(QStringLiteral("Peter"));
    const ReportPhrases czech =
        Fixture(QStringLiteral("Czech"), {{P::REL_FATHER, "otec"},
                                          {P::REL_SON, "syn"},
                                          {P::POSSESSIVE_NAME_FIRST, "Y"},
                                          {P::NAME_POSSESSIVE_PREF, "{ův/ova}"},
                                          {P::NAME_POSSESSIVE_PREF_ALT, ""},
                                          {P::NAME_POSSESSIVE_SUFF, "osoby"},
                                          {P::LOWERCASE_RELATION, "N"}});
    RelationRun ofJana(f, czech);
    ofJana.analyse(jana);
    EXPECT_EQ(S(ofJana.names->DescribeRelation(father, 3, false)), "Janin otec");
    RelationRun ofPeter(f, czech);
    ofPeter.analyse(peter);
    EXPECT_EQ(S(ofPeter.names->DescribeRelation(son, 3, false)), "Petrův syn");
    // A name ending in a regnal number or holding an "of" part makes no adjective: it follows
    // the word in the genitive of "osoba".
    for (const char* name : {"Alfonso_XII", "Raine of_Dartmouth", "Nicholas I"}) {
        f.model.ReportIndis[peter].IndiId = Text(QString::fromUtf8(name));
        RelationRun ofKing(f, czech);
        ofKing.analyse(peter);
        EXPECT_EQ(S(ofKing.names->DescribeRelation(son, 3, false)),
                  std::string("syn osoby ") + name);
    }
}

// The possessive form of the relative's word agrees with the spouse it names: a grandson's
// wife is "vnukova manželka", a granddaughter's husband "vnuččin manžel".
TEST(RelationLanguages, CzechPossessiveFormAgreesWithTheSpouse)
{
    FamilyBuilder f;
    const qint32 root = f.person("M"), son = f.person("M"), grandson = f.person("M"),
                 wife = f.person("F"), granddaughter = f.person("F"), husband = f.person("M");
    f.couple(root, 0, {son});
    f.couple(son, 0, {grandson, granddaughter});
    f.couple(grandson, wife, {});
    f.couple(husband, granddaughter, {});
    LanguageTables tables = testing::EnglishReportTables();
    for (const auto& [tag, text] : {std::pair{P::REL_GRANDSON, "Vnuk"},
                                    {P::REL_GRANDDAUGHTER, "Vnučka"},
                                    {P::REL_WIFE, "Manželka"},
                                    {P::REL_HUSBAND, "Manžel"},
                                    {P::LOWERCASE_RELATION, "Y"}})
        tables.texts[tag] = QString::fromUtf8(text);
    tables.possessives = {
        {QStringLiteral("Vnuk") + PossessiveMark, QStringLiteral("Vnuk{\u00AC\u016Fv/ova}")},
        {QString::fromUtf8("Vnučka") + PossessiveMark, QString::fromUtf8("Vnuččin{\u00AC/a}")}};
    RelationRun run(f, testing::PhrasesOf(QStringLiteral("Czech"), tables));
    run.analyse(root);
    // The spouse's word first, the root's possessive adjective in the genitive agreeing with
    // the relative after it.
    EXPECT_EQ(S(run.names->DescribeRelation(wife, 0, true)), "manželka I1ova vnuka");
    EXPECT_EQ(S(run.names->DescribeRelation(husband, 0, true)), "manžel I1ovy vnučky");
}

// The spouse of a relative, with the shipped words: Polish sets the genitives after the word
// they belong to and declines the name ("mąż wnuczki Josepha"), the qualifier of a cousin's
// generations after the name; Czech and Slovak set the genitives after the word too, the
// root's possessive adjective before the relative nearest the root.
TEST(RelationLanguages, WestSlavicSpousesOfRelativesReadInTheLanguagesOrder)
{
    FamilyBuilder f;
    const qint32 root = f.person("M"), son = f.person("M"), grandson = f.person("M"),
                 wife = f.person("F"), granddaughter = f.person("F"), husband = f.person("M"),
                 father = f.person("M"), grandfather = f.person("M"), uncle = f.person("M"),
                 cousin = f.person("M"), cousinsSon = f.person("M"), hisWife = f.person("F"),
                 grandchild = f.person("U");
    f.couple(grandfather, 0, {father, uncle});
    f.couple(father, 0, {root});
    f.couple(uncle, 0, {cousin});
    f.couple(cousin, 0, {cousinsSon});
    f.couple(cousinsSon, hisWife, {});
    f.couple(root, 0, {son});
    f.couple(son, 0, {grandson, granddaughter, grandchild});
    f.couple(grandson, wife, {});
    f.couple(husband, granddaughter, {});
    f.model.ReportIndis[root].IndiId = Text(QStringLiteral("Joseph"));
    const struct {
        const char* language;
        qint32 person;
        const char* expected;
    } cases[] = {
        {"Polish (Prototype)", wife, "żona wnuka Josepha"},
        {"Polish (Prototype)", husband, "mąż wnuczki Josepha"},
        {"Polish (Prototype)", uncle, "stryj Josepha"},
        {"Polish (Prototype)", hisWife, "żona kuzyna Josepha, różnica jednego pokolenia"},
        {"Czech", husband, "manžel Josephovy vnučky"},
        {"Czech", hisWife, "manželka Josephova bratrance, rozdíl jedné generace"},
        {"Slovak", husband, "manžel Josephovej vnučky"},
        {"Slovak", hisWife, "manželka Josephovho bratranca, rozdiel jednej generácie"},
        // A grandchild of unknown sex is a neuter noun, its owner's adjective too.
        {"Czech", grandchild, "Josephovo vnouče"},
        {"Slovak", grandchild, "Josephovo vnúča"},
        {"German", hisWife, "Ehefrau des Neffen 2. Grades von Joseph"},
    };
    for (const auto& c : cases) {
        RelationRun run(f, testing::ShippedLanguage(QString::fromUtf8(c.language)));
        run.analyse(root);
        EXPECT_EQ(S(run.names->DescribeRelation(c.person, 0, true)), c.expected) << c.language;
    }
}

// A Polish genitive declines the noun and the adjectives that agree with it; a count and a
// word that is a genitive already stay.
TEST(RelationLanguages, PolishGenitiveDeclinesEveryWordOfAStep)
{
    const ReportPhrases polish = testing::ShippedLanguage(QStringLiteral("Polish (Prototype)"));
    for (const auto& [nominative, genitive] : {
             std::pair{"Córka adoptowana", "Córki adoptowanej"},
             {"Brat przyrodni", "Brata przyrodniego"},
             {"Rodzeństwo przyrodnie", "Rodzeństwa przyrodniego"},
             {"Przybrany dziadek", "Przybranego dziadka"},
             {"Matka zastępcza", "Matki zastępczej"},
             {"prababka cioteczna powinowata", "prababki ciotecznej powinowatej"},
             {"4x prawnuczka", "4x prawnuczki"},
             {"Wnuczka rodzeństwa", "Wnuczki rodzeństwa"},
             {"kuzyn 3. stopnia", "kuzyna 3. stopnia"},
         })
        EXPECT_EQ(S(PolishGenitive(QString::fromUtf8(nominative), polish)), genitive) << nominative;
}

// A partner without marriage who is a relative: the name and the relative after it in the
// genitive of "partnerem", "partnerkou"; Polish declines a name of known sex without "osoby".
TEST(RelationLanguages, WestSlavicPartnerOfARelativeIsInTheGenitive)
{
    const struct {
        const char* language;
        const char* lead;
        const char* name;
        const char* relation;
        const char16_t* sex;
        const char* expected;
    } cases[] = {
        {"Polish (Prototype)", "była partnerką osoby", "Peter Holt",
         "kuzyn 3. stopnia, różnica jednego pokolenia", u"M",
         "była partnerką Petera Holta, swojego kuzyna 3. stopnia (różnica jednego pokolenia)"},
        {"Polish (Prototype)", "był partnerem osoby", "Avis Dunn", "pokrewieństwo pośrednie", u"F",
         "był partnerem Avis Dunn, swojej dalekiej krewnej"},
        {"Polish (Prototype)", "był partnerem osoby", "Kim Lee", "kuzyn", u"U",
         "był partnerem osoby Kim Lee, swojego kuzyna"},
        {"Czech", "byla partnerkou osoby", "Peter Holt", "bratranec 2. stupně", u"M",
         "byla partnerkou osoby Peter Holt, svého bratrance 2. stupně"},
        {"Czech", "byl partnerem osoby", "Avis Dunn", "nepřímý příbuzný", u"F",
         "byl partnerem osoby Avis Dunn, své nepřímé příbuzné"},
        {"Slovak", "bola partnerkou osoby", "Peter Holt", "synovec", u"M",
         "bola partnerkou osoby Peter Holt, svojho synovca"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = testing::ShippedLanguage(QString::fromUtf8(c.language));
        EXPECT_EQ(S(WestSlavicPartnerOfRelative(phrases, QString::fromUtf8(c.lead),
                                                QString::fromUtf8(c.name),
                                                QString::fromUtf8(c.relation), c.sex)),
                  c.expected)
            << c.language << ' ' << c.relation;
    }

    // The possessive and the distant relative's words are the language file's.
    ReportPhrases custom = testing::ShippedLanguage(QStringLiteral("Polish (Prototype)"));
    custom.setText(P::REL_OWN_POSSESSIVE, GenderOpen + QStringLiteral("swego/swej}|x|x"));
    custom.setText(P::REL_DISTANT_RELATIVE,
                   QStringLiteral("x|") + GenderOpen + QStringLiteral("krewniaka/krewniaczki}"));
    EXPECT_EQ(S(WestSlavicPartnerOfRelative(custom, QStringLiteral("był partnerem osoby"),
                                            QStringLiteral("Avis Dunn"),
                                            custom.text(P::REL_INDIRECT), u"F")),
              "był partnerem Avis Dunn, swej krewniaczki");
}

// Polish names an uncle by the parent he is the brother of, a great-uncle by the grandparent
// or older ancestor; a spouse married into the line by the one they married.
TEST(RelationLanguages, PolishUnclesAreNamedByTheLineTheyStandIn)
{
    FamilyBuilder family;
    RelationRun run(family, testing::ShippedLanguage(QStringLiteral("Polish (Prototype)")));
    family.person("M");
    run.analyse(1);
    const struct {
        const char* path;
        bool female;
        const char* expected;
    } cases[] = {
        {"AAT", false, "Stryj"},
        {"BAT", false, "Wuj"},
        {"ABT", false, "Stryj"}, // a half-brother of the father through his mother
        {"AAV", true, "Ciotka"},
        {"BBV", true, "Ciotka"},
        {"AAAT", false, "Dziadek stryjeczny"},
        {"ABAT", false, "Dziadek wujeczny"},
        {"ABAV", true, "Babka cioteczna"},
        {"AAAAT", false, "Pradziadek stryjeczny"},
        {"ABBAT", false, "Pradziadek wujeczny"},
        {"AAAVJ", false, "Dziadek cioteczny powinowaty"},
        {"BAATI", true, "Babka stryjeczna powinowata"},
        {"BBATI", true, "Babka wujeczna powinowata"},
        {"ATT", false, "Bratanek"},
        {"ATV", true, "Bratanica"},
        {"AVT", false, "Siostrzeniec"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(run.names->DescribePath(QLatin1String(c.path), c.female)), c.expected)
            << c.path;

    // The words are the language file's, which a Custom language can change.
    ReportPhrases custom = testing::ShippedLanguage(QStringLiteral("Polish (Prototype)"));
    custom.setText(P::REL_PATERNAL_UNCLE, QStringLiteral("Stryjek"));
    custom.setText(P::REL_LINE_MATERNAL_UNCLE, GenderOpen + QStringLiteral("wujowy/wujowa}"));
    custom.setText(P::REL_NEPHEW_BY_SISTER, QStringLiteral("Synowiec"));
    RelationRun changed(family, std::move(custom));
    changed.analyse(1);
    for (const auto& [path, expected] : {std::pair{"AAT", "Stryjek"},
                                         {"ABAT", "Dziadek wujowy"},
                                         {"AVT", "Synowiec"},
                                         {"AAAT", "Dziadek stryjeczny"}})
        EXPECT_EQ(S(changed.names->DescribePath(QLatin1String(path), false)), expected) << path;
}

// Polish names a sibling's grandchild by the sibling it descends from, and a step-ancestor
// as the step-parent of the ancestor one generation nearer: the path tells both.
TEST(RelationLanguages, PolishNamesBySiblingAndStepParentFollowThePath)
{
    PathNamer polish(testing::ShippedLanguage(QStringLiteral("Polish (Prototype)")));
    EXPECT_EQ(polish("ATTT"), "Wnuk brata");
    EXPECT_EQ(polish("BTVT"), "Wnuk brata");
    EXPECT_EQ(polish("AVTV", true), "Wnuczka siostry");
    EXPECT_EQ(polish("ATTTT"), "Prawnuk brata");
    EXPECT_EQ(polish("AVVVV", true), "Prawnuczka siostry");
    EXPECT_EQ(polish("AVT"), "Siostrzeniec");

    // In the sentence: the spouse of the sibling's grandchild, the step-grandfather.
    FamilyBuilder f;
    const qint32 root = f.person("M"), father = f.person("M"), grandfather = f.person("M"),
                 grandmother = f.person("F"), stepGrandfather = f.person("M"),
                 brother = f.person("M"), nephew = f.person("M"), niece = f.person("F"),
                 husband = f.person("M"), sister = f.person("F"), sistersSon = f.person("M"),
                 grandson = f.person("M"), wife = f.person("F"), stepGrandmother = f.person("F");
    f.marriageYear(f.couple(grandfather, grandmother, {father}), 1900);
    f.marriageYear(f.couple(stepGrandfather, grandmother, {}), 1920);
    f.marriageYear(f.couple(grandfather, stepGrandmother, {}), 1925);
    f.couple(father, 0, {root, brother, sister});
    f.couple(brother, 0, {nephew});
    f.couple(nephew, 0, {niece});
    f.couple(husband, niece, {});
    f.couple(0, sister, {sistersSon});
    f.couple(sistersSon, 0, {grandson});
    f.couple(grandson, wife, {});
    f.model.ReportIndis[root].IndiId = Text(QStringLiteral("John"));
    RelationRun family(f, testing::ShippedLanguage(QStringLiteral("Polish (Prototype)")));
    family.analyse(root);
    for (const auto& [person, expected] : {std::pair{husband, "mąż wnuczki brata Johna"},
                                           {wife, "żona wnuka siostry Johna"},
                                           {niece, "wnuczka brata Johna"},
                                           {stepGrandfather, "ojczym ojca Johna"},
                                           {stepGrandmother, "macocha ojca Johna"}})
        EXPECT_EQ(S(family.names->DescribeRelation(person, 0, true)), expected) << expected;
}

} // namespace
} // namespace rw
