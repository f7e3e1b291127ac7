// The small words of relationship names (greats, ordinals, times, cousin degrees, the
// by-marriage phrase) and the generation headings of a narrative.
#include "RelationTestSupport.h"
#include "ShippedLanguage.h"

#include "report/text/GenerationHeadings.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using P = Phrase::Tag;
using testing::English;
using testing::FamilyBuilder;
using testing::Fixture;
using testing::RelationRun;
using testing::S;
using testing::ShippedLanguage;

struct Words {
    ReportPhrases phrases;
    ReportOptions options;
    RunContext context;
    std::unique_ptr<RelationshipWords> words;
    explicit Words(ReportPhrases p, ReportOptions o = {}) : phrases(std::move(p)), options(o)
    {
        words = std::make_unique<RelationshipWords>(phrases, options, context.errorReporter());
    }
    const RelationshipWords* operator->() const { return words.get(); }
};

TEST(RelationshipWords, GreatsUpToTheLimitThenTheNumberedForm)
{
    const Words english(English()); // GREAT_GREAT_LIMIT 2
    EXPECT_EQ(S(english->AddGreats(QStringLiteral("Grandfather"), 1, true)), "Grandfather");
    EXPECT_EQ(S(english->AddGreats(QStringLiteral("Grandfather"), 3, true)),
              "Great-Great-Grandfather");
    EXPECT_EQ(S(english->AddGreats(QStringLiteral("Grandson"), 4, false)), "3x Great-Grandson");

    // A prefix written solid joins a lower-cased word.
    const Words solid(Fixture(QStringLiteral("German"), {{P::REL_GREAT_UP, "Ur"}}));
    EXPECT_EQ(S(solid->AddGreats(QStringLiteral("Großvater"), 3, true)), "Ururgroßvater");

    const Words swedish(Fixture(QStringLiteral("Swedish"), {}));
    EXPECT_EQ(S(swedish->AddGreats(QStringLiteral("FARFAR"), 1, true)), "Farfar");

    // Italian Nonno words repeat their prefix however many there are.
    const Words italian(Fixture(QStringLiteral("Italian"), {{P::REL_GREAT_UP, "Bis"}}));
    EXPECT_EQ(S(italian->AddGreats(QStringLiteral("Nonno"), 11, true)),
              "Bisbisbisbisbisbisbisbisbisbisnonno"); // ten prefixes
    EXPECT_EQ(S(italian->AddGreats(QStringLiteral("Zio"), 5, true)), "4x Great-Zio");

    // A French word of either sex names both, each with its greats (the capitals are settled
    // when the relation is written).
    const Words french(ShippedLanguage(QStringLiteral("French")));
    EXPECT_EQ(S(french->AddGreats(QStringLiteral("Grand-oncle ou grand-tante"), 2, true)),
              "Arrière-Grand-oncle ou arrière-grand-tante");
    EXPECT_EQ(S(french->AddGreats(QStringLiteral("Petit-neveu ou petite-nièce"), 3, false)),
              "Arrière-Arrière-Petit-neveu ou arrière-arrière-petite-nièce");

    // A pair of words for either sex takes the greats on each word, and a count the two share
    // stands once.
    const Words german(ShippedLanguage(QStringLiteral("German")));
    EXPECT_EQ(S(german->AddGreats(QStringLiteral("Großonkel/Großtante"), 2, true)),
              "Urgroßonkel/Urgroßtante");
    const Words dutch(ShippedLanguage(QStringLiteral("Dutch")));
    EXPECT_EQ(S(dutch->AddGreats(QStringLiteral("Oudoom/Oudtante"), 2, true)),
              "Achteroudoom/Achteroudtante");
    EXPECT_EQ(S(dutch->AddGreats(QStringLiteral("Oudoom/Oudtante"), 27, true)),
              " 26x achteroudoom/achteroudtante");
    EXPECT_EQ(S(english->AddGreats(QStringLiteral("Great-Uncle/Aunt"), 2, true)),
              "Great-Great-Uncle/Aunt");

    // Czech, Slovak and Polish write their "pra" solid, counting those the word holds, and past
    // the limit count all of them: the number is the number of "pra".
    const Words czech(Fixture(QStringLiteral("Czech"), {{P::REL_GREAT_UP, "Pra"},
                                                        {P::N_TIMES_GREAT_UP, "<int>x pra"},
                                                        {P::N_TIMES_GREAT_DOWN, "<int>x pra"},
                                                        {P::REL_GRANDPARENT, "Prarodič"},
                                                        {P::GREAT_GREAT_LIMIT, "3"}}));
    EXPECT_EQ(S(czech->AddGreats(QStringLiteral("Dědeček"), 1, true)), "Dědeček");
    EXPECT_EQ(S(czech->AddGreats(QStringLiteral("Dědeček"), 3, true)), "Prapradědeček");
    EXPECT_EQ(S(czech->AddGreats(QStringLiteral("Pradědeček"), 3, true)), "Praprapradědeček");
    EXPECT_EQ(S(czech->AddGreats(QStringLiteral("Pra-pradědeček"), 3, true)), "4x pradědeček");
    EXPECT_EQ(S(czech->AddGreats(QStringLiteral("Prastrýc"), 8, true)), "8x prastrýc");
    EXPECT_EQ(S(czech->AddGreats(QStringLiteral("Vnuk"), 5, false)), "4x pravnuk");
    // The "pra" of the grandparent word is its own: the greats stand in front of it.
    EXPECT_EQ(S(czech->AddGreats(QStringLiteral("Prarodič"), 2, true)), "Praprarodič");
    EXPECT_EQ(S(czech->AddGreats(QStringLiteral("Prarodič"), 4, true)), "Praprapraprarodič");
    EXPECT_EQ(S(czech->AddGreats(QStringLiteral("Prarodič"), 5, true)), "4x praprarodič");
    const Words polish(
        Fixture(QStringLiteral("Polish (Prototype)"), {{P::REL_GREAT_UP, "Pra"},
                                                       {P::N_TIMES_GREAT_UP, "<int>x pra"},
                                                       {P::GREAT_GREAT_LIMIT, "3"}}));
    EXPECT_EQ(S(polish->AddGreats(QStringLiteral("Dziadek stryjeczny"), 3, true)),
              "Prapradziadek stryjeczny");
    EXPECT_EQ(S(polish->AddGreats(QStringLiteral("Babka"), 6, true)), "5x prababka");

    // A limit that is not a number is an error: reported, and the word is empty.
    const Words broken(Fixture(QStringLiteral("English (US)"), {{P::GREAT_GREAT_LIMIT, "x"}}));
    EXPECT_EQ(S(broken->AddGreats(QStringLiteral("Grandfather"), 5, true)), "");
}

