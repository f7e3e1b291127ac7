// A relationship word inside a sentence in the shipped languages: the possessive in the case
// and gender the sentence asks, the Nordic reflexive, the German cases of the word itself, and
// the possessive of a name.
#include "report/language/RelativeGrammar.h"
#include "core/ReportMarks.h"
#include "report/language/ReportPhrases.h"
#include "report/text/ShippedLanguage.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::ShippedLanguage;
using namespace Qt::StringLiterals;

constexpr WordCase Nom = WordCase::Nominative, Acc = WordCase::Accusative, Dat = WordCase::Dative,
                   Ins = WordCase::Instrumental;

TEST(RelativeGrammar, PossessivesAgreeWithOwnerWordAndCase)
{
    const struct {
        const char* language;
        const char* relation;
        PossessedRelative how;
        const char* expected;
    } cases[] = {
        // "heiratete ihren Onkel", "war die Partnerin von ihrem Neffen", "(seine Cousine)".
        {"German", "Onkel 14. Grades", {false, false, false, Acc}, "ihren Onkel 14. Grades"},
        {"German", "Neffe 2. Grades", {false, false, false, Dat}, "ihrem Neffen 2. Grades"},
        {"German", "Cousine", {true, true, false, Acc}, "seine Cousine"},
        {"German", "Cousine", {true, true, false, Dat}, "seiner Cousine"},
        {"German", "Enkelkind", {true, false, false, Acc}, "sein Enkelkind"},
        {"German", "Cousin", {false, false, false, Nom}, "ihr Cousin"},
        // The adverb of "indirekt verwandt" is declined as the adjective of the noun.
        {"German", "indirekt verwandt", {false, false, false, Acc}, "ihren indirekten Verwandten"},
        {"German", "indirekt verwandt", {true, true, false, Acc}, "seine indirekte Verwandte"},
        {"German", "indirekt verwandt", {true, true, false, Nom}, "seine indirekte Verwandte"},
        {"German", "indirekt verwandt", {false, false, false, Nom}, "ihr indirekter Verwandter"},
        {"German", "indirekt verwandt", {false, false, false, Dat}, "ihrem indirekten Verwandten"},
        {"German", "indirekt verwandt", {true, true, false, Dat}, "seiner indirekten Verwandten"},
        // The owner is the sentence's subject: "gifte sig med sin kusin".
        {"Swedish", "kusin", {false, false, true, Acc}, "sin kusin"},
        {"Swedish", "barnbarn", {false, true, true, Acc}, "sitt barnbarn"},
        {"Swedish", "kusins barnbarn", {false, true, true, Acc}, "sin kusins barnbarn"},
        {"Swedish", "indirekt släkting", {true, true, true, Acc}, "sin indirekta släkting"},
        {"Swedish", "kusin", {false, false, false, Nom}, "hennes kusin"},
        {"Norwegian", "andre fetters far", {false, false, true, Acc}, "sin andre fetters far"},
        {"Norwegian", "barnebarn", {true, true, true, Acc}, "sitt barnebarn"},
        {"Danish", "barnebarn", {true, true, true, Acc}, "sit barnebarn"},
        {"Danish", "fætter", {false, false, true, Acc}, "sin fætter"},
        {"English (US)", "first cousin", {false, false, true, Acc}, "her first cousin"},
        // Finnish: the possessive suffix on the relative the subject owns, the object of
        // marrying in the genitive ("meni naimisiin serkkunsa ... kanssa").
        {"Finnish", "serkku", {false, false, true, Acc}, "serkkunsa"},
        {"Finnish", "serkku", {true, true, false, Nom}, "hänen serkkunsa"},
        {"Finnish",
         "kolmannen polven serkku",
         {true, true, true, Acc},
         "kolmannen polven serkkunsa"},
        {"Finnish",
         "epäsuora sukulainen",
         {false, false, false, Nom},
         "hänen epäsuora sukulaisensa"},
        {"Finnish", "epäsuora sukulainen", {false, false, true, Acc}, "epäsuoran sukulaisensa"},
        {"Finnish",
         "isän kolmannen polven serkku",
         {false, false, false, Nom},
         "hänen isänsä kolmannen polven serkku"},
        {"Finnish",
         "isän kolmannen polven serkku",
         {false, false, true, Acc},
         "isänsä kolmannen polven serkun"},
        {"Finnish", "serkun tytär", {true, true, true, Dat}, "serkkunsa tyttären"},
        {"Finnish", "sedän vaimo", {true, true, false, Nom}, "hänen setänsä vaimo"},
        {"Finnish", "isoisä", {true, false, true, Acc}, "isoisänsä"},
        {"Finnish", "sisarentytär", {true, true, false, Nom}, "hänen sisarentyttärensä"},
        {"Finnish", "veli", {false, false, false, Nom}, "hänen veljensä"},
        // In brackets after the partner of the sentence's subject the suffix stands alone:
        // "Hän oli avioliitossa Annan kanssa (serkkunsa)".
        {"Finnish", "pikkuserkku", {true, true, true, Nom}, "pikkuserkkunsa"},
        {"Finnish", "epäsuora sukulainen", {false, false, true, Nom}, "epäsuora sukulaisensa"},
        {"Finnish",
         "isän kolmannen polven serkku",
         {true, false, true, Nom},
         "isänsä kolmannen polven serkku"},
        // The object of marrying: the Czech and Slovak instrumental, the Polish accusative.
        {"Czech", "první bratranec", {false, false, true, Acc}, "se svým prvním bratrancem"},
        {"Czech", "druhá sestřenice", {true, true, true, Acc}, "se svou druhou sestřenicí"},
        {"Czech", "nepřímý příbuzný", {false, false, true, Acc}, "se svým nepřímým příbuzným"},
        {"Czech", "sestřenice 2. stupně", {true, true, true, Acc}, "se svou sestřenicí 2. stupně"},
        {"Polish (Prototype)",
         "kuzynka 3. stopnia",
         {true, true, true, Acc},
         "swoją kuzynkę 3. stopnia"},
        {"Czech", "neteř", {true, true, true, Acc}, "se svou neteří"},
        {"Czech",
         "bratranec, rozdíl generací: 2",
         {false, false, true, Acc},
         "se svým bratrancem, rozdíl generací: 2"},
        {"Slovak", "tretia sesternica", {true, true, true, Acc}, "so svojou treťou sesternicou"},
        {"Slovak", "prvý bratranec", {false, false, true, Acc}, "so svojím prvým bratrancom"},
        {"Slovak", "strýko", {false, false, true, Acc}, "so svojím strýkom"},
        {"Czech", "polorodá sestra", {true, true, true, Acc}, "se svou polorodou sestrou"},
        {"Czech", "polorodý bratr", {false, false, true, Acc}, "se svým polorodým bratrem"},
        {"Slovak", "polorodá sestra", {true, true, true, Acc}, "so svojou polorodou sestrou"},
        {"Slovak", "polorodý brat", {false, false, true, Acc}, "so svojím polorodým bratom"},
        {"Polish (Prototype)",
         "pierwszy kuzyn",
         {false, false, true, Acc},
         "swojego pierwszego kuzyna"},
        {"Polish (Prototype)", "druga kuzynka", {true, true, true, Acc}, "swoją drugą kuzynkę"},
        {"Polish (Prototype)",
         "brat przyrodni",
         {false, false, true, Acc},
         "swojego brata przyrodniego"},
        {"Polish (Prototype)",
         "siostra przyrodnia",
         {true, true, true, Acc},
         "swoją siostrę przyrodnią"},
        {"Polish (Prototype)",
         "pokrewieństwo pośrednie",
         {false, false, true, Acc},
         "swojego dalekiego krewnego"},
        // In brackets after the partner: the nominative with the owner's pronoun.
        {"Polish (Prototype)",
         "pokrewieństwo pośrednie",
         {false, true, false, Nom},
         "jej daleka krewna"},
        {"Polish (Prototype)", "druga kuzynka", {true, true, true, Nom}, "jego druga kuzynka"},
        {"Czech", "první sestřenice", {true, true, true, Nom}, "jeho první sestřenice"},
        {"Czech", "nepřímý příbuzný", {true, true, true, Nom}, "jeho nepřímá příbuzná"},
        {"Slovak", "prvý bratranec", {false, false, true, Nom}, "jej prvý bratranec"},
        {"Polish (Prototype)",
         "pokrewieństwo pośrednie",
         {true, false, true, Dat},
         "swoim dalekim krewnym"},
        // After the "z" of a marriage, a spouse's relative in the instrumental.
        {"Polish (Prototype)",
         "kuzynka 5. stopnia, różnica jednego pokolenia",
         {true, true, true, Ins},
         "swoją kuzynką 5. stopnia, różnica jednego pokolenia"},
        {"Polish (Prototype)", "drugi kuzyn", {false, false, true, Ins}, "swoim drugim kuzynem"},
        {"Polish (Prototype)",
         "brat przyrodni",
         {false, false, true, Ins},
         "swoim bratem przyrodnim"},
        {"Polish (Prototype)", "bratanek", {false, false, true, Ins}, "swoim bratankiem"},
        {"Polish (Prototype)", "siostrzeniec", {false, false, true, Ins}, "swoim siostrzeńcem"},
        {"Polish (Prototype)", "8x prawnuk", {false, false, true, Ins}, "swoim 8x prawnukiem"},
        {"Polish (Prototype)", "ojciec", {false, false, true, Ins}, "swoim ojcem"},
        {"Polish (Prototype)", "ojciec", {false, false, true, Acc}, "swojego ojca"},
        {"Polish (Prototype)", "dziecko", {false, false, true, Ins}, "swoim dzieckiem"},
        {"Polish (Prototype)",
         "pokrewieństwo pośrednie",
         {true, true, true, Ins},
         "swoją daleką krewną"},
        // Spanish and Portuguese: a relative named through another kin takes the article, the
        // possessive goes with that kin; in brackets no article. A word of its own keeps "su".
        {"Spanish",
         "primo segundo del padre",
         {true, false, true, Acc},
         "un primo segundo de su padre"},
        {"Spanish",
         "prima quinta de la madre",
         {false, true, true, Acc},
         "una prima quinta de su madre"},
        {"Spanish",
         "prima segunda de un abuelo",
         {true, true, true, Acc},
         "una prima segunda de un abuelo suyo"},
        {"Spanish",
         "nieto de un primo segundo",
         {false, false, true, Nom},
         "nieto de un primo segundo suyo"},
        {"Spanish",
         "hija de una prima cuarta",
         {true, true, true, Acc},
         "una hija de una prima cuarta suya"},
        {"Spanish", "sobrina segunda", {true, true, true, Acc}, "su sobrina segunda"},
        {"Portuguese (Europe)",
         "primo em segundo grau do pai",
         {true, false, true, Acc},
         "um primo em segundo grau do seu pai"},
        {"Portuguese (Europe)",
         "prima em quarto grau da mãe",
         {true, true, true, Acc},
         "uma prima em quarto grau da sua mãe"},
        {"Portuguese (Brazil)",
         "neta de uma prima em terceiro grau",
         {true, true, true, Acc},
         "uma neta de uma prima em terceiro grau sua"},
        {"Portuguese (Brazil)",
         "filho de um primo em quinto grau",
         {false, false, true, Nom},
         "filho de um primo em quinto grau seu"},
        // Dutch: the possessive goes with the kin the relative is named through, the relative
        // takes the definite article, in brackets too; a word of its own keeps "zijn".
        {"Dutch", "dochter van de neef", {true, true, true, Acc}, "de dochter van zijn neef"},
        {"Dutch",
         "achterneef van de vader",
         {false, false, true, Acc},
         "de achterneef van haar vader"},
        {"Dutch", "kind van de nicht", {true, false, false, Nom}, "het kind van zijn nicht"},
        {"Dutch", "achternicht", {true, true, true, Acc}, "zijn achternicht"},
        {"Portuguese (Europe)",
         "tio em segundo grau",
         {false, false, true, Acc},
         "o seu tio em segundo grau"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = ShippedLanguage(QLatin1String(c.language));
        EXPECT_EQ(PossessiveWithRelative(phrases, QString::fromUtf8(c.relation), c.how),
                  QString::fromUtf8(c.expected))
            << c.language << ": " << c.relation;
    }
}

TEST(RelativeGrammar, GermanWordsAndTheCzechVerbTakeTheirForms)
{
    const struct {
        QString made, expected;
    } cases[] = {
        {GermanGenitiveWithArticle(QStringLiteral("Onkel 3. Grades von Anna"), false),
         QStringLiteral("des Onkels 3. Grades von Anna")},
        {GermanGenitiveWithArticle(QStringLiteral("18-facher Urgroßvater von Anna"), false),
         QStringLiteral("des 18-fachen Urgroßvaters von Anna")},
        // A count is an adjective: strong alone, mixed after a possessive.
        {GermanCountedGreat(QStringLiteral("3-fache Urgroßvater")),
         QStringLiteral("3-facher Urgroßvater")},
        {GermanCountedGreat(QStringLiteral("3-fache Urenkelin")),
         QStringLiteral("3-fache Urenkelin")},
        {GermanCountedGreat(QStringLiteral("3-fache Urenkelkind")),
         QStringLiteral("3-faches Urenkelkind")},
        {GermanRelationInCase(QStringLiteral("3-facher Urgroßonkel 2. Grades"),
                              WordGender::Masculine, WordCase::Accusative),
         QStringLiteral("3-fachen Urgroßonkel 2. Grades")},
        {GermanRelationInCase(QStringLiteral("angeheiratete 3-fache Urgroßtante"),
                              WordGender::Feminine, WordCase::Dative),
         QStringLiteral("angeheirateten 3-fachen Urgroßtante")},
        {GermanPluralGenitive(QStringLiteral("3-fache Urgroßeltern")),
         QStringLiteral("3-fachen Urgroßeltern")},
        {GermanGenitiveWithArticle(QStringLiteral("Neffe"), false), QStringLiteral("des Neffen")},
        {GermanGenitiveWithArticle(QStringLiteral("Tante 2. Grades"), true),
         QStringLiteral("der Tante 2. Grades")},
        {GermanGenitiveWithArticle(QStringLiteral("Enkelkind"), true),
         QStringLiteral("des Enkelkindes")},
        // Both sexes' nouns, each with its own article and case.
        {GermanGenitiveWithArticle(QStringLiteral("Urgroßonkel/Urgroßtante 2. Grades von Anna"),
                                   false),
         QStringLiteral("des Urgroßonkels/der Urgroßtante 2. Grades von Anna")},
        {GermanGenitiveWithArticle(QStringLiteral("Cousin/Cousine"), false),
         QStringLiteral("des Cousins/der Cousine")},
        {GermanByMarriage(QStringLiteral("18-facher Urgroßonkel"), QStringLiteral("angeheiratet"),
                          false),
         QStringLiteral("angeheirateter 18-facher Urgroßonkel")},
        {GermanByMarriage(QStringLiteral("Tante"), QStringLiteral("angeheiratet"), true),
         QStringLiteral("angeheiratete Tante")},
        {GermanStepFirst(QStringLiteral("19-fache Urstiefgroßmutter"), QStringLiteral("Stief")),
         QStringLiteral("19-fache Stiefurgroßmutter")},
        {MarriageVerbBeforeRelative(ShippedLanguage(QStringLiteral("Czech")),
                                    QStringLiteral("uzavřela sňatek s osobou")),
         QStringLiteral("uzavřela sňatek")},
        // A name that keeps its form takes no carrier; the preposition takes its vowel. A given
        // name in -e may decline ("s Marií") and keeps the carrier after "with".
        {LeadBeforeName(ShippedLanguage(QStringLiteral("Czech")),
                        QStringLiteral("uzavřel sňatek s osobou"), QStringLiteral("Ann Boleyn"),
                        true),
         QStringLiteral("uzavřel sňatek s")},
        {LeadBeforeName(ShippedLanguage(QStringLiteral("Czech")),
                        QStringLiteral("uzavřel sňatek s osobou"), QStringLiteral("Marie Hanover"),
                        true),
         QStringLiteral("uzavřel sňatek s osobou")},
        {LeadBeforeName(ShippedLanguage(QStringLiteral("Czech")),
                        QStringLiteral("uzavřel sňatek s osobou"),
                        LinkTextMark + QStringLiteral("Sarah Bloom"), true),
         QStringLiteral("uzavřel sňatek se")},
        {LeadBeforeName(ShippedLanguage(QStringLiteral("Slovak")),
                        QStringLiteral("uzavrel manželstvo s osobou"),
                        QStringLiteral("Sarah Bloom"), true),
         QStringLiteral("uzavrel manželstvo so")},
        {LeadBeforeName(ShippedLanguage(QStringLiteral("Czech")),
                        QStringLiteral("byl partnerem osoby"), QStringLiteral("Ann Walsh"), true),
         QStringLiteral("byl partnerem")},
        {LeadBeforeName(ShippedLanguage(QStringLiteral("Czech")),
                        QStringLiteral("uzavřel sňatek s osobou"), QStringLiteral("Maria Shriver"),
                        true),
         QStringLiteral("uzavřel sňatek s osobou")},
        {LeadBeforeName(ShippedLanguage(QStringLiteral("Czech")),
                        QStringLiteral("uzavřela sňatek s osobou"), QStringLiteral("John Carter"),
                        false),
         QStringLiteral("uzavřela sňatek s osobou")},
        // One adopter takes the carrier in the singular; the branch is reached through a person.
        {SingularCarrier(ShippedLanguage(QStringLiteral("Czech")), QStringLiteral("osobami")),
         QStringLiteral("osobou")},
        {SingularCarrier(ShippedLanguage(QStringLiteral("Slovak")), QStringLiteral("osobám")),
         QStringLiteral("osobe")},
        {SingularCarrier(ShippedLanguage(QStringLiteral("Polish (Prototype)")),
                         QStringLiteral("przez")),
         QStringLiteral("przez")},
        {ViaPerson(ShippedLanguage(QStringLiteral("Czech")), QStringLiteral("přes"),
                   QStringLiteral("Gustaf Smith"), u"M"),
         QStringLiteral("přes osobu Gustaf Smith")},
        {ViaPerson(ShippedLanguage(QStringLiteral("Czech")), QStringLiteral("přes"),
                   QStringLiteral("Rose Fitzgerald"), u"F"),
         QStringLiteral("přes Rose Fitzgerald")},
        {ViaPerson(ShippedLanguage(QStringLiteral("Polish (Prototype)")), QStringLiteral("przez"),
                   QStringLiteral("VIRGINIA BENNETT[139]"), u"F"),
         QStringLiteral("przez VIRGINIĘ BENNETT[139]")},
        {ViaPerson(ShippedLanguage(QStringLiteral("English (US)")), QStringLiteral("via"),
                   QStringLiteral("Gustaf Smith"), u"M"),
         QStringLiteral("via Gustaf Smith")},
        {ViaPerson(ShippedLanguage(QStringLiteral("Finnish")), QStringLiteral("<name> kautta"),
                   u"ANNA BERG"_s + CrossRefOpen + u"10"_s + CrossRefClose, u"F"),
         u"ANNA BERGIN"_s + CrossRefOpen + u"10"_s + CrossRefClose + u" kautta"_s},
        // Finnish "koskee" takes its owner and a count's nouns in the partitive, from the file.
        {FinnishPicturesRelate(ShippedLanguage(QStringLiteral("Finnish")), 4,
                               QStringLiteral("Kuva"), QStringLiteral("muut "),
                               QStringLiteral("Anna Berg")),
         QStringLiteral("Neljä muuta kuvaa koskee henkilöä Anna Berg")},
        {FinnishPicturesRelate(ShippedLanguage(QStringLiteral("Finnish")), 2,
                               QStringLiteral("Kuva"), QString(), QStringLiteral("John ja Mary")),
         QStringLiteral("Kaksi kuvaa koskee henkilöitä John ja Mary")},
        {FinnishPicturesRelate(ShippedLanguage(QStringLiteral("Finnish")), 1,
                               QStringLiteral("Kuva"), QString(), QStringLiteral("tämä lähde")),
         QStringLiteral("Kuva koskee tätä lähdettä")},
        {FinnishPicturesRelate(ShippedLanguage(QStringLiteral("Swedish")), 2,
                               QStringLiteral("Bild"), QString(), QStringLiteral("Anna")),
         QString()},
        // The joins the sentence code asks for, German beside a language without its forms.
        {NameAfterPreposition(ShippedLanguage(QStringLiteral("German")),
                              LinkTextMark + QStringLiteral("Herr Müller")),
         LinkTextMark + QStringLiteral("Herrn Müller")},
        {NameAfterPreposition(ShippedLanguage(QStringLiteral("English (US)")),
                              QStringLiteral("Herr Müller")),
         QStringLiteral("Herr Müller")},
        {RelativeByMarriage(ShippedLanguage(QStringLiteral("German")), QStringLiteral("Onkel"),
                            false),
         QStringLiteral("angeheirateter Onkel")},
        {RelativeByMarriage(ShippedLanguage(QStringLiteral("English (US)")),
                            QStringLiteral("uncle"), false),
         QStringLiteral("uncle by marriage")},
        {SpouseOfRelative(ShippedLanguage(QStringLiteral("German")), QStringLiteral("Onkel"),
                          QStringLiteral("Ehefrau"), false, false),
         QStringLiteral("Ehefrau des Onkels")},
        // Dutch: the spouse before the relative with "van de", "van het"; the by-marriage
        // adjective before its word.
        {SpouseOfRelative(ShippedLanguage(QStringLiteral("Dutch")),
                          QStringLiteral("achterkleinzoon"), QStringLiteral("echtgenote"), false,
                          false),
         QStringLiteral("echtgenote van de achterkleinzoon")},
        {SpouseOfRelative(ShippedLanguage(QStringLiteral("Dutch")), QStringLiteral("kleinkind"),
                          QStringLiteral("echtgenoot"), true, false),
         QStringLiteral("echtgenoot van het kleinkind")},
        {RelativeByMarriage(ShippedLanguage(QStringLiteral("Dutch")), QStringLiteral("Tante"),
                            true),
         QStringLiteral("Aangetrouwde tante")},
        {RelativeByMarriage(ShippedLanguage(QStringLiteral("Dutch")),
                            QStringLiteral("13x achteroudoom"), false),
         QStringLiteral("aangetrouwde 13x achteroudoom")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.made, c.expected);
}

// A child adopted by one partner is told as adopted by that partner, in the child's gender
// (never "(adoption par Mary)", which says that Mary was adopted).
TEST(RelativeGrammar, AChildAdoptedByOnePartnerNamesTheAdopter)
{
    struct Case {
        const char* language;
        const char16_t* adopterSex;
        const char16_t* childSex;
        const char* expected;
    };
    const Case cases[] = {
        {"English (UK)", u"F", u"M", "(adoption by Mary Jones)"},
        {"German", u"F", u"F", "(adoptiert von Mary Jones)"},
        {"Dutch", u"F", u"M", "(geadopteerd door Mary Jones)"},
        {"Danish", u"F", u"M", "(adopteret af Mary Jones)"},
        {"Norwegian", u"F", u"M", "(adoptert av Mary Jones)"},
        {"Swedish", u"F", u"F", "(adopterad av Mary Jones)"},
        {"Finnish", u"F", u"M", "(Mary Jonesin ottolapsi)"},
        {"French", u"F", u"F", "(adoptée par Mary Jones)"},
        {"French (Belgium)", u"F", u"M", "(adopté par Mary Jones)"},
        {"Italian", u"F", u"F", "(adottata da Mary Jones)"},
        {"Italian", u"F", u"U", "(adottato da Mary Jones)"},
        {"Spanish", u"F", u"M", "(adoptado por Mary Jones)"},
        {"Catalan", u"F", u"F", "(adoptada per Mary Jones)"},
        {"Portuguese (Europe)", u"F", u"F", "(adotada por Mary Jones)"},
        {"Portuguese (Brazil)", u"F", u"M", "(adotado por Mary Jones)"},
        {"Czech", u"F", u"F", "(adoptována osobou Mary Jones)"},
        {"Slovak", u"F", u"M", "(adoptovaný osobou Mary Jones)"},
        {"Polish (Prototype)", u"M", u"F", "(adoptowana przez Johna Cartera)"},
    };
    for (const Case& c : cases) {
        const bool man = QStringView(c.adopterSex) == u"M";
        EXPECT_EQ(
            AdoptedByOnePartner(ShippedLanguage(QString::fromUtf8(c.language)),
                                man ? QStringLiteral("John Carter") : QStringLiteral("Mary Jones"),
                                QString::fromUtf16(c.adopterSex), QString::fromUtf16(c.childSex)),
            QString::fromUtf8(c.expected))
            << c.language;
    }
}

TEST(RelativeGrammar, RomanceOrdinalsAgreeWithTheRelativeTheyOpen)
{
    const struct {
        const char* language;
        const char* text;
        bool female;
        const char* expected;
    } cases[] = {
        {"Italian", "Secondo Cugina del Padre", true, "Seconda Cugina del Padre"},
        {"Italian", "21° pro-prozia", true, "21ª pro-prozia"},
        {"Italian", "Terzo Cugino", false, "Terzo Cugino"},
        {"Portuguese (Europe)", "Décimo nono Neta", true, "Décima nona Neta"},
        {"Portuguese (Europe)", "tia-vigésimo avó", true, "tia-vigésima avó"},
        {"Portuguese (Europe)", "21.º avó", true, "21.ª avó"},
        // The ordinal of another noun keeps that noun's gender.
        {"Portuguese (Europe)", "prima em terceiro grau", true, "prima em terceiro grau"},
        {"French", "Premier Cousine", true, "Première Cousine"},
        {"French", "Deuxième Cousine", true, "Deuxième Cousine"},
        {"German", "Zweite Cousine", true, "Zweite Cousine"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = ShippedLanguage(QLatin1String(c.language));
        EXPECT_EQ(OrdinalsAgreeWithRelative(phrases, QString::fromUtf8(c.text), c.female),
                  QString::fromUtf8(c.expected))
            << c.language;
    }
}

// The partner after a verb of marrying: Finnish takes the genitive before "kanssa", an age
// before the name as an adjective, Polish its participle; a link, a cross-reference and a
// bracket stay after the name.
TEST(RelativeGrammar, PartnerAsTheObjectOfMarrying)
{
    const QString ref = QString(CrossRefOpen) + u"12"_s + CrossRefClose;
    const struct {
        const char* language;
        QString partner;
        const char* age;
        QString expected;
        const char* sex = "";
    } cases[] = {
        {"Finnish", u"Mary Ellis"_s + ref, ", noin 19-vuotiaana",
         u"noin 19-vuotiaan Mary Ellisin"_s + ref + u" kanssa"_s},
        {"Finnish", u"Victoria Mary Louisa (tuntematon)"_s, "",
         u"Victoria Mary Louisan (tuntematon) kanssa"_s},
        {"Finnish", u"Mary_II (tuntematon)"_s + ref, "",
         u"Mary_II:n (tuntematon)"_s + ref + u" kanssa"_s},
        {"Finnish", u"Anna Berg"_s, ", vauvana", u"Anna Bergin kanssa, vauvana,"_s},
        // A name's own closing stop is the mark a sentence's stop may take over; the stop of
        // an abbreviation falls before the colon of its ending.
        {"Finnish", u"Gustaf Smith Sr"_s + NameStopMark + ref, "",
         u"Gustaf Smith Sr:n"_s + ref + u" kanssa"_s},
        {"English (US)", u"Mary Ellis"_s + ref, ", aged 19",
         u"Mary Ellis"_s + ref + u", aged 19,"_s},
        // Polish: the age before the name in the partner's gender, its years a count; a stage
        // of life stays after the name.
        {"Polish (Prototype)", u"Mary Ellis"_s + ref, ", w wieku 22 lat",
         u"liczącą 22 lata Mary Ellis"_s + ref, "F"},
        {"Polish (Prototype)", u"John Hill"_s, ", w wieku około 24 lat",
         u"liczącego około 24 lat Johna Hilla"_s, "M"},
        {"Polish (Prototype)", u"Anna Berg"_s, ", w dzieciństwie", u"Annę Berg, w dzieciństwie,"_s,
         "F"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = ShippedLanguage(QLatin1String(c.language));
        EXPECT_EQ(PartnerAsObject(phrases, c.partner, QString::fromUtf8(c.age),
                                  QString::fromLatin1(c.sex)),
                  c.expected)
            << c.language << ": " << c.partner.toStdString();
    }
    const ReportPhrases finnish = ShippedLanguage(u"Finnish"_s);
    EXPECT_EQ(RelativeThenPartner(finnish, u"serkkunsa"_s, u"Mary Hanover"_s),
              u"serkkunsa Mary Hanoverin kanssa"_s);
    EXPECT_EQ(
        RelativeThenPartner(ShippedLanguage(u"English (US)"_s), u"his cousin"_s, u"Mary Hanover"_s),
        u"his cousin, Mary Hanover"_s);
}

TEST(RelativeGrammar, NamesInThePossessiveOfTheirLanguage)
{
    const struct {
        const char* language;
        const char* name;
        const char* expected;
    } cases[] = {
        {"Finnish", "William", "Williamin"},
        {"Finnish", "Diana", "Dianan"},
        {"Finnish", "Henry", "Henryn"},
        {"Finnish", "Elizabeth_II", "Elizabeth_II:n"},
        {"Finnish", "John F", "John F:n"},
        // A heading's name in capitals takes its ending in capitals.
        {"Finnish", "GINEVRA WEASLEY", "GINEVRA WEASLEYN"},
        {"Finnish", "ROBERT FELLOWES", "ROBERT FELLOWESIN"},
        {"Finnish", "HENRY_III", "HENRY_III:N"},
        {"Finnish", "JOHN F", "JOHN F:N"},
        // An abbreviation's full stop falls before the colon, a name's own stop mark too.
        {"Finnish", "Joh.", "Joh:n"},
        {"Finnish", "Gustaf Smith Sr\x10", "Gustaf Smith Sr:n"},
        {"Finnish", "ROBERT SHRIVER JR.", "ROBERT SHRIVER JR:N"},
        // Latin "-us" as Finnish declines it; a diphthong or a single syllable takes "-in".
        {"Finnish", "Ignatius", "Ignatiuksen"},
        {"Finnish", "Philip_II Augustus", "Philip_II Augustuksen"},
        {"Finnish", "Hubertus", "Hubertuksen"},
        {"Finnish", "Pius", "Piuksen"},
        {"Finnish", "IGNATIUS", "IGNATIUKSEN"},
        {"Finnish", "Claus", "Clausin"},
        {"Finnish", "Gus", "Gusin"},
        {"Finnish", "Thomas", "Thomasin"},
        {"German", "Hans", "Hans'"},
        {"German", "Herr Müller", "Herrn Müllers"},
        {"German", "Anna", "Annas"},
        {"Swedish", "Anna", "Annas"},
        {"Swedish", "Beatrix", "Beatrix'"},
        {"Danish", "Franz", "Franz'"},
        {"Norwegian", "Max", "Max'"},
        {"Danish", "Alfonso_XIII (ukendt)", "Alfonso_XIII's"},
        {"Swedish", "Henry Tudor King Henry VIII", "Henry Tudor King Henry VIII:s"},
        {"Swedish", "Louis_XIX", "Louis_XIX:s"},
        {"Swedish", "Gustaf Smith Sr.", "Gustaf Smith Sr:s"},
        {"Swedish", "Gustaf Smith Sr\x10", "Gustaf Smith Sr:s"},
        {"Danish", "Christian IV", "Christian IV's"},
        {"Danish", "Gustaf Smith Sr.", "Gustaf Smith Sr.s"},
        {"Norwegian", "Olav V", "Olav Vs"},
        {"Swedish", "Ivan", "Ivans"},
        {"English (US)", "Mathilde (unknown)", "Mathilde's"},
        {"English (US)", "Max", "Max's"},
        {"English (US)", "Charles", "Charles'"},
        {"English (US)", "Anna", "Anna's"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = ShippedLanguage(QLatin1String(c.language));
        EXPECT_EQ(NameInPossessive(phrases, QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.expected))
            << c.language;
    }
}

TEST(RelativeGrammar, ItalianArticlesAndOrdinalsAgreeWithTheirNoun)
{
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Cugina del bisnonna", "Cugina della bisnonna"},
        {"Pronipote della terzo cugina", "Pronipote della terza cugina"},
        {"Moglie del cugino della nonno", "Moglie del cugino del nonno"},
        {"Marito della secondo cugina del trisavola",
         "Marito della seconda cugina della trisavola"},
        {"seconda cugina del quadrisavola\u200E*902 di Victoria",
         "seconda cugina della quadrisavola\u200E*902 di Victoria"},
        {"fratello della madre del quadrisavolo", "fratello della madre del quadrisavolo"},
        {"Marito della pronipote", "Marito della pronipote"},
        {"Figlia del 9\u00AA cugino", "Figlia del 9\u00B0 cugino"},
        // A noun of either gender: the ordinal takes the article's.
        {"Marito della 6\u00B0 pronipote", "Marito della 6\u00AA pronipote"},
        {"Moglie del 5\u00AA pronipote", "Moglie del 5\u00B0 pronipote"},
        // "del", "della" elide before a vowel, also before the figures read with one.
        {"Moglie del ottavo cugino", "Moglie dell'ottavo cugino"},
        {"Sorella della 11\u00AA nonna", "Sorella dell'11\u00AA nonna"},
        {"Cugino del 8\u00B0 nonno", "Cugino dell'8\u00B0 nonno"},
        {"Cugino del 83\u00B0 nonno", "Cugino dell'83\u00B0 nonno"},
        {"Cugino del 18\u00B0 nonno", "Cugino del 18\u00B0 nonno"},
        {"Cugino del 1\u00B0 grado", "Cugino del 1\u00B0 grado"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ItalianArticlesAgree(QString::fromUtf8(c.text)).toStdString(), c.expected)
            << c.text;
}

TEST(RelativeGrammar, RomanceChainsOfStepsTakeTheirArticles)
{
    const struct {
        const char* language;
        const char* chain;
        const char* expected;
    } cases[] = {
        {"Italian", "Fratello di padre.", "Fratello del padre."},
        {"Italian", "Figlia di figlia di madre", "Figlia della figlia della madre"},
        {"Spanish", "Hija de hija de hermano de madre.",
         "Hija de la hija del hermano de la madre."},
        {"Portuguese (Europe)", "Irm\u00E3o de pai de m\u00E3e", "Irm\u00E3o do pai da m\u00E3e"},
        {"Catalan", "Germ\u00E0 de pare de esposa", "Germ\u00E0 del pare de l'esposa"},
        {"French", "Fr\u00E8re de p\u00E8re de \u00E9pouse de m\u00E8re.",
         "Fr\u00E8re du p\u00E8re de l'\u00E9pouse de la m\u00E8re."},
        // What is no kinship noun keeps its bare "of".
        {"Spanish", "Hija de Victoria", "Hija de Victoria"},
        {"English (US)", "Father's father", "Father's father"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = ShippedLanguage(QLatin1String(c.language));
        EXPECT_EQ(RomanceChainArticles(phrases, QString::fromUtf8(c.chain)).toStdString(),
                  c.expected)
            << c.language;
    }
}

// The step word a relation held inside set before the rest; a French or Norwegian count stays
// first.
TEST(RelativeGrammar, StepWordsLeadTheirRelation)
{
    const struct {
        const char* language;
        const char* relation;
        const char* step;
        const char* expected;
    } cases[] = {
        {"French", "Arrière-Belle-grand-mère", "Belle-", "Belle-Arrière-grand-mère"},
        {"French", "20e Arrière-Belle-grand-mère", "Belle-", "20e Belle-arrière-grand-mère"},
        {"German", "Urgroßmutter", "Stief", "Stiefurgroßmutter"},
        {"Norwegian", "15x tippoldemor", "Ste", "15x stetippoldemor"},
        {"Norwegian", "Tippoldemor", "Ste", "SteTippoldemor"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = ShippedLanguage(QLatin1String(c.language));
        EXPECT_EQ(StepWordFirst(phrases, QString::fromUtf8(c.relation), QString::fromUtf8(c.step))
                      .toStdString(),
                  c.expected)
            << c.relation;
    }
}

// Polish names in the case their governing word asks, each name by the person's sex; what is
// no declinable name keeps its form.
TEST(RelativeGrammar, PolishNamesInTheCaseTheSentenceAsks)
{
    constexpr PolishCase Gen = PolishCase::Genitive, Acc = PolishCase::Accusative,
                         Ins = PolishCase::Instrumental;
    const QString ref = QString(CrossRefOpen) + u"54"_s + CrossRefClose;
    const struct {
        QString name;
        bool female;
        PolishCase grammaticalCase;
        QString expected;
    } cases[] = {
        {u"Ernest Augustus of_Hanover Hanover"_s + ref, false, Gen,
         u"Ernesta Augustusa of_Hanover Hanovera"_s + ref},
        {u"Diana Frances Spencer"_s, true, Gen, u"Diany Frances Spencer"_s},
        {u"George Bingham"_s, false, Gen, u"George'a Binghama"_s},
        {u"James Thomas Lee"_s, false, Gen, u"Jamesa Thomasa Lee'ego"_s},
        {u"David Lee Townsend"_s, false, Ins, u"Davidem Lee'em Townsendem"_s},
        {u"Henry Carey"_s, false, Gen, u"Henry'ego Careya"_s},
        {u"Stanley Murray"_s, false, Ins, u"Stanleyem Murrayem"_s},
        {u"Jerzy Kowalski"_s, false, Gen, u"Jerzego Kowalskiego"_s},
        {u"Maria Monika Kowalska"_s, true, Gen, u"Marii Moniki Kowalskiej"_s},
        {u"Alexander Duff"_s, false, Gen, u"Alexandra Duffa"_s},
        {u"Edward VIII Windsor"_s, false, Gen, u"Edwarda VIII Windsora"_s},
        {u"Sir John F. Smith"_s, false, Gen, u"Sir Johna F. Smitha"_s},
        {u"Alexander (Sachie) McCorquodale"_s, false, Gen, u"Alexandra (Sachie) McCorquodale'a"_s},
        {u"Ludwig_IX of_Hesse- Darmstadt (nieznane)"_s, false, Gen,
         u"Ludwiga_IX of_Hesse- Darmstadt (nieznane)"_s},
        {u"Anna Skarne"_s, true, Ins, u"Anną Skarne"_s},
        {u"Maria-Anna von_Humboldt"_s, true, Ins, u"Marią-Anną von_Humboldt"_s},
        {u"Mark Phillips"_s, false, Ins, u"Markiem Phillipsem"_s},
        {u"George Windsor"_s, false, Ins, u"George'em Windsorem"_s},
        {u"Isabella Valsassina"_s, true, Acc, u"Isabellę Valsassinę"_s},
        {u"Marie Hanover"_s, true, Acc, u"Marie Hanover"_s},
        {u"John Smith"_s, false, Acc, u"Johna Smitha"_s},
        // A heading in capitals keeps its titles as the words in small letters would.
        {u"GUSTAF SMITH SR."_s, false, Acc, u"GUSTAFA SMITHA SR."_s},
        {u"HENRY GREY DUKE OF SUFFOLK"_s, false, Gen, u"HENRY'EGO GREYA DUKE OF SUFFOLK"_s},
        // ... and its particles and ordinals too.
        {u"JOHN DE LA POLE 2ND DUKE OF SUFFOLK"_s + ref, false, Acc,
         u"JOHNA DE LA POLE 2ND DUKE OF SUFFOLK"_s + ref},
        {u"HENRY OF VALOIS KING HENRY II OF FRANCE"_s, false, Acc,
         u"HENRY'EGO OF VALOIS KING HENRY II OF FRANCE"_s},
        {u"JOHN POLE 2ND"_s, false, Gen, u"JOHNA POLE'A 2ND"_s},
        {u"John Stewart Of Lorn"_s, false, Gen, u"Johna Stewarta Of Lorn"_s},
        // A particle of its own or a title after the names: what follows keeps its form.
        {u"Francis of Valois King Francis II of France"_s, false, Ins,
         u"Francisem of Valois King Francis II of France"_s},
        {u"Henry Grey Duke of Suffolk"_s, false, Gen, u"Henry'ego Greya Duke of Suffolk"_s},
        {u"Henry Stuart Lord Darnley"_s, false, Ins, u"Henrym Stuartem Lord Darnley"_s},
        {u"James Stewart The Black Knight Of Lorn"_s, false, Ins,
         u"Jamesem Stewartem The Black Knight Of Lorn"_s},
        {u"George Douglas Styled Master of Angus"_s, false, Gen,
         u"George'a Douglasa Styled Master of Angus"_s},
        {u"Arthur Tudor Knight of the Garter"_s, false, Ins,
         u"Arthurem Tudorem Knight of the Garter"_s},
        {u"William Seymour Marquess of Hertford"_s, false, Gen,
         u"Williama Seymoura Marquess of Hertford"_s},
        {u"HELENA NOWAK"_s, true, Acc, u"HELENĘ NOWAK"_s},
        // A quoted nickname is cited as it is; an English -ie is said as an i.
        {u"John Francis \"Honey Fitz\" Fitzgerald"_s, false, Gen,
         u"Johna Francisa \"Honey Fitz\" Fitzgeralda"_s},
        {u"William \u201EBig Mike\u201D Smith"_s, false, Ins,
         u"Williamem \u201EBig Mike\u201D Smithem"_s},
        {u"Charlie Crombie"_s, false, Gen, u"Charliego Crombiego"_s},
        {u"Archie Bigwood"_s, false, Ins, u"Archiem Bigwoodem"_s},
        {u"Charlie Crombie"_s, false, Acc, u"Charliego Crombiego"_s},
        // An English -ca declines as the -ka it is said as.
        {u"Rebecca Keeler"_s, true, Acc, u"Rebeccę Keeler"_s},
        {u"Angelica Smith"_s, true, Ins, u"Angelicą Smith"_s},
        {u"Angelica Smith"_s, true, Gen, u"Angeliki Smith"_s},
        {u"Rebecca Keeler"_s, true, Gen, u"Rebekki Keeler"_s},
        {u"AMERICA"_s, true, Acc, u"AMERICĘ"_s},
        // A man's -i declines as an adjective; a woman's, and a vowel's -i, keep their form.
        {u"Luigi Rossi"_s, false, Gen, u"Luigiego Rossiego"_s},
        {u"Giovanni Verdi"_s, false, Ins, u"Giovannim Verdim"_s},
        {u"Max Tomaselli"_s, false, Acc, u"Maxa Tomaselliego"_s},
        {u"Naomi Smith"_s, true, Gen, u"Naomi Smith"_s},
        {u"Kai Berg"_s, false, Gen, u"Kai Berga"_s},
        // A man's -o drops its vowel, the Latin names keep their -n; a woman's keeps its form.
        {u"Alfonso_XIII (nieznane)"_s, false, Gen, u"Alfonsa_XIII (nieznane)"_s},
        {u"Pedro Sancho"_s, false, Ins, u"Pedrem Sanchem"_s},
        {u"Diego Antonio"_s, false, Ins, u"Diegiem Antoniem"_s},
        {u"Otto Hugo"_s, false, Gen, u"Ottona Hugona"_s},
        {u"Bruno Leo"_s, false, Ins, u"Brunonem Leonem"_s},
        {u"Margo Smith"_s, true, Gen, u"Margo Smith"_s},
        // A German -e after letters that end no English word is said: the name declines as an
        // adjective. The silent English -e keeps its apostrophe.
        {u"Bernd Lampe"_s, false, Gen, u"Bernda Lampego"_s},
        {u"Karl Reinke"_s, false, Ins, u"Karlem Reinkem"_s},
        {u"Hans Schulze"_s, false, Acc, u"Hansa Schulzego"_s},
        {u"Fulke Burke"_s, false, Gen, u"Fulke'a Burke'a"_s},
        {u"Anna Lampe"_s, true, Gen, u"Anny Lampe"_s},
        // An English -ew keeps its letters behind an apostrophe, the Russian -iew declines.
        {u"Matthew Andrew"_s, false, Gen, u"Matthew'a Andrew'a"_s},
        {u"Matthew Lebiediew"_s, false, Ins, u"Matthew'em Lebiediewem"_s},
        // A ruler's numeral joined by "_" leaves the name before it to decline.
        {u"Frederick_III (nieznane)"_s, false, Acc, u"Fredericka_III (nieznane)"_s},
        {u"Alexander_II Nicholoevich Romanov"_s, false, Gen,
         u"Alexandra_II Nicholoevicha Romanova"_s},
        {u"Louis_IV of_Hesse"_s, false, Ins, u"Louisem_IV of_Hesse"_s},
        {u"Ludwig_IXa Berg"_s, false, Gen, u"Ludwig_IXa Berga"_s},
        // A given name is a noun whatever its ending; a j takes the -i of the genitive.
        {u"Fredericka Ann Duhrrson"_s, true, Gen, u"Fredericki Ann Duhrrson"_s},
        {u"Fredericka Ann Duhrrson"_s, true, Acc, u"Frederickę Ann Duhrrson"_s},
        {u"Anna Zawadzka"_s, true, Gen, u"Anny Zawadzkiej"_s},
        {u"Pani Zawadzka"_s, true, Acc, u"Panią Zawadzką"_s},
        {u"Sonja Haraldsen"_s, true, Gen, u"Sonji Haraldsen"_s},
        {u"Maja Berg"_s, true, Gen, u"Mai Berg"_s},
        // A woman's names joined by "_" decline each; a particle's place keeps its form.
        {u"Dona_Maria da_Gloria (nieznane)"_s, true, Gen, u"Dony_Marii da_Gloria (nieznane)"_s},
        {u"Dona_Maria of_Bourbon"_s, true, Acc, u"Donę_Marię of_Bourbon"_s},
        {u"Mary_of_Teck"_s, true, Gen, u"Mary_of_Teck"_s},
        // "Earl" before the names is a given name, after them a title.
        {u"Earl Winfield Spencer"_s, false, Ins, u"Earlem Winfieldem Spencerem"_s},
        {u"Matthew Stuart Earl of Lennox"_s, false, Gen, u"Matthew'a Stuarta Earl of Lennox"_s},
        // The word of a woman's unknown given name takes the forms its language file gives.
        {u"Pani Carter"_s, true, Acc, u"Panią Carter"_s},
        {u"Pani Carter"_s, true, Gen, u"Pani Carter"_s},
        {u"PANI CARTER"_s, true, Ins, u"PANIĄ CARTER"_s},
    };
    const ReportPhrases polish = ShippedLanguage(u"Polish (Prototype)"_s);
    for (const auto& c : cases)
        EXPECT_EQ(PolishNameInCase(polish, c.name, c.female, c.grammaticalCase), c.expected)
            << c.name.toStdString();
    // A link's target is no name: only its visible text declines.
    const QString linked =
        QString(LinkStartMark) + u"IJan"_s + LinkTextMark + u"Jan Nowak"_s + LinkEndMark;
    EXPECT_EQ(PolishNameInCase(polish, linked, false, Gen),
              QString(LinkStartMark) + u"IJan"_s + LinkTextMark + u"Jana Nowaka"_s + LinkEndMark);
}

// A woman's name with no word in -a or -á keeps its form in the genitive and follows its noun
// alone; a man's name and a declining woman's name take "osoby".
TEST(RelativeGrammar, WestSlavicNamesThatStandUndeclined)
{
    const QString ref = QString(CrossRefOpen) + u"54"_s + CrossRefClose;
    const QString linked =
        QString(LinkStartMark) + u"I7"_s + LinkTextMark + u"Anne Boleyn"_s + LinkEndMark;
    const struct {
        QString name;
        bool female;
        bool alone;
    } cases[] = {
        {u"Anne Boleyn"_s, true, true},
        {u"Sarah Margaret Ferguson"_s + ref, true, true},
        {u"Raine of_Dartmouth McCorquodale"_s, true, true},
        {linked, true, true},
        {u"Diana Frances Spencer"_s, true, false},
        {u"Victoria"_s, true, false},
        {u"Marie Nováková"_s, true, false},
        {u"Guildford Dudley"_s, false, false},
        {u""_s, true, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WestSlavicNameStandsUndeclined(c.name, c.female), c.alone)
            << c.name.toStdString();
}

// A relationship phrase in the genitive after the word it belongs to: the noun by its ending,
// the adjectives before it in its gender, what follows it left alone.
TEST(RelativeGrammar, CzechAndSlovakPhrasesInTheGenitive)
{
    const struct {
        const char* phrase;
        bool slovak;
        const char* genitive;
        bool feminine;
    } cases[] = {
        {"Otec", false, "Otce", false},
        {"matka", false, "matky", true},
        {"sestřenice", false, "sestřenice", true},
        {"bratranec 3. stupně", false, "bratrance 3. stupně", false},
        {"8x pradědeček", false, "8x pradědečka", false},
        {"přivdaná 14x prateta", false, "přivdané 14x pratety", true},
        {"Adoptivní syn", false, "Adoptivního syna", false},
        {"adoptivní matka", false, "adoptivní matky", true},
        {"Adoptované dítě", false, "Adoptovaného dítěte", false},
        {"nepřímý příbuzný", false, "nepřímého příbuzného", false},
        {"neteř", false, "neteře", true},
        {"švagrová", false, "švagrové", true},
        {"strýc", false, "strýce", false},
        {"zeť", false, "zetě", false},
        // The half siblings' hard adjective, apart from the step word "nevlastní".
        {"Polorodý bratr", false, "Polorodého bratra", false},
        {"polorodá sestra", false, "polorodé sestry", true},
        {"polorodý sourozenec", false, "polorodého sourozence", false},
        {"Otec", true, "Otca", false},
        {"starý otec", true, "starého otca", false},
        {"stará matka", true, "starej matky", true},
        {"prvá sesternica", true, "prvej sesternice", true},
        {"tretia sesternica", true, "tretej sesternice", true},
        {"Adoptívny syn", true, "Adoptívneho syna", false},
        {"partner", true, "partnera", false},
        {"neter", true, "netere", true},
        {"strýko", true, "strýka", false},
        {"Dieťa", true, "Dieťaťa", false},
        {"švagriná", true, "švagrinej", true},
        {"Polorodý brat", true, "Polorodého brata", false},
        {"polorodá sestra", true, "polorodej sestry", true},
        {"polorodý súrodenec", true, "polorodého súrodenca", false},
    };
    for (const auto& c : cases) {
        const QString phrase = QString::fromUtf8(c.phrase);
        EXPECT_EQ(CzechSlovakGenitive(phrase, c.slovak, false).toStdString(), c.genitive);
        EXPECT_EQ(CzechSlovakPhraseIsFeminine(phrase, c.slovak), c.feminine) << c.phrase;
    }
}

} // namespace
} // namespace rw
