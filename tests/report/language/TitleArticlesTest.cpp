// A title standing for unknown given names, as running text writes it in each language that
// gives such a title an article, a case or a small letter, and as labels keep it.
#include "report/language/TitleArticles.h"

#include "core/ReportMarks.h"
#include "report/language/ReportPhrases.h"
#include "report/text/ShippedLanguage.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::ShippedLanguage;
using namespace Qt::StringLiterals;

// "#" stands for a man's title mark and "%" for a woman's, "[" and "]" for a link's text marks,
// "<" ">" for a cross-reference.
QString Marked(const char* text)
{
    QString out = QString::fromUtf8(text);
    out.replace(u'#', TitleNameMark);
    out.replace(u'%', WomansTitleMark);
    out.replace(u'[', QString(LinkStartMark) + u"I7"_s + LinkTextMark);
    out.replace(u']', LinkEndMark);
    out.replace(u'<', CrossRefOpen);
    out.replace(u'>', CrossRefClose);
    return out;
}

TEST(TitleArticles, RunningTextGivesTheTitleItsArticleOrCase)
{
    constexpr TextOpening Label = TextOpening::Label, Sentence = TextOpening::Sentence;
    const struct {
        const char* language;
        const char* text;
        TextOpening opening;
        const char* expected;
    } cases[] = {
        // Italian: the article joins its preposition, the title in small letters.
        {"Italian", "figlio di #Sig. Hill e di %Sig.ra Smith, come", Label,
         "figlio del sig. Hill e della sig.ra Smith, come"},
        {"Italian", "Anna sposò %Sig.ra (sconosciuto).", Label,
         "Anna sposò la sig.ra (sconosciuto)."},
        {"Italian", "#Sig. Hill morì.  %Sig.ra Hill morì.", Sentence,
         "Il sig. Hill morì.  La sig.ra Hill morì."},
        {"Italian", "Di #Sig. Hill è registrato", Label, "Del sig. Hill è registrato"},
        // One preposition before a pair of names reaches the second.
        {"Italian", "Matrimonio di Anna Rossi<4> e #Sig. Hill il 3 maggio", Label,
         "Matrimonio di Anna Rossi<4> e del sig. Hill il 3 maggio"},
        {"Italian", "Matrimonio di\u00A0#Sig. Hill e %Sig.ra Smith", Label,
         "Matrimonio del\u00A0sig. Hill e della sig.ra Smith"},
        {"Italian", "quando Anna aveva 42 anni e %Sig.ra Smith 40", Label,
         "quando Anna aveva 42 anni e la sig.ra Smith 40"},
        {"Italian", "morì a Roma e %Sig.ra Smith", Label, "morì a Roma e la sig.ra Smith"},
        // A link keeps the article outside.
        {"Italian", "sposò [%Sig.ra Smith]<5>.", Label, "sposò la [sig.ra Smith]<5>."},
        // Labels: a heading, a list's number, an index row, capitals, the unknown sex.
        {"Italian", "%Sig.ra Smith<5>", Label, "Sig.ra Smith<5>"},
        {"Italian", "224. #Sig. Hill", Label, "224. Sig. Hill"},
        {"Italian", "SMITH, %Sig.ra (moglie di Anna)", Label, "SMITH, Sig.ra (moglie di Anna)"},
        {"Italian", "1. #SIG. HILL nacque", Sentence, "1. SIG. HILL nacque"},
        {"Spanish", "hijo de #Sr. Hill y de %Sra. Smith", Label,
         "hijo del Sr. Hill y de la Sra. Smith"},
        {"Spanish", "se casó con %Sra. Smith.  #Sr. Hill murió", Label,
         "se casó con la Sra. Smith.  El Sr. Hill murió"},
        {"Catalan", "fill {\u00ACde/d'} #Sr. Hill i {\u00ACde/d'} %Sra. Smith", Label,
         "fill del Sr. Hill i de la Sra. Smith"},
        {"Catalan", "es va casar amb %Sra. Smith", Label, "es va casar amb la Sra. Smith"},
        {"Portuguese (Europe)", "filho de #Sr. Hill e de %Sr.\u00AA Smith", Label,
         "filho do Sr. Hill e da Sr.\u00AA Smith"},
        {"Portuguese (Brazil)", "casou com %Sra. Smith", Label, "casou com a Sra. Smith"},
        // Czech and Slovak: the carrier goes, the title and a man's surname take its case.
        {"Czech", "uzavřel sňatek s osobou #Pan Hill. Měli", Label,
         "uzavřel sňatek s panem Hillem. Měli"},
        {"Czech", "rodinnou historii osoby [#Pan Father]<2>.", Label,
         "rodinnou historii [pana Fathera]<2>."},
        {"Czech", "s osobou #Pan Lee spřízněna", Label, "s panem Lee spřízněna"},
        {"Czech", "jako dítě rodičů #Pan Hill a %Paní Smith, jak", Label,
         "jako dítě rodičů pan Hill a paní Smith, jak"},
        {"Czech", "uzavřela sňatek s osobou %Paní Smith.", Label, "uzavřela sňatek s paní Smith."},
        {"Czech", "place.  #Pan Hill zemřel", Label, "place.  Pan Hill zemřel"},
        {"Slovak", "je s osobou #Pán Hill spriaznená", Label, "je s pánom Hillom spriaznená"},
        {"Slovak", "históriu osoby #Pán Hill.", Label, "históriu pána Hilla."},
        // A surname after a sibilant declines as Czech "muž", in Slovak as after a hard one; a
        // particle joined to it stays before it; a Czech Latin "-us" stays.
        {"Czech", "Byla v manželství s osobou #Pan Goetz<17> a", Label,
         "Byla v manželství s panem Goetzem<17> a"},
        {"Slovak", "Bola v manželstve s osobou #Pán Goetz<17> a", Label,
         "Bola v manželstve s pánom Goetzom<17> a"},
        {"Czech", "historii osoby #Pan Jones.", Label, "historii pana Jonese."},
        {"Czech", "s osobou #Pan von_Merenberg.", Label, "s panem von_Merenbergem."},
        {"Czech", "s osobou #Pan Magnus.", Label, "s panem Magnus."},
        {"Slovak", "s osobou #Pán Magnus.", Label, "s pánom Magnusom."},
        // Polish: the title in small letters; after a carrier the name in its case.
        {"Polish (Prototype)", "jako dziecko #Pana Hilla i %Pani Smith", Label,
         "jako dziecko pana Hilla i pani Smith"},
        {"Polish (Prototype)", "historię rodziny osoby #Pan Hill.", Label,
         "historię rodziny pana Hilla."},
        {"Polish (Prototype)", "spokrewniona z osobą #Pan Hill.", Label,
         "spokrewniona z panem Hillem."},
        // Swedish, Danish, Norwegian and Finnish: the title in small letters inside a
        // sentence, as it stands where the sentence or a label opens with it.
        {"Danish", "Hun var gift med #Hr. Goetz og søn af [#Hr. (ukendt)]<5> og %Fru Kolb.", Label,
         "Hun var gift med hr. Goetz og søn af [hr. (ukendt)]<5> og fru Kolb."},
        {"Danish", "#Hr. Goetz giftede sig.  #Hr. Goetz døde.", Sentence,
         "Hr. Goetz giftede sig.  Hr. Goetz døde."},
        {"Norwegian", "Hun var gift med #Hr. Goetz", Label, "Hun var gift med hr. Goetz"},
        {"Swedish", "son till #Herr von_Merenberg och %Fru Smith", Label,
         "son till herr von_Merenberg och fru Smith"},
        {"Swedish", "GOETZ, #Herr (make till Emma)", Label, "GOETZ, Herr (make till Emma)"},
        {"Finnish", "avioliitossa #Herra Goetzin kanssa.  #Herra Goetz kuoli", Label,
         "avioliitossa herra Goetzin kanssa.  Herra Goetz kuoli"},
        // A number inside the sentence, or a sentence's comma, stands where a word would; an
        // index row's comma does not.
        {"Finnish", "syntyi vuonna 1847 [#Herra Blackin]<79> poikana.", Sentence,
         "syntyi vuonna 1847 [herra Blackin]<79> poikana."},
        {"Finnish", "paikassa Altlussheim, Germany, #Herra Wiedemannin ja", Sentence,
         "paikassa Altlussheim, Germany, herra Wiedemannin ja"},
        {"Finnish", "BLACK, #Herra (Walburgan isoisä)", Label, "BLACK, Herra (Walburgan isoisä)"},
        // French writes "M." without an article; its mark is only dropped.
        {"French", "fils de #M. Hill", Label, "fils de M. Hill"},
        // The second title of a pair after a woman's takes the "of" too; a title alone before a
        // comma or a full stop keeps its own gender.
        {"Spanish", "hija de %Sra. Smith y #Sr. Hill", Label,
         "hija de la Sra. Smith y del Sr. Hill"},
        {"Catalan", "filla de %Sra. Smith i #Sr. Hill", Label,
         "filla de la Sra. Smith i del Sr. Hill"},
        {"Italian", "sposò %Sig.ra, figlia", Label, "sposò la sig.ra, figlia"},
        {"Portuguese (Europe)", "casou com %Sr.\u00AA.", Label, "casou com a Sr.\u00AA."},
        {"Portuguese (Brazil)", "filha de %Sra., nascida", Label, "filha da Sra., nascida"},
        // The gender is the mark's, the person's sex, whatever words the title has.
        {"Italian", "sposò %Signora Rossi", Label, "sposò la signora Rossi"},
        {"Spanish", "hija de %Sra. de la Cruz y #Sr. Hill", Label,
         "hija de la Sra. de la Cruz y del Sr. Hill"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = ShippedLanguage(QString::fromUtf8(c.language));
        EXPECT_EQ(TitlesInRunningText(phrases, Marked(c.text), c.opening), Marked(c.expected))
            << c.language << ": " << c.text;
    }
}

// Czech and Slovak: a father alone called by his title takes the genitive "syn" governs; the
// sentence then gives it its small letter.
TEST(TitleArticles, ATitledFatherAloneAfterTheChildWordIsInTheGenitive)
{
    const struct {
        const char* language;
        const char* father;
        const char* expected;
    } cases[] = {
        {"Czech", "#Pan Hill<3>", "jako syn pana Hilla<3>"},
        {"Czech", "[#Pan Hill]<3>", "jako syn [pana Hilla]<3>"},
        {"Czech", "#Pan (příjmení neznámé)<3>", "jako syn pana (příjmení neznámé)<3>"},
        {"Czech", "#Pan Lee<3>", "jako syn pana Lee<3>"},
        {"Slovak", "#Pán Wiedemann<3>", "jako syn pána Wiedemanna<3>"},
        {"Czech", "#Pan von_Merenberg<3>", "jako syn pana von_Merenberga<3>"},
        {"Czech", "[#Pan Goetz]<3>", "jako syn [pana Goetze]<3>"},
        {"Slovak", "#Pán Goetz<3>", "jako syn pána Goetza<3>"},
        // Either sex (placed without a title mark), a given name, and a language that
        // declines its own way stay.
        {"Czech", "Pan/Paní Hill<3>", "jako syn Pan/Paní Hill<3>"},
        {"Czech", "John Hill<3>", "jako syn John Hill<3>"},
        {"Polish (Prototype)", "#Pan Hill<3>", "jako syn pan Hill<3>"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = ShippedLanguage(QString::fromUtf8(c.language));
        const QString father = TitledManInGenitive(phrases, Marked(c.father));
        const QString text = u"jako syn "_s + father;
        EXPECT_EQ(TitlesInRunningText(phrases, text), Marked(c.expected))
            << c.language << ": " << c.father;
    }
}

} // namespace
} // namespace rw