TEST(RelationshipWords, OrdinalsTimesAndCousinDegrees)
{
    std::initializer_list<std::pair<P, const char*>> marked = {
        {P::Nth1, "<num>[1]"},  {P::Nth2, "<num>[2]"},   {P::Nth3, "<num>[3]"},
        {P::Nth4, "<num>[4]"},  {P::Nth10, "<num>[10]"}, {P::Nth11, "<num>[11]"},
        {P::Nth12, "<num>[12]"}};
    const Words english(Fixture(QStringLiteral("English (US)"), marked));
    const Words german(Fixture(QStringLiteral("German"), marked));
    EXPECT_EQ(S(english->Nth(111)), "111[11]");
    EXPECT_EQ(S(english->Nth(112)), "112[12]");
    EXPECT_EQ(S(english->Nth(113)), "113[12]");
    EXPECT_EQ(S(german->Nth(113)), "113[3]");
    EXPECT_EQ(S(english->Nth(20)), "20[10]");
    EXPECT_EQ(S(english->Nth(22)), "22[2]");

    EXPECT_EQ(S(english->DescribeTimes(1)), "once");
    EXPECT_EQ(S(english->DescribeTimes(2)), "twice");
    EXPECT_EQ(S(english->DescribeTimes(3)), "three times");

    for (int style : {0, 1, 2}) {
        ReportOptions options;
        options.CousinNaming = qint16(style);
        const Words w(English(), options);
        EXPECT_EQ(S(w->CousinType(1)), style == 2 ? "" : "First ") << style;
        EXPECT_EQ(S(w->CousinType(2)), style == 2 ? "" : "Second ") << style;
        EXPECT_EQ(S(w->CousinType(21)), style == 2 ? "" : "Twenty-first ") << style;
        EXPECT_EQ(S(w->CousinType(30)), style == 2 ? "" : "Thirtieth ") << style;
    }
    ReportOptions menning;
    menning.NorwegianCousinWord = 1;
    const Words norsk(Fixture(QStringLiteral("Norwegian"), {}), menning);
    EXPECT_EQ(S(norsk->CousinType(1)), "two");
    EXPECT_EQ(S(norsk->CousinType(99)), "100-");
    // Past the twentieth every language writes the degree's ordinal from entry 0's "<nth>".
    const Words germanOrdinals(Fixture(QStringLiteral("German"), {}));
    EXPECT_EQ(S(germanOrdinals->CousinType(21)), "21st ");
    const Words spanish(Fixture(QStringLiteral("Spanish"), {}));
    EXPECT_EQ(S(spanish->CousinType(21)), "21st ");
    // Dutch counts its "achter"s past the limit, one kept in the counted word.
    const Words dutch(Fixture(QStringLiteral("Dutch"), {{P::GREAT_GREAT_LIMIT, "4"},
                                                        {P::N_TIMES_GREAT_DOWN, "<n>x "},
                                                        {P::REL_GREAT_DOWN, "Achter-"}}));
    EXPECT_EQ(S(dutch->CousinType(1)), "");
    EXPECT_EQ(S(dutch->CousinType(4)), "Achter-Achter-Achter");
    EXPECT_EQ(S(dutch->CousinType(5)), "4x Achter");
}

