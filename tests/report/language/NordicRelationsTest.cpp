// Swedish, Finnish and Danish relationship words, each from a chain of step words as
// relationship naming writes it, with a small phrase table of the language.
#include "report/language/NordicRelations.h"
#include "report/language/GreatForms.h"
#include "report/language/ReportPhrases.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

// The chain of possessive step words of a path: the words joined by the language's genitive
// and a blank, closed by a full stop.
QString chain(const QStringList& words, const QString& genitive)
{
    // The genitive goes between words only, so the last word stays bare: {far, far, son} with "s"
    // gives "fars fars son.", and a single word gives just "far.". The ending is appended without
    // regard to the word's own inflection, which for Finnish yields forms such as "poikan" that
    // the naming code has to turn into "pojan".
    return words.join(genitive + u' ') + u'.';
}

// Builds a straight run up or down a family line. Runs are added together to make a path: times(3,
// far) + times(3, son) is three steps up and three down. A count of zero or less gives an empty
// list.
QStringList times(int n, const QString& word)
{
    QStringList words;
    for (int i = 0; i < n; ++i)
        words << word;
    return words;
}

// Fixed ordinals, so that the expected texts depend on the relation code and not on a language's
// real ordinal rules. The Finnish test passes the same class, but its expected words take their
// ordinals from the tables and hold none of the ":e" forms.
class SwedishOrdinals : public RelationshipOrdinals {
public:
    QString Nth(int number) const override { return QStringLiteral("%1:e").arg(number); }
    // The trailing blank belongs to the result, since the cousin word follows it directly. Degree
    // 6 is spelled out to show that the word comes from this call: seven steps up and seven down
    // give "Sjätte kusin", eight give "7:e kusin".
    QString CousinType(int degree) const override
    {
        return degree == 6 ? QStringLiteral("Sj\u00E4tte ") : QStringLiteral("%1:e ").arg(degree);
    }
};

// Takes the tables by value, so the result is independent of the caller's copy. A test can
// therefore change its tables afterwards and build a second set of phrases without disturbing the
// first.
ReportPhrases phrasesOf(const QString& language, LanguageTables tables)
{
    ReportPhrases phrases;
    // Moves this function's own copy; the caller's tables stay filled.
    phrases.setTables(std::move(tables), language);
    phrases.setReportLanguage(language);
    return phrases;
}

} // namespace