// The subject, an indirect branch's person and that branch's root; the generations are told by
// the number passed.
struct Headings {
    FamilyBuilder family;
    qint32 subject = 0, inLaw = 0;
    std::unique_ptr<RelationRun> run;
    explicit Headings(ReportPhrases phrases, const char* rootName = "Bert")
    {
        subject = family.person("F");
        const qint32 husband = family.person("M"), hisBrother = family.person("M"),
                     hisFather = family.person("M");
        family.family(husband, subject);
        family.couple(hisFather, 0, {husband, hisBrother});
        inLaw = hisBrother;
        family.model.ReportIndis[subject].IndiId = Text(QStringLiteral("Anna"));
        run = std::make_unique<RelationRun>(family, std::move(phrases));
        ReportOptions& o = run->options;
        o.IncludeIndirect = 1;
        run->analyse(subject);
        const qint32 root = run->pop[inLaw].LatchRoot;
        if (root != subject)
            family.model.ReportIndis[root].IndiId = Text(QString::fromUtf8(rootName));
    }
    std::string operator()(qint32 generation, bool indirect = false)
    {
        return S(DescribeGeneration(*run->names, generation, indirect ? inLaw : subject));
    }
    // The heading by the distance from the branch's root.
    std::string relative(qint32 distance)
    {
        return S(DescribeRelativeGeneration(*run->names, distance));
    }
};