// Checks Swedish naming in three parts: a table of paths under one set of phrases, the
// half-sibling forms, and the counted ancestor with other phrases and then with none. With k steps
// up and k down the cousin degree is k - 1, so 2 and 2 is "Kusin", 3 and 3 "Syssling" and 6 and 6
// "Trassling".
TEST(SwedishRelations, ChainsCousinsAndAbbreviations)
{
    LanguageTables tables;
    // Indexed by the steps up to the shared ancestor, not by cousin degree: 3 up and 3 down reads
    // entry 3 for "Tremänning". The final "a" of "fyra" is dropped in "Fyrmänning".
    tables.numbers[2] = QStringLiteral("två");
    tables.numbers[3] = QStringLiteral("tre");
    tables.numbers[4] = QStringLiteral("fyra");
    tables.texts[Phrase::REL_BROTHER] = QStringLiteral("Bror");
    tables.texts[Phrase::REL_HALF_BROTHER] = QStringLiteral("Halvbror");
    tables.texts[Phrase::REL_SIBLING] = QStringLiteral("Syskon");
    tables.texts[Phrase::REL_HALF_SIBLING] = QStringLiteral("Halvsyskon");
    // Forms for a male, a female and an unknown ancestor, divided by slashes. The last step up
    // chooses: ten "far" give "Anfader", nine "far" and a "mor" give "Anmoder".
    tables.texts[Phrase::REL_COUNTED_ANCESTOR] = QStringLiteral("anfader/anmoder/ana");
    // The marker is filled from Nth() with the ancestor's generation, so 10 becomes "i 10:e
    // generationen".
    tables.texts[Phrase::REL_IN_GENERATION] = QStringLiteral("i <nth> generationen");
    const ReportPhrases swedish = phrasesOf(QStringLiteral("Swedish"), tables);
    const SwedishOrdinals ordinals;
    auto word = [&](const QStringList& steps, int style = 0, bool half = false) {
        return SwedishRelationWord(chain(steps, QStringLiteral("s")), half, style, swedish,
                                   ordinals);
    };
    const QString far = QStringLiteral("far"), son = QStringLiteral("son");
    // Relatives use up steps before the ancestor is counted. Ten "far" and a "son" become
    // "farbror", which takes two "far" and leaves eight, still spelled out as four "farfars". With
    // eleven, "bror" takes one and leaves ten, the first counted generation. "Kusin" takes two of
    // twelve and "syssling" three of thirteen, so these also end at 10. Spelled runs pair from the
    // front, leaving an odd "far" last.
    const struct {
        QStringList steps;
        // Chooses the cousin wording: 0 uses the named words, 1 a letter ("A-kusin" for the second
        // cousin), 2 the number of steps ("Tvåmänning"). Style 3 keeps "Kusin" for the first
        // cousin and counts from the second, "Tremänning".
        int style;
        QString out;
    } cases[] = {
        {{far, far}, 0, QStringLiteral("Farfar")},
        {{far, son}, 0, QStringLiteral("Bror")},
        {{far, far, son}, 0, QStringLiteral("Farbror")},
        {{far, far, far, son}, 0, QStringLiteral("Farfars bror")},
        {{far, far, far, far, son}, 0, QStringLiteral("Farfars farbror")},
        {{far, far, son, son}, 0, QStringLiteral("Kusin")},
        {{far, far, son, son}, 2, QStringLiteral("Tvåmänning")},
        {{far, far, son, son}, 3, QStringLiteral("Kusin")},
        {times(3, far) + times(3, son), 0, QStringLiteral("Syssling")},
        {times(3, far) + times(3, son), 1, QStringLiteral("A-kusin")},
        {times(3, far) + times(3, son), 2, QStringLiteral("Tremänning")},
        {times(3, far) + times(3, son), 3, QStringLiteral("Tremänning")},
        {times(4, far) + times(4, son), 2, QStringLiteral("Fyrmänning")},
        // The fifth cousin is the trassling; the sixth is counted by its ordinal.
        {times(6, far) + times(6, son), 0, QStringLiteral("Trassling")},
        {times(7, far) + times(7, son), 0, QStringLiteral("Sj\u00E4tte kusin")},
        {times(8, far) + times(8, son), 0, QStringLiteral("7:e kusin")},
        {{far, son, son}, 0, QStringLiteral("Brorson")},
        {{"mor", "dotter", "dotter"}, 0, QStringLiteral("Systerdotter")},
        {times(6, far), 0, QStringLiteral("Farfars farfars farfar")},
        {times(9, far), 0, QStringLiteral("Farfars farfars farfars farfars far")},
        // From ten generations up the line of ancestors is counted; the relative of the
        // ancestor follows the ancestor's genitive.
        {times(10, far), 0, QStringLiteral("Anfader i 10:e generationen")},
        {times(9, far) + QStringList{"mor"}, 0, QStringLiteral("Anmoder i 10:e generationen")},
        {times(10, far) + QStringList{son}, 0,
         QStringLiteral("Farfars farfars farfars farfars farbror")},
        {times(11, far) + QStringList{son}, 0, QStringLiteral("Anfaders bror i 10:e generationen")},
        {times(10, far) + QStringList{"mor", "dotter"}, 0,
         QStringLiteral("Anfaders syster i 10:e generationen")},
        {times(12, far) + QStringList{son, son}, 0,
         QStringLiteral("Anfaders kusin i 10:e generationen")},
        {times(13, far) + times(3, son), 0,
         QStringLiteral("Anfaders syssling i 10:e generationen")},
        {times(4, son), 0, QStringLiteral("Sonsons sonson")},
        {times(8, son), 0, QStringLiteral("Sonsons sonsons sonsons sonson")},
        // A child of unknown sex: a sibling, an uncle's child a cousin, cousins counted on.
        {{"mor", "barn"}, 0, QStringLiteral("Syskon")},
        {{far, far, "barn"}, 0, QStringLiteral("Fars syskon")},
        {{far, "mor", far, far, son, "barn"}, 0, QStringLiteral("Farmors kusin")},
        {times(5, far) + QStringList{son, "barn", son, "dotter", son}, 0,
         QStringLiteral("Pyssling")},
        {{far, far, son, "barn", son}, 0, QStringLiteral("Kusins son")},
        {{far, son, "barn"}, 0, QStringLiteral("Brors barn")},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, and the printed steps tell which path
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(word(c.steps, c.style), c.out) << qPrintable(c.steps.join(u','));
    EXPECT_EQ(word({far, son}, 0, true), QStringLiteral("Halvbror"));
    EXPECT_EQ(word({far, "barn"}, 0, true), QStringLiteral("Halvsyskon"));
    // Degree 27 in style 1: one Z for 26, then A.
    EXPECT_EQ(word(times(29, far) + times(29, son), 1), QStringLiteral("Za-kusin"));

    // The counted ancestor in the words of the file; a file without them names every step.
    tables.texts[Phrase::REL_COUNTED_ANCESTOR] =
        QStringLiteral("stamfar/stammor/stamf\u00F6r\u00E4lder");
    tables.texts[Phrase::REL_IN_GENERATION] = QStringLiteral("av <nth> led");
    // A fresh object is needed, because the earlier phrases hold their own copy and would still
    // say "anfader".
    const ReportPhrases custom = phrasesOf(QStringLiteral("Swedish"), tables);
    EXPECT_EQ(SwedishRelationWord(chain(times(11, far) + QStringList{son}, QStringLiteral("s")),
                                  false, 0, custom, ordinals),
              QStringLiteral("Stamfars bror av 10:e led"));
    // The entry stays but is empty, while the generation phrase is still set. The empty ancestor
    // text alone must bring back the spelled-out chain, here ten "far" as five "farfar".
    tables.texts[Phrase::REL_COUNTED_ANCESTOR].clear();
    const ReportPhrases without = phrasesOf(QStringLiteral("Swedish"), tables);
    EXPECT_EQ(SwedishRelationWord(chain(times(10, far), QStringLiteral("s")), false, 0, without,
                                  ordinals),
              QStringLiteral("Farfars farfars farfars farfars farfar"));
}

TEST(SwedishRelations, EventPhraseAlternatives)
{
    // The adjacent literals join into one string with two complete groups, so the results show
    // both the choice made and the group left over.
    const QString phrase = QStringLiteral("föddes {\u00AC"
                                          "i\u00A6den} och {\u00AC"
                                          "x\u00A6y}");
    EXPECT_EQ(CheckSwedishAlt(phrase, false, false),
              QStringLiteral("föddes i och {\u00ACx\u00A6y}"));
    // With the first flag unchanged, the last one alone switches from the left alternative "i" to
    // the right one "den".
    EXPECT_EQ(CheckSwedishAlt(phrase, false, true),
              QStringLiteral("föddes den och {\u00ACx\u00A6y}"));
    const QString noBar = QStringLiteral("föddes {\u00AC"
                                         "i}");
    EXPECT_EQ(CheckSwedishAlt(noBar, true, true), noBar);
    // This group has its divider but never closes, unlike the one before, which closes but has no
    // divider.
    const QString open = QStringLiteral("föddes {\u00AC"
                                        "i\u00A6den");
    EXPECT_EQ(CheckSwedishAlt(open, true, true), open);
}

// Finnish chains arrive with a plain "n" after the words, so the naming must also mend the stems:
// "äitin isä." becomes "Äidinisä" and "isän poikan poika." becomes "Veljenpoika".
TEST(FinnishRelations, ChainsCousinsAndLongRuns)
{
    LanguageTables tables;
    // Indexed by cousin degree, one less than the steps on either side: 4 up and 4 down reads
    // entry 3, "Kolmannen polven serkku".
    tables.ordinals[3] = QStringLiteral("Kolmannen");
    tables.ordinals[4] = QStringLiteral("Neljännen");
    tables.texts[Phrase::REL_SISTER] = QStringLiteral("Sisar");
    tables.texts[Phrase::REL_HALF_SISTER] = QStringLiteral("Velipuoli");
    tables.texts[Phrase::REL_SIBLING] = QStringLiteral("Sisarus");
    tables.texts[Phrase::REL_HALF_SIBLING] = QStringLiteral("Sisaruspuoli");
    // Used for long straight runs, with the number one less than the steps. Six "isä" are still
    // spelled out; seven give "6. polven isoisä".
    tables.texts[Phrase::GENERATION_NUMBERED] = QStringLiteral("<n>. polven");
    const ReportPhrases finnish = phrasesOf(QStringLiteral("Finnish"), tables);
    const SwedishOrdinals ordinals;
    const QString isa = QStringLiteral("isä"), aiti = QStringLiteral("äiti"),
                  poika = QStringLiteral("poika"), tytar = QStringLiteral("tytär"),
                  lapsi = QStringLiteral("lapsi");
    // The side of the family matters for uncles: a father's brother is "Setä", a mother's "Eno",
    // while an aunt is "Täti". When the path up is longer than the path down, the surplus stays in
    // front as genitives: 5 up and 4 down is "Isän kolmannen polven serkku". A leading "mies"
    // likewise stays outside the count of the eight steps after it.
    const struct {
        QStringList steps;
        QString out;
    } cases[] = {
        {{isa, isa}, QStringLiteral("Isänisä")},
        {{aiti, isa}, QStringLiteral("Äidinisä")},
        {{isa, isa, isa}, QStringLiteral("Isänisän isä")},
        {{isa, isa, poika}, QStringLiteral("Setä")},
        {{aiti, isa, poika}, QStringLiteral("Eno")},
        {{aiti, isa, tytar}, QStringLiteral("Täti")},
        {{isa, poika, poika}, QStringLiteral("Veljenpoika")},
        {{isa, tytar, tytar}, QStringLiteral("Sisarentytär")},
        {{isa, isa, poika, poika}, QStringLiteral("Serkku")},
        {times(3, isa) + times(3, poika), QStringLiteral("Pikkuserkku")},
        {times(4, isa) + times(4, poika), QStringLiteral("Kolmannen polven serkku")},
        // A child of unknown sex on the way is counted as any child: the cousin words and
        // "sisarus" name either sex.
        {times(5, isa) + QStringList{poika, lapsi, poika, tytar, poika},
         QStringLiteral("Neljännen polven serkku")},
        {times(5, isa) + QStringList{poika, lapsi, poika, poika},
         QStringLiteral("Isän kolmannen polven serkku")},
        {times(5, isa) + QStringList{poika, lapsi, poika}, QStringLiteral("Isänisän pikkuserkku")},
        {times(5, isa) + QStringList{poika, lapsi}, QStringLiteral("Isänisän isän serkku")},
        {{isa, aiti, lapsi}, QStringLiteral("Isän sisarus")},
        {{aiti, lapsi, lapsi}, QStringLiteral("Sisaruksen lapsi")},
        {times(6, isa), QStringLiteral("Isänisän isänisän isänisä")},
        {times(7, isa), QStringLiteral("6. polven isoisä")},
        {times(8, isa), QStringLiteral("7. polven isoisä")},
        {times(6, poika), QStringLiteral("Pojanpojan pojanpojan pojanpoika")},
        {times(8, poika), QStringLiteral("7. polven lapsenlapsi")},
        {times(8, QStringLiteral("lapsi")), QStringLiteral("7. polven lapsenlapsi")},
        {QStringList({"mies"}) + times(8, poika), QStringLiteral("Miehen 7. polven lapsenlapsi")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            FinnishRelationWord(chain(c.steps, QStringLiteral("n")), false, finnish, ordinals),
            c.out)
            << qPrintable(c.steps.join(u','));
    EXPECT_EQ(
        FinnishRelationWord(chain({isa, tytar}, QStringLiteral("n")), true, finnish, ordinals),
        QStringLiteral("Velipuoli"));
    // The half form of a whole word: "Sisarus" is no "Sisar" with more letters.
    EXPECT_EQ(
        FinnishRelationWord(chain({aiti, lapsi}, QStringLiteral("n")), true, finnish, ordinals),
        QStringLiteral("Sisaruspuoli"));
    // Here the last word is put in the genitive too, upper case is kept, and both halves of the
    // compound change. FinnishStepGenitives below leaves the closing "isä." as it is.
    EXPECT_EQ(SubFinnPosses(QStringLiteral("POIKANPOIKAN TYTTÖ")),
              QStringLiteral("POJANPOJAN TYTTÄREN"));
    // A chain as the relationship paths print it, each word in its own case.
    EXPECT_EQ(FinnishStepGenitives(QStringLiteral("Poikan tytärn äitin isä.")),
              QStringLiteral("Pojan tyttären äidin isä."));
}

// Danish takes no ordinals: long lines are named by "olde" and a number of "tip"s. Cousins have
// special words up to 3 steps up and 3 down ("Halvfætter"); for 4 and 4 only the start of the
// plain chain is checked.
TEST(DanishRelations, ChainsCousinsAndPrefixes)
{
    LanguageTables tables;
    // The most "tip"s written out in a row, given as text like other phrases. A straight line has
    // its steps less three: 5 "far" give two, "Tip-tipoldefar", while 7 give four, past the limit,
    // so "4-gange-tipoldefar".
    tables.texts[Phrase::GREAT_GREAT_LIMIT] = QStringLiteral("3");
    tables.texts[Phrase::N_TIMES_GREAT_UP] = QStringLiteral("<N>-gange-");
    tables.texts[Phrase::N_TIMES_GREAT_DOWN] = QStringLiteral("<N>-gange-");
    // Added when a spouse closes a path whose blood relative has a special word. The spouse's sex
    // picks the word: "ægtemand" gives "Halvonkel", "hustru" gives "Halvtante".
    tables.texts[Phrase::REL_BY_MARRIAGE] = QStringLiteral("ved ægteskab");
    const ReportPhrases danish = phrasesOf(QStringLiteral("Danish"), tables);
    const QString far = QStringLiteral("far"), son = QStringLiteral("søn"),
                  datter = QStringLiteral("datter"), barn = QStringLiteral("barn");
    auto word = [&](const QStringList& steps, bool special = true) {
        return DanishRelationWord(chain(steps, QStringLiteral("s")), false, special, danish);
    };
    // A sibling uses up one "far" and the child after it before the "tip"s are counted. Seven
    // "far", "datter" and six "son" leave six steps on both sides, three "tip"s each, all spelled
    // out. One more "son" makes four below, so both sides switch to numbers: "3-gange-" and
    // "4-gange-". A single "tip" is never numbered, as in "Tipoldefars brors 4-gange-tipoldesøn".
    const struct {
        QStringList steps;
        // Turns on words such as "Grandonkel"; without it the same path is the plain "Farfars
        // bror".
        bool special;
        QString out;
    } cases[] = {
        {{far, far}, true, QStringLiteral("Farfar")},
        {times(3, far), true, QStringLiteral("Oldefar")},
        {times(4, far), true, QStringLiteral("Tipoldefar")},
        {times(5, far), true, QStringLiteral("Tip-tipoldefar")},
        {times(7, far), true, QStringLiteral("4-gange-tipoldefar")},
        // The ancestor's "tip"s and the sibling's descendant's are counted apart, and one label
        // counts them all in one way once a run is too long to spell out.
        {times(6, far) + times(9, son), true,
         QStringLiteral("2-gange-tipoldefars brors 5-gange-tipoldesøn")},
        {times(7, far) + QStringList{datter} + times(7, son), true,
         QStringLiteral("3-gange-tipoldefars søsters 4-gange-tipoldesøn")},
        {times(8, far) + QStringList{datter} + times(5, son), true,
         QStringLiteral("4-gange-tipoldefars søsters 2-gange-tipoldesøn")},
        {times(7, far) + QStringList{datter} + times(6, son), true,
         QStringLiteral("Tip-tip-tipoldefars søsters tip-tip-tipoldesøn")},
        {times(5, far) + QStringList{son} + times(7, son), true,
         QStringLiteral("Tipoldefars brors 4-gange-tipoldesøn")},
        {{far, far, son}, true, QStringLiteral("Farbror")},
        {{far, far, far, son}, true, QStringLiteral("Grandonkel")},
        {{far, far, far, son}, false, QStringLiteral("Farfars bror")},
        {{far, far, son, son}, true, QStringLiteral("Fætter")},
        {{far, far, son, datter}, true, QStringLiteral("Kusine")},
        {times(3, far) + times(3, son), true, QStringLiteral("Halvfætter")},
        {{far, son, son}, true, QStringLiteral("Nevø")},
        {{son, son}, true, QStringLiteral("Sønnesøn")},
        {{son, datter}, true, QStringLiteral("Sønnedatter")},
        {times(3, son), true, QStringLiteral("Oldesøn")},
        // A last child of unknown sex takes the generic words.
        {{son, barn}, true, QStringLiteral("Sønnebarn")},
        {{datter, barn}, true, QStringLiteral("Datterbarn")},
        {{son, datter, barn}, true, QStringLiteral("Oldebarn")},
        {times(4, son) + QStringList{barn}, true, QStringLiteral("Tip-tipoldebarn")},
        {times(8, son) + QStringList{barn}, true, QStringLiteral("6-gange-tipoldebarn")},
        {{son, barn, "hustru"}, true, QStringLiteral("Sønnebarns hustru")},
        {{far, son, barn}, true, QStringLiteral("Brors barn")},
        // A parent's child of unknown sex is the parent's sibling.
        {{far, QStringLiteral("mor"), barn}, true, QStringLiteral("Fars søskende")},
        {{far, far, far, son, datter, "ægtemand"}, true, QStringLiteral("Halvonkel ved ægteskab")},
        {{far, far, far, son, son, "hustru"}, true, QStringLiteral("Halvtante ved ægteskab")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(word(c.steps, c.special), c.out) << qPrintable(c.steps.join(u','));
    // A longer cousin path is named again without the special words: the plain chain.
    EXPECT_TRUE(word(times(4, far) + times(4, son)).startsWith(QStringLiteral("Oldefars brors")))
        << qPrintable(word(times(4, far) + times(4, son)));
}