TEST(GenerationHeadings, EnglishAndTheLanguagesOfDistantGenerations)
{
    Headings english(English());
    EXPECT_EQ(english(0), "Generation of Peers");
    EXPECT_EQ(english(-1), "Generation of Parents");
    EXPECT_EQ(english(-4), "Generation of Great-Great-Grandparents");
    EXPECT_EQ(english(6), "Generation of 4x Great-Grandchildren");
    // The husband's brother stands in a branch of his own.
    ASSERT_NE(english.run->pop[english.inLaw].LatchRoot, english.subject);
    EXPECT_EQ(english(0, true), "Generation of Bert");
    EXPECT_EQ(english(-1, true), "Generation of Bert's Parents");
    // A branch whose root stands two generations below the subject (a grandson's wife) counts
    // from its root: her parents stand in the subject's children's generation.
    english.run->pop[english.run->pop[english.inLaw].LatchRoot].Generation = 2;
    EXPECT_EQ(english(1, true), "Generation of Bert's Parents");
    EXPECT_EQ(english(2, true), "Generation of Bert");
    EXPECT_EQ(english(4, true), "Generation of Bert's Grandchildren");

    Headings danish(Fixture(QStringLiteral("Danish"), {{P::GEN_GRANDPARENTS, "Bedsteforældre"},
                                                       {P::GEN_GRANDCHILDREN, "Børnebørn"},
                                                       {P::GENERATION, "Generation"},
                                                       {P::GENERAL_OF_POSSESS, "af"}}));
    EXPECT_EQ(danish(-3), "Oldeforældrenes generation");
    EXPECT_EQ(danish(-4), "Tipoldeforældrenes generation");
    EXPECT_EQ(danish(-5), "Tip-tipoldeforældrenes generation");
    EXPECT_EQ(danish(-6), "Tip-tip-tipoldeforældrenes generation");
    EXPECT_EQ(danish(-7), "4x tipoldeforældrenes generation");
    EXPECT_EQ(danish(3), "Oldebørnenes generation");
    EXPECT_EQ(danish(8), "5x tipoldebørnenes generation");

    Headings spanish(Fixture(QStringLiteral("Spanish"), {}));
    EXPECT_EQ(spanish(5), "Generation de los choznos"); // the word of the fifth, in the plural

    // Swedish names the generation after its members, in one compound.
    Headings swedish(Fixture(QStringLiteral("Swedish"), {{P::GEN_CHILDREN, "Barnens"},
                                                         {P::GEN_GRANDCHILDREN, "Barnbarnens"},
                                                         {P::GREAT_GREAT_LIMIT, "3"}}));
    EXPECT_EQ(swedish(1), "Barnens generation");
    EXPECT_EQ(swedish(3), "Barnbarnsbarnens generation");
    EXPECT_EQ(swedish(4), "Barnbarnsbarnbarnens generation");
    EXPECT_EQ(swedish(5), "Barnbarnsbarnbarnsbarnens generation");

    // German, Polish and Finnish headings as their languages write them.
    Headings german(Fixture(QStringLiteral("German"), {{P::GEN_CHILDREN, "Kinder"}}));
    EXPECT_EQ(german(1), "Generation der Kinder");
    Headings polish(Fixture(QStringLiteral("Polish (Prototype)"),
                            {{P::GENERATION, "Pokolenie"}, {P::GEN_CHILDREN, "dzieci"}}));
    EXPECT_EQ(polish(1), "Pokolenie dzieci");
    Headings finnish(Fixture(QStringLiteral("Finnish"),
                             {{P::GENERATION, "Sukupolvi"}, {P::GEN_CHILDREN, "Lasten"}}));
    EXPECT_EQ(finnish(1), "Lasten sukupolvi");
}

TEST(GenerationHeadings, GermanPossessiveOfTheRootsName)
{
    const auto german = [] {
        return Fixture(QStringLiteral("German"),
                       {{P::POSSESSIVE_NAME_FIRST, "Y"},
                        {P::NAME_POSSESSIVE_PREF, "s"},
                        {P::NAME_POSSESSIVE_PREF_ALT, ""},
                        {P::PEER_GENERATION_OF, "Generation von <name>"}});
    };
    Headings herr(german(), "Herr Meier");
    Headings hans(german(), "Hans");
    Headings karl(german(), "Karl");
    EXPECT_EQ(herr(0, true), "Generation von Herrn Meier");
    EXPECT_EQ(hans(-1, true), "Generation of Hans' Parents");
    EXPECT_EQ(karl(-1, true), "Generation of Karls Parents");
}

// Each shipped language heads a generation by its distance from the root and by its relation
// to the root of an indirect branch as the language writes it: ordinals agree with a feminine
// generation word, genitives follow the word or go first, a name keeps its capital.
TEST(GenerationHeadings, ShippedLanguagesWriteTheirHeadings)
{
    const struct {
        const char* language;
        const char* ancestors2; // the 2nd generation of ancestors
        const char* descendants1;
        const char* rootsParents; // of an indirect branch whose root is Ethel
        const char* rootsPeers;
    } cases[] = {
        {"English (US)", "2nd Generation of Ancestors", "1st Generation of Descendants",
         "Generation of Ethel's Parents", "Generation of Ethel"},
        {"German", "2. Generation der Vorfahren", "1. Generation der Nachkommen",
         "Generation der Eltern von Ethel", "Generation von Ethel"},
        {"Polish (Prototype)", "2. pokolenie przodków", "1. pokolenie potomków",
         "Pokolenie rodziców Ethela", "Pokolenie Ethela"},
        {"Czech", "2. generace předků", "1. generace potomků", "Generace rodičů osoby Ethel",
         "Generace osoby Ethel"},
        {"Slovak", "2. generácia predkov", "1. generácia potomkov", "Generácia rodičov osoby Ethel",
         "Generácia osoby Ethel"},
        {"Finnish", "Esivanhempien 2. sukupolvi", "Jälkeläisten 1. sukupolvi",
         "Ethelin vanhempien sukupolvi", "Ethelin sukupolvi"},
        {"Swedish", "Anornas 2:a generation", "Ättlingarnas 1:a generation",
         "Ethels föräldrars generation", "Ethels generation"},
        {"Danish", "2. generation af aner", "1. generation af efterkommere",
         "Ethels forældres generation", "Ethels generation"},
        {"Norwegian", "2. generasjon av aner", "1. generasjon av etterkommere",
         "Ethels foreldres generasjon", "Ethels generasjon"},
        {"Dutch", "2e generatie van voorouders", "1e generatie van nakomelingen",
         "Generatie van de ouders van Ethel", "Generatie van Ethel"},
        {"French", "2e génération des ascendants", "1re génération des descendants",
         "Génération des parents d'Ethel", "Génération d'Ethel"},
        {"Spanish", "2.ª generación de antepasados", "1.ª generación de descendientes",
         "Generación de los padres de Ethel", "Generación de Ethel"},
        {"Portuguese (Europe)", "2.ª geração de antepassados", "1.ª geração de descendentes",
         "Geração dos pais de Ethel", "Geração de Ethel"},
        {"Catalan", "2a generació d'avantpassats", "1a generació de descendents",
         "Generació dels pares d'Ethel", "Generació d'Ethel"},
        {"Italian", "2ª generazione di antenati", "1ª generazione di discendenti",
         "Generazione dei genitori di Ethel", "Generazione di Ethel"},
    };
    for (const auto& c : cases) {
        Headings headings(ShippedLanguage(QString::fromUtf8(c.language)), "Ethel");
        EXPECT_EQ(headings.relative(-2), c.ancestors2) << c.language;
        EXPECT_EQ(headings.relative(1), c.descendants1) << c.language;
        EXPECT_EQ(headings(-1, true), c.rootsParents) << c.language;
        EXPECT_EQ(headings(0, true), c.rootsPeers) << c.language;
    }
    // A name that ends in the possessive's letter takes the other form.
    Headings charles(ShippedLanguage(QStringLiteral("Danish")), "Charles");
    EXPECT_EQ(charles(0, true), "Charles' generation");
    EXPECT_EQ(charles(-1, true), "Charles' forældres generation");
}

// Past the last named generation a count leads the word: it joins a compound without a capital
// inside it, and an ordinal after the word ends the heading.
TEST(GenerationHeadings, ShippedLanguagesCountDistantGenerations)
{
    const struct {
        const char* language;
        int generation;
        const char* heading;
    } cases[] = {
        {"Finnish", -5, "Isoisoisoisovanhempien sukupolvi"},
        // Numbered as the relation words are: the "15. polven isoisä" is of the generation 16 up.
        {"Finnish", -6, "5. polven isovanhempien sukupolvi"},
        {"Finnish", -16, "15. polven isovanhempien sukupolvi"},
        {"Finnish", 6, "5. polven lastenlasten sukupolvi"},
        {"Finnish", 8, "7. polven lastenlasten sukupolvi"},
        // The ancestors keep the s of "besavi"; the descendants have none to keep.
        {"Catalan", -5, "Generació dels quadrisavis"},
        {"Catalan", 5, "Generació dels quadrinets"},
        // The ordinals in the plural of the generation's word, as each language writes it.
        {"Catalan", -6, "Generació dels avis cinquens"},
        {"Catalan", 6, "Generació dels nets cinquens"},
        {"Catalan", -25, "Generació dels avis 24ns"},
        {"Spanish", -7, "Generación de los 6.os abuelos"},
        {"Portuguese (Europe)", -21, "Geração dos vigésimos avós"},
        {"Portuguese (Europe)", -25, "Geração dos 24.os avós"},
        {"French", -5, "Génération des 3es arrière-grands-parents"},
        // Italian counted ancestors and descendants' words in the plural, the ordinal a word,
        // the article before a vowel "degli".
        {"Italian", -6, "Generazione dei quinti nonni"},
        {"Italian", -8, "Generazione dei settimi nonni"},
        {"Italian", -9, "Generazione degli ottavi nonni"},
        {"Italian", -12, "Generazione degli undicesimi nonni"},
        {"Italian", -24, "Generazione dei ventitreesimi nonni"},
        {"Italian", -27, "Generazione dei ventiseiesimi nonni"},
        {"Italian", -78, "Generazione dei settantasettesimi nonni"},
        {"Italian", 6, "Generazione dei quarti pronipoti"},
        {"Italian", 4, "Generazione dei pro-pronipoti"},
        {"English (US)", -6, "Generation of 4x Great-Grandparents"},
        // Swedish words its generations down to the great-great-grandchildren's compound, then
        // counts the kin's generations as a branch's are counted, on both sides alike.
        {"Swedish", -2, "Far- och morföräldrarnas generation"},
        {"Swedish", -3, "Anornas 3:e generation"},
        {"Swedish", -12, "Anornas 12:e generation"},
        {"Swedish", 5, "Barnbarnsbarnbarnsbarnens generation"},
        {"Swedish", 6, "Ättlingarnas 6:e generation"},
        {"Swedish", 21, "Ättlingarnas 21:a generation"},
    };
    for (const auto& c : cases) {
        Headings headings(ShippedLanguage(QString::fromUtf8(c.language)));
        EXPECT_EQ(headings(c.generation), c.heading) << c.language << " " << c.generation;
    }
    // An indirect branch's root in the possessive, the kin after it in the indefinite genitive.
    Headings swedish(ShippedLanguage(QStringLiteral("Swedish")), "Ethel");
    EXPECT_EQ(swedish(-3, true), "Ethels anors 3:e generation");
    EXPECT_EQ(swedish(7, true), "Ethels ättlingars 7:e generation");
}

// A generation's heading names the generation its people's words name: the count of a heading
// is the count of the labels under it. Czech "prarodiče" are the grandparents (the grandfather is
// "dědeček"), so its greats stand in front of that word: the "4x pradědeček" stands in the
// "Generace 4x praprarodičů", as in English the 4x Great-Grandfather in the 4x Great-Grandparents.
TEST(GenerationHeadings, WestSlavicHeadingsCountAsTheirPeoplesWords)
{
    const struct {
        const char* language;
        int generation;
        const char* heading;
        const char* father; // the male line's man of that generation
        const char* mother; // its woman
    } cases[] = {
        {"Czech", -3, "Generace praprarodičů", "Pradědeček", "Prababička"},
        {"Czech", -4, "Generace prapraprarodičů", "prapradědeček", "praprababička"},
        {"Czech", -5, "Generace praprapraprarodičů", "praprapradědeček", "prapraprababička"},
        {"Czech", -6, "Generace 4x praprarodičů", "4x pradědeček", "4x prababička"},
        {"Czech", -7, "Generace 5x praprarodičů", "5x pradědeček", "5x prababička"},
        {"Czech", -10, "Generace 8x praprarodičů", "8x pradědeček", "8x prababička"},
        {"Czech", 3, "Generace pravnoučat", "Pravnuk", "Pravnučka"},
        {"Czech", 5, "Generace praprapravnoučat", "praprapravnuk", "praprapravnučka"},
        {"Czech", 6, "Generace 4x pravnoučat", "4x pravnuk", "4x pravnučka"},
        {"Czech", 8, "Generace 6x pravnoučat", "6x pravnuk", "6x pravnučka"},
        {"Slovak", -6, "Generácia 4x prastarých rodičov", "4x prastarý otec", "4x prastará matka"},
        {"Slovak", 6, "Generácia 4x pravnúčat", "4x pravnuk", "4x pravnučka"},
        {"Polish (Prototype)", -6, "Pokolenie 4x pradziadków", "4x pradziadek", "4x prababka"},
        {"Polish (Prototype)", 6, "Pokolenie 4x prawnuków", "4x prawnuk", "4x prawnuczka"},
    };
    for (const auto& c : cases) {
        Headings headings(ShippedLanguage(QString::fromUtf8(c.language)));
        const int steps = std::abs(c.generation);
        const bool up = c.generation < 0;
        const RelationshipNames& names = *headings.run->names;
        EXPECT_EQ(headings(c.generation), c.heading) << c.language << " " << c.generation;
        EXPECT_EQ(S(names.DescribePath(QString(steps, up ? u'A' : u'T'), false)), c.father)
            << c.language << " " << c.generation;
        EXPECT_EQ(S(names.DescribePath(QString(steps, up ? u'B' : u'V'), true)), c.mother)
            << c.language << " " << c.generation;
    }
}

} // namespace
} // namespace rw
