// Case conversion by language and locale, gender alternatives, the Catalan elision and the
// Italian euphonic d.
#include "report/language/CaseRules.h"
#include "report/language/CatalanElision.h"
#include "report/language/Euphony.h"
#include "report/language/GenderAlternatives.h"
#include "report/language/LanguageRules.h"
#include "report/language/ReportPhrases.h"
#include "report/text/ShippedLanguage.h"

#include <gtest/gtest.h>

#include <QString>

#include <unicode/uchar.h>

using namespace rw;

namespace {

QString u16(std::initializer_list<char16_t> units)
{
    QString text;
    for (char16_t c : units)
        text += QChar(c);
    return text;
}

const LanguageRules& Polish = LanguageRulesFor(u"Polish (Prototype)");

} // namespace

TEST(CaseRules, EmptyTextsComeBackEmpty)
{
    EXPECT_TRUE(RTPSUCase(QString(), Polish).isNull());
    EXPECT_TRUE(RTPSLCase(QString(), Polish).isNull());
    EXPECT_TRUE(DataUCase(QString(), TurkishLocaleId).isNull());
    EXPECT_EQ(DataLCase(QStringLiteral(""), 1033), QStringLiteral(""));
}

TEST(CaseRules, OneCharacterToOneCharacter)
{
    // Qt's whole-string casing would make "STRASSE" and a longer text; a report keeps lengths.
    EXPECT_EQ(RTPSUCase(u"stra\u00DFe \u01C6", LanguageRulesFor(u"German")),
              QStringLiteral("STRA\u00DFE \u01C4"));
    EXPECT_EQ(RTPSLCase(u"\u0130stanbul", LanguageRulesFor(u"English (US)")),
              QStringLiteral("istanbul"));
    // Characters outside the basic plane are cased too: Deseret long I.
    EXPECT_EQ(RTPSUCase(u"\U00010428", LanguageRulesFor(u"English (US)")),
              QStringLiteral("\U00010400"));
    EXPECT_EQ(RTPSLCase(u"\U00010400", LanguageRulesFor(u"English (US)")),
              QStringLiteral("\U00010428"));
}

TEST(CaseRules, PolishPairFollowsTheReportLanguage)
{
    EXPECT_EQ(RTPSUCase(u16({0xB9, u'b'}), Polish), u16({0xA5, u'B'}));
    EXPECT_EQ(RTPSUCase(u16({0xB9, u'b'}), LanguageRulesFor(u"Czech")), u16({0xB9, u'B'}));
    EXPECT_EQ(RTPSLCase(u16({0xA5, u'B'}), Polish), u16({0xB9, u'b'}));
    EXPECT_EQ(RTPSLCase(u16({0xA5, u'B'}), LanguageRulesFor(u"German")), u16({0xA5, u'b'}));
    EXPECT_EQ(DataUCase(u16({0xB9, u'x'}), PolishLocaleId), u16({0xA5, u'X'}));
    EXPECT_EQ(DataUCase(u16({0xB9}), 1033), u16({0xB9}));
    EXPECT_EQ(DataLCase(u16({0xA5}), PolishLocaleId), u16({0xB9}));
}

TEST(CaseRules, TurkishIsFollowTheSystemLocale)
{
    EXPECT_EQ(DataUCase(u16({0x131, u'i'}), TurkishLocaleId), u16({u'I', 0x130}));
    EXPECT_EQ(DataLCase(u16({u'I', 0x130}), TurkishLocaleId), u16({0x131, u'i'}));
    EXPECT_EQ(DataUCase(u"i", 1031), QStringLiteral("I"));
    EXPECT_EQ(DataLCase(u"I", 1031), QStringLiteral("i"));
    // The report language never makes Turkish rules.
    EXPECT_EQ(RTPSUCase(u"i", LanguageRulesFor(u"Polish (Prototype)")), QStringLiteral("I"));
}

TEST(CaseRules, GreekSigma)
{
    const struct {
        QString in;
        QString out;
    } lowerCases[] = {
        // A word in capitals at the end of the text ends in the final sigma.
        {QStringLiteral("\u039F\u0394\u039F\u03A3"), QStringLiteral("\u03BF\u03B4\u03BF\u03C2")},
        // Inside a word it stays the middle form.
        {QStringLiteral("\u03A3\u039F"), QStringLiteral("\u03C3\u03BF")},
        // Before a blank, a full stop or a digit it ends a word.
        {QStringLiteral("\u039F\u03A3 \u039F\u03A3.\u039F\u03A31"),
         QStringLiteral("\u03BF\u03C2 \u03BF\u03C2.\u03BF\u03C21")},
        // Of two at the end only the last.
        {QStringLiteral("\u039F\u03A3\u03A3"), QStringLiteral("\u03BF\u03C3\u03C2")},
    };
    for (const auto& c : lowerCases) {
        EXPECT_EQ(RTPSLCase(c.in, LanguageRulesFor(u"English (US)")), c.out) << qPrintable(c.in);
        EXPECT_EQ(DataLCase(c.in, TurkishLocaleId), c.out) << qPrintable(c.in);
    }
    EXPECT_EQ(RTPSUCase(u"\u03BF\u03C2", LanguageRulesFor(u"German")),
              QStringLiteral("\u039F\u03A3"));
    EXPECT_EQ(DataUCase(u"\u03BF\u03C2", PolishLocaleId), QStringLiteral("\u039F\u03A3"));
}

TEST(CaseRules, EveryCharacterOfTheBasicPlaneCasedAsTheTablesSay)
{
    // Plain letters are cased without the tables; every other character asks them.
    QString text;
    for (char32_t c = 1; c < 0x10000; ++c)
        if (!QChar::isSurrogate(c) && c != 0x3A3 && c != 0x3C2 && c != 0x3C3) // sigma aside
            text += QChar(char16_t(c));
    QString lower = text;
    QString upper = text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        lower[i] = QChar(char16_t(u_tolower(text[i].unicode())));
        upper[i] = QChar(char16_t(u_toupper(text[i].unicode())));
    }
    EXPECT_EQ(LowerOneToOne(text), lower);
    EXPECT_EQ(UpperOneToOne(text), upper);
}

TEST(GenderAlternatives, ResolveBySexCode)
{
    const QString o = GenderOpen;
    const struct {
        QString text;
        QString male;
        QString female;
    } cases[] = {
        {QStringLiteral("no braces"), QStringLiteral("no braces"), QStringLiteral("no braces")},
        {o + QStringLiteral("his/her} book"), QStringLiteral("his book"),
         QStringLiteral("her book")},
        {QStringLiteral("amig") + o + QStringLiteral("o/a}"), QStringLiteral("amigo"),
         QStringLiteral("amiga")},
        {QStringLiteral("geboren") + o + QStringLiteral("e}."), QStringLiteral("geboren."),
         QStringLiteral("geborene.")},
        {o + QStringLiteral("a/b/c}"), QStringLiteral("a"), QStringLiteral("b/c")},
        {QStringLiteral("x ") + o + QStringLiteral("never closed"),
         QStringLiteral("x {never closed"), QStringLiteral("x {never closed")},
        {o + QStringLiteral("he/she} and ") + o + QStringLiteral("his/her}"),
         QStringLiteral("he and his"), QStringLiteral("she and her")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GenderString(c.text, u"F"), c.female) << qPrintable(c.text);
        for (QStringView sex : {u"M", u"U", u"f", u""})
            EXPECT_EQ(GenderString(c.text, sex), c.male) << qPrintable(c.text);
    }
}

// Polish, Czech and Slovak tell the sex in the verb: a person of unknown sex gets both forms;
// a known sex and every other language take GenderString's form.
TEST(GenderAlternatives, GiveBothFormsForAnUnknownSexWhereTheVerbTellsIt)
{
    const QString o = GenderOpen;
    const QString born = QStringLiteral("urodził") + o + QStringLiteral("/a} się");
    const QString divorced =
        o + QStringLiteral("rozwiódł/rozwiodła} się, ") + o + QStringLiteral("never closed");
    const LanguageRules& polish = LanguageRulesFor(u"Polish (Prototype)");
    for (QStringView sex : {u"U", u""}) {
        EXPECT_EQ(GenderStringFor(polish, born, sex), QStringLiteral("urodził(a) się"));
        EXPECT_EQ(GenderStringFor(LanguageRulesFor(u"Slovak"), o + QStringLiteral("ý/á}"), sex),
                  QStringLiteral("ý/á"));
        EXPECT_EQ(GenderStringFor(polish, divorced, sex),
                  QStringLiteral("rozwiódł/rozwiodła się, {never closed"));
        EXPECT_EQ(GenderStringFor(LanguageRulesFor(u"French"), born, sex),
                  QStringLiteral("urodził się"));
        // An ending inside a word takes both forms; a word of its own keeps the man's.
        EXPECT_EQ(GenderStringFor(LanguageRulesFor(u"Spanish"),
                                  QStringLiteral("fue sepultad") + o + QStringLiteral("o/a} por ") +
                                      o + QStringLiteral("él/ella}"),
                                  sex),
                  QStringLiteral("fue sepultado/a por él"));
    }
    EXPECT_EQ(GenderStringFor(polish, born, u"M"), QStringLiteral("urodził się"));
    EXPECT_EQ(GenderStringFor(polish, born, u"F"), QStringLiteral("urodziła się"));
}

// The two forms of a kinship word made one for a person of unknown sex: shared words stay, an
// ending gives both endings, other pairs both words, a pair with a word for either that word.
TEST(GenderAlternatives, BothFormsOfAKinshipWord)
{
    const std::vector<NeutralWord> neutral{
        {QStringLiteral("zoon"), QStringLiteral("dochter"), QStringLiteral("kind")}};
    const struct {
        const char16_t* language;
        const char16_t* male;
        const char16_t* female;
        const char16_t* both;
    } cases[] = {
        {u"Spanish", u"primo hermano", u"prima hermana", u"primo/a hermano/a"},
        {u"Portuguese (Brazil)", u"Irmão", u"Irmã", u"Irmão/ã"},
        {u"Catalan", u"cosí germà", u"cosina germana", u"cosí/ina germà/ana"},
        {u"French", u"cousin germain, à une génération d'écart",
         u"cousine germaine, à une génération d'écart",
         u"cousin(e) germain(e), à une génération d'écart"},
        {u"Italian", u"Fratello", u"Sorella", u"Fratello/sorella"},
        {u"Italian", u"figlio del cugino", u"figlia del cugino", u"figlio/a del cugino"},
        {u"Dutch", u"neef", u"nicht", u"neef/nicht"},
        {u"Dutch", u"zoon van de neef", u"dochter van de neef", u"kind van de neef"},
        {u"Dutch", u"Zoon", u"Dochter", u"Kind"},
        {u"Spanish", u"tío segundo", u"tía", u"tío segundo/tía"},
        // Past two words that differ, the two texts stand whole.
        {u"Spanish", u"tío 19.º abuelo segundo", u"tía 19.ª abuela segunda",
         u"tío 19.º abuelo segundo/tía 19.ª abuela segunda"},
        {u"Spanish", u"sobrino segundo", u"sobrina segunda", u"sobrino/a segundo/a"},
        // German writes both nouns whole, and a run of words that differ as one.
        {u"German", u"Urgroßonkel 2. Grades", u"Urgroßtante 2. Grades",
         u"Urgroßonkel/Urgroßtante 2. Grades"},
        {u"German", u"Neffe", u"Nichte", u"Neffe/Nichte"},
        {u"German", u"18-facher Urgroßonkel 2. Grades", u"18-fache Urgroßtante 2. Grades",
         u"18-facher Urgroßonkel/18-fache Urgroßtante 2. Grades"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BothForms(LanguageRulesFor(c.language), c.male, c.female, neutral),
                  QString::fromUtf16(c.both))
            << QString::fromUtf16(c.male).toStdString();
}

TEST(CatalanElision, SettlesEachFormByTheWordAfterIt)
{
    const QString f = CatalanOfForm;
    const QChar link(6), target(11), visible(12);
    const struct {
        QString in;
        bool html;
        QString out;
    } cases[] = {
        {QStringLiteral("fill de Pere"), false, QStringLiteral("fill de Pere")},
        {QStringLiteral("fill ") + f + QStringLiteral("Antoni"), false,
         QStringLiteral("fill d'Antoni")},
        {QStringLiteral("fill ") + f + QStringLiteral("Pere"), false,
         QStringLiteral("fill de Pere")},
        {f + QStringLiteral("\u00C0ngela i ") + f + QStringLiteral("Joan"), false,
         QStringLiteral("d'\u00C0ngela i de Joan")},
        {f + QStringLiteral("Helena"), false, QStringLiteral("d'Helena")},
        {f + QStringLiteral("Eulàlia"), false, QStringLiteral("d'Eulàlia")},
        {f + QStringLiteral("Aurora"), false, QStringLiteral("d'Aurora")},
        {f + QStringLiteral("Iolanda"), false, QStringLiteral("de Iolanda")},
        {f + QStringLiteral("Huelva"), false, QStringLiteral("de Huelva")},
        {f + QStringLiteral("Hug"), false, QStringLiteral("d'Hug")},
        {f + QStringLiteral("Ulrich"), false, QStringLiteral("d'Ulrich")},
        // A foreign name keeps the h its language sounds; a name Catalan spells with a mute h,
        // or with a Romance accent, and a common word elide.
        {f + QStringLiteral("Henry"), false, QStringLiteral("de Henry")},
        {f + QStringLiteral("HENRY"), false, QStringLiteral("de HENRY")},
        {f + QStringLiteral("Hans Peter"), false, QStringLiteral("de Hans Peter")},
        {f + QStringLiteral("Harry"), false, QStringLiteral("de Harry")},
        {f + QStringLiteral("Hjalmar"), false, QStringLiteral("de Hjalmar")},
        {f + QStringLiteral("Händel"), false, QStringLiteral("de Händel")},
        {f + QStringLiteral("Henri"), false, QStringLiteral("d'Henri")},
        {f + QStringLiteral("Hèctor"), false, QStringLiteral("d'Hèctor")},
        {f + QStringLiteral("Hélène"), false, QStringLiteral("d'Hélène")},
        {f + QStringLiteral("Holanda"), false, QStringLiteral("d'Holanda")},
        {f + QStringLiteral("Honor Grenville"), false, QStringLiteral("d'Honor Grenville")},
        {f + QStringLiteral("hereu"), false, QStringLiteral("d'hereu")},
        // A number said with a vowel: un, onze.
        {f + QStringLiteral("1,0 fills"), false, QStringLiteral("d'1,0 fills")},
        {f + QStringLiteral("11 anys"), false, QStringLiteral("d'11 anys")},
        {f + QStringLiteral("1"), false, QStringLiteral("d'1")},
        {f + QStringLiteral("12 anys"), false, QStringLiteral("de 12 anys")},
        {f + QStringLiteral("111"), false, QStringLiteral("de 111")},
        {f + QStringLiteral("York"), false, QStringLiteral("de York")},
        {f + QStringLiteral("  \tAnna"), false, QStringLiteral("d'  \tAnna")},
        {f + link + QStringLiteral("I12") + target + QStringLiteral("Anna") + visible, false,
         QStringLiteral("d'") + link + QStringLiteral("I12") + target + QStringLiteral("Anna") +
             visible},
        {f + QStringLiteral("<b>Anna</b>"), true, QStringLiteral("d'<b>Anna</b>")},
        {f + QStringLiteral("<b>Anna</b>"), false, QStringLiteral("de <b>Anna</b>")},
        {QStringLiteral("fill ") + f, false, QStringLiteral("fill de ")},
        // A link or tag that never closes takes the rest of the text: "de ", and no endless
        // rescan from the start.
        {f + link + QStringLiteral("I12 Anna"), false,
         QStringLiteral("de ") + link + QStringLiteral("I12 Anna")},
        {QStringLiteral("x ") + f + QStringLiteral("<b Anna ") + f + QStringLiteral("Anna"), true,
         QStringLiteral("x de <b Anna d'Anna")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckCatalanOf(c.in, c.html), c.out) << qPrintable(c.in);
}

// French elides "de" before a vowel and a silent h, also before a y that sounds as a vowel;
// the forms settle by the rule asked, and a language without elision writes "de".
TEST(FrenchElision, DeElidesBeforeAVowelSoundAndASilentH)
{
    using namespace Qt::StringLiterals;
    const struct {
        const char16_t* word;
        bool elides;
    } words[] = {{u"Anna", true},
                 {u"\u00C9lisabeth", true},
                 {u"Henry", true},
                 {u"HENRY", true},
                 {u"H\u00E9l\u00E8ne", true},
                 {u"Hugh", true},
                 {u"Yves", true},
                 {u"Yvonne", true},
                 {u"Yolande", false},
                 {u"Yekaterina", false},
                 {u"Hjalmar", false},
                 {u"Pierre", false},
                 {u"Habsbourg", false},
                 {u"Hohenzollern", false},
                 {u"Hanover", false},
                 {u"Hesse-Darmstadt", false},
                 {u"H", false},
                 {u"", false}};
    for (const auto& w : words)
        EXPECT_EQ(FrenchElidesBefore(w.word), w.elides) << QString::fromUtf16(w.word).toStdString();
    const QString f = CatalanOfForm;
    const QString text = u"famille "_s + f + u"Henry, "_s + f + u"Iolanda et "_s + f + u"Pierre"_s;
    EXPECT_EQ(CheckCatalanOf(text, false, OfElision::French),
              u"famille d'Henry, d'Iolanda et de Pierre");
    EXPECT_EQ(CheckCatalanOf(text, false, OfElision::Catalan),
              u"famille de Henry, de Iolanda et de Pierre");
    EXPECT_EQ(CheckCatalanOf(text, false, OfElision::None),
              u"famille de Henry, de Iolanda et de Pierre");
}

TEST(CatalanElision, Vowels)
{
    for (QChar c : QStringView(u"aeiouAEIOU\u00E0\u00C9\u00EF\u00F3\u00DC\u00E6"))
        EXPECT_TRUE(IsVowel(c)) << int(c.unicode());
    for (QChar c : QStringView(u"hHyYbz<1 \u00E7"))
        EXPECT_FALSE(IsVowel(c)) << int(c.unicode());
    // Every letter of ASCII as its base letter, upper-cased, tells.
    for (char16_t u = 0; u < 0x80; ++u) {
        const QChar base = QString(QChar(u).toUpper()).normalized(QString::NormalizationForm_D)[0];
        EXPECT_EQ(IsVowel(QChar(u)), QStringView(u"AEIOU").contains(base)) << int(u);
    }
}

// Italian "a" and "e" take a d before their own vowel, seen past marks and a link's target;
// other words and languages keep the phrase's word; French and Catalan elide "de" before names.
TEST(Euphony, WordsTakeTheFormTheNextSoundAsks)
{
    const QChar link(6), visible(11), end(12);
    ReportPhrases phrases;
    LanguageTables tables;
    tables.texts[Phrase::PLACE_IN] = QStringLiteral("a");
    tables.texts[Phrase::GENERAL_AND] = QStringLiteral("e");
    tables.texts[Phrase::PLACE_AT] = QStringLiteral("presso");
    tables.texts[Phrase::PLACE_COUNTRIES] =
        QStringLiteral("England,United Kingdom, Austria,Holland,France");
    tables.texts[Phrase::PLACE_REGIONS] = QStringLiteral("Normandy");
    tables.texts[Phrase::PLACE_LAND_PREPOSITIONS] = QStringLiteral("in/in");
    tables.texts[Phrase::EUPHONIC_FORMS] = QStringLiteral("e=ed:e/a=ad:a");
    phrases.setTables(tables, QStringLiteral("Italian"));
    phrases.setReportLanguage(QStringLiteral("Italian"));
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"Amalienborg"), u"ad");
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"athens"), u"ad");
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"Edinburgh"), u"a");
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"\u00C0vila"), u"a"); // an accent: no d
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_AT, u"Amalienborg"), u"presso");
    const QString linked =
        link + QStringLiteral("PAthens") + visible + QStringLiteral("Sparta") + end;
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, linked), u"a");
    // A country takes "in", also within another country; a town of a country's name does not.
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"England"), u"in");
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"Austria"), u"in");
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"England, United Kingdom"), u"in");
    EXPECT_EQ(
        WordBefore(phrases, Phrase::PLACE_IN,
                   link + QStringLiteral("PEngland") + visible + QStringLiteral("England") + end),
        u"in");
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"Holland, Michigan"), u"a");
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"York, England"), u"a");
    // A land within a country, as the language's file lists the lands.
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"Normandy, France"), u"in");
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"Brittany, France"), u"a");
    EXPECT_EQ(JoinedWithAnd(phrases, QStringLiteral("Philip"), QStringLiteral("Elizabeth")),
              u"Philip ed Elizabeth");
    EXPECT_EQ(JoinedWithAnd(phrases, QStringLiteral("Philip"), QChar(1) + QStringLiteral("Eve")),
              QStringLiteral("Philip ed ") + QChar(1) + QStringLiteral("Eve"));
    // A file that gives no forms keeps its words.
    ReportPhrases plain = phrases;
    plain.setText(Phrase::EUPHONIC_FORMS, QString());
    EXPECT_EQ(JoinedWithAnd(plain, QStringLiteral("Philip"), QStringLiteral("Elizabeth")),
              u"Philip e Elizabeth");
    EXPECT_EQ(WordBefore(plain, Phrase::PLACE_IN, u"Amalienborg"), u"a");
    // "de" before a name: French and Catalan elide it where the name's sound asks.
    const QString birth = QStringLiteral("Naissance de ");
    EXPECT_EQ(OfBeforeName(phrases, birth, u"Anna"), birth);
    phrases.setReportLanguage(QStringLiteral("French"));
    EXPECT_EQ(OfBeforeName(phrases, birth, linked), birth); // the link shows "Sparta"
    EXPECT_EQ(OfBeforeName(phrases, birth,
                           link + QStringLiteral("PSparta") + visible + QStringLiteral("Anna")),
              QStringLiteral("Naissance d'"));
    EXPECT_EQ(OfBeforeName(phrases, birth, u"Pierre"), birth);
    phrases.setReportLanguage(QStringLiteral("Catalan"));
    EXPECT_EQ(OfBeforeName(phrases, QStringLiteral("Naixement de "), u"Helena"), u"Naixement d'");
    EXPECT_EQ(OfBeforeName(phrases, QStringLiteral("Naixement de "), u"Helga"), u"Naixement de ");
    EXPECT_EQ(OfBeforeName(phrases, QStringLiteral("Naixement de "), u"Iolanda"), u"Naixement de ");
}

// The shipped languages' "and" before a name, in the form the name's first sound asks: Italian
// "ed" before an "e", Spanish "e" before the vowel "i" (spelt "i" or "hi") but not before the
// "i" of a diphthong ("y Ian", "y Hierro") nor a "y"; the other languages keep their word.
TEST(Euphony, AndTakesTheFormTheNextNameAsks)
{
    const QChar link(6), visible(11), end(12);
    const struct {
        const char* language;
        QString name;
        const char16_t* joined;
    } cases[] = {
        {"Italian", QStringLiteral("Elizabeth"), u"Philip ed Elizabeth"},
        {"Italian", QStringLiteral("Isabella"), u"Philip e Isabella"},
        {"Spanish", QStringLiteral("Isabella Stewart"), u"Philip e Isabella Stewart"},
        {"Spanish", QStringLiteral("Íngrid"), u"Philip e Íngrid"},
        {"Spanish", QStringLiteral("Hilda"), u"Philip e Hilda"},
        {"Spanish", QStringLiteral("Ian"), u"Philip y Ian"},
        {"Spanish", QStringLiteral("Hierro"), u"Philip y Hierro"},
        {"Spanish", QStringLiteral("Yolanda"), u"Philip y Yolanda"},
        {"Spanish", QStringLiteral("Elizabeth"), u"Philip y Elizabeth"},
        {"Spanish", link + QStringLiteral("PHarry") + visible + QStringLiteral("Isabel") + end,
         u"Philip e "},
        {"Catalan", QStringLiteral("Isabella"), u"Philip i Isabella"},
        {"Portuguese (Europe)", QStringLiteral("Isabella"), u"Philip e Isabella"},
        {"French", QStringLiteral("Isabella"), u"Philip et Isabella"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = rw::testing::ShippedLanguage(QString::fromUtf8(c.language));
        EXPECT_TRUE(JoinedWithAnd(phrases, QStringLiteral("Philip"), c.name)
                        .startsWith(QStringView(c.joined)))
            << c.language << " " << c.name.toStdString();
    }
}

// A place whose first part is a land takes the land's preposition of the language's file in
// place of the town's "in": a country, a region or a state "en", a land of its own "au", "aux"
// or "dans l'État de", a county "dans le" (the country's before a vowel); a town, a building
// and a county of another land keep "à", and "de" is never touched.
TEST(Euphony, LandsTakeThePrepositionsOfTheirKind)
{
    const QChar stop(0x10);
    ReportPhrases phrases;
    LanguageTables tables;
    tables.texts[Phrase::PLACE_IN] = tables.texts[Phrase::PLACE_TO] =
        tables.texts[Phrase::EVENT_IN_PLACE] = QStringLiteral("\u00E0");
    tables.texts[Phrase::PLACE_FROM] = QStringLiteral("de");
    tables.texts[Phrase::PLACE_COUNTRIES] =
        QStringLiteral("England,Vietnam,United Kingdom,Netherlands,U.S.A.,USA,Cuba,France,Germany,"
                       "Australia");
    tables.texts[Phrase::PLACE_REGIONS] = QStringLiteral("Normandy,Bayern");
    tables.texts[Phrase::PLACE_STATES] = QStringLiteral("California,Colorado,Victoria,New York");
    tables.texts[Phrase::PLACE_COUNTIES] = QStringLiteral("Surrey,Essex,Yorkshire");
    tables.texts[Phrase::PLACE_BUILDINGS] = QStringLiteral("Castle");
    tables.texts[Phrase::PLACE_LAND_PREPOSITIONS] = QStringLiteral("en/dans le");
    tables.texts[Phrase::PLACE_LANDS_BY_PREPOSITION] =
        QStringLiteral("au=Vietnam, United Kingdom,Colorado/aux=Netherlands,U.S.A./\u00E0=Cuba/"
                       "dans l'\u00C9tat de=Victoria");
    phrases.setTables(tables, QStringLiteral("French"));
    phrases.setReportLanguage(QStringLiteral("French"));
    const struct {
        Phrase::Tag word;
        QString place;
        const char16_t* expected;
    } cases[] = {
        {Phrase::PLACE_IN, QStringLiteral("England"), u"en"},
        {Phrase::EVENT_IN_PLACE, QStringLiteral("England, United Kingdom"), u"en"},
        {Phrase::PLACE_IN, QStringLiteral("Normandy, France"), u"en"},
        {Phrase::PLACE_IN, QStringLiteral("Bayern, Germany"), u"en"},
        {Phrase::PLACE_IN, QStringLiteral("Bayern"), u"en"},
        {Phrase::PLACE_IN, QStringLiteral("Unteraltenbernheim, Bayern, Germany"), u"\u00E0"},
        // A state, alone or within its country, takes a land's preposition; a town of a
        // state's name, or one within a state, keeps the town's.
        {Phrase::PLACE_IN, QStringLiteral("California, USA"), u"en"},
        {Phrase::PLACE_TO, QStringLiteral("Colorado, U.S.A."), u"au"},
        {Phrase::EVENT_IN_PLACE, QStringLiteral("Victoria, Australia"), u"dans l'\u00C9tat de"},
        {Phrase::PLACE_IN, QStringLiteral("Moonee Valley, Victoria, Australia"), u"\u00E0"},
        {Phrase::PLACE_IN, QStringLiteral("New York, New York, USA"), u"\u00E0"},
        {Phrase::PLACE_FROM, QStringLiteral("Colorado, USA"), u"de"},
        {Phrase::PLACE_IN, QStringLiteral("Vietnam"), u"au"},
        {Phrase::PLACE_TO, QStringLiteral("United Kingdom"), u"au"},
        {Phrase::PLACE_IN, QStringLiteral("Netherlands"), u"aux"},
        {Phrase::PLACE_IN, QStringLiteral("U.S.A") + stop, u"aux"}, // its stop ends a sentence
        {Phrase::PLACE_IN, QStringLiteral("Cuba"), u"\u00E0"},
        {Phrase::PLACE_IN, QStringLiteral("Surrey, England"), u"dans le"},
        {Phrase::EVENT_IN_PLACE, QStringLiteral("Yorkshire, England"), u"dans le"},
        {Phrase::PLACE_IN, QStringLiteral("Essex, England"), u"en"},
        {Phrase::PLACE_IN, QStringLiteral("London, England"), u"\u00E0"},
        {Phrase::PLACE_IN, QStringLiteral("Windsor Castle, England"), u"\u00E0"},
        {Phrase::PLACE_IN, QStringLiteral("Surrey, British Columbia"), u"\u00E0"},
        {Phrase::PLACE_FROM, QStringLiteral("England"), u"de"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordBefore(phrases, c.word, c.place), QStringView(c.expected))
            << c.place.toStdString();
    // A language without land prepositions keeps its town's.
    tables.texts[Phrase::PLACE_LAND_PREPOSITIONS] = QString();
    phrases.setTables(tables, QStringLiteral("Catalan"));
    phrases.setReportLanguage(QStringLiteral("Catalan"));
    EXPECT_EQ(WordBefore(phrases, Phrase::PLACE_IN, u"England"), u"\u00E0");
    // The shipped files: a German Land and a state by the names place names give them; a
    // state named as its best-known town is read as the town.
    const struct {
        const char* language;
        const char16_t* place;
        const char16_t* expected;
    } shipped[] = {
        {"Italian", u"Bayern, Germany", u"in"},
        {"Italian", u"Victoria, Australia", u"in"},
        {"Italian", u"Colorado, USA", u"in"},
        {"Italian", u"New York", u"a"},
        {"French", u"Bayern, Germany", u"en"},
        {"French", u"Baden-W\u00FCrttemberg, Germany", u"au"},
        {"French", u"Colorado, USA", u"au"},
        {"French", u"California, USA", u"en"},
        {"French", u"Victoria, Australia", u"dans l'\u00C9tat de"},
        {"French", u"Washington, USA", u"\u00E0"},
    };
    for (const auto& c : shipped) {
        const ReportPhrases language = rw::testing::ShippedLanguage(QString::fromUtf8(c.language));
        EXPECT_EQ(WordBefore(language, Phrase::PLACE_IN, QStringView(c.place)),
                  QStringView(c.expected))
            << c.language << " " << QString::fromUtf16(c.place).toStdString();
    }
}

// Czech, Slovak and Polish name a town by its carrier word ("v místě London", "w miejscowości
// London"); an abbreviation and a building keep their form after the bare preposition, and a
// country standing alone is no town but a "země", "krajina", "kraj", a state a "stát".
TEST(Euphony, WestSlavicPlacesTakeTheCarrierTheirKindAsks)
{
    const QChar link(6), visible(11), end(12);
    const struct {
        const char* language;
        Phrase::Tag word;
        const char16_t* place;
        const char16_t* expected;
    } cases[] = {
        {"Polish (Prototype)", Phrase::PLACE_IN, u"London, England", u"w miejscowości"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"U.S.A.", u"w"},
        {"Polish (Prototype)", Phrase::PLACE_FROM, u"USA", u"z"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Buckingham, Palace, London, England", u"w"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"St. Mary's Hosp.", u"w"},
        {"Polish (Prototype)", Phrase::PLACE_TO, u"Windsor Castle, Berkshire", u"do"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Buckingham, Palace Green, London",
         u"w miejscowości"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"England", u"w kraju"},
        {"Polish (Prototype)", Phrase::IMMIGRATED_TO, u"Switzerland", u"do kraju"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Newcastle, England", u"w miejscowości"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Friedenskirche, Potsdam", u"we"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Throne Room, Buckingham Palac", u"w"},
        {"Czech", Phrase::PLACE_FROM, u"Friedrichshof, Kronberg", u"z"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Moonee Ponds, Victoria, Australia",
         u"w miejscowości"},
        {"Polish (Prototype)", Phrase::PLACE_TO, u"Victoria, Australia", u"do stanu"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Westminster, Abbey", u"w"},
        {"Czech", Phrase::PLACE_IN, u"Westminster, Abbey", u"ve"},
        {"Czech", Phrase::PLACE_IN, u"England", u"v zemi"},
        {"Czech", Phrase::PLACE_FROM, u"Switzerland", u"ze země"},
        {"Czech", Phrase::IMMIGRATED_TO, u"Sweden", u"do země"},
        {"Slovak", Phrase::EVENT_IN_PLACE, u"Switzerland", u"v krajine"},
        {"Slovak", Phrase::EMIGRATED_FROM, u"England", u"z krajiny"},
        {"Czech", Phrase::PLACE_FROM, u"U.S.A.", u"z"},
        {"Slovak", Phrase::EMIGRATED_FROM, u"Windsor Castle", u"z"},
        {"Slovak", Phrase::PLACE_IN, u"Boston, MA, USA", u"v mieste"},
        {"Czech", Phrase::PLACE_IN, u"Windsor Castle, Berkshire", u"ve"},
        {"Czech", Phrase::PLACE_FROM, u"Sandringham House", u"ze"},
        {"Slovak", Phrase::PLACE_IN, u"Windsor Castle", u"vo"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Windsor Castle", u"w"},
        // Polish "we", "ze" before a like sound with a consonant after it.
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Framlingham Castle", u"we"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Whitehall Palace", u"w"},
        {"Polish (Prototype)", Phrase::PLACE_FROM, u"Stirling Castle", u"ze"},
        {"Polish (Prototype)", Phrase::PLACE_FROM, u"Sheen Palace", u"z"},
        {"Polish (Prototype)", Phrase::PLACE_FROM, u"Schloss Charlottenburg", u"ze"},
        {"Polish (Prototype)", Phrase::PLACE_FROM, u"Schönbrunn Palace", u"z"},
        // A cemetery is a place of its own; a state is no town.
        {"Polish (Prototype)", Phrase::PLACE_IN, u"St. Philomena's Cemetery, Ohio", u"w"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"North Carolina", u"w stanie"},
        {"Polish (Prototype)", Phrase::PLACE_FROM, u"Ohio, USA", u"ze stanu"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"New York, New York", u"w miejscowości"},
        {"Czech", Phrase::PLACE_IN, u"Virginia, USA", u"ve státě"},
        {"Slovak", Phrase::PLACE_TO, u"Texas", u"do štátu"},
        // A county takes its own word, an island the one "on" it.
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Surrey, England", u"w hrabstwie"},
        {"Polish (Prototype)", Phrase::PLACE_FROM, u"Kent", u"z hrabstwa"},
        {"Czech", Phrase::PLACE_IN, u"Surrey, England", u"v hrabství"},
        {"Slovak", Phrase::PLACE_TO, u"Yorkshire, England", u"do grófstva"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Guildford, Surrey, England", u"w miejscowości"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Long Island, New York", u"na"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Isle of Wight", u"na"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Island", u"w miejscowości"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Norfolk-House, London", u"w"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Berwick-on-Tweed", u"w miejscowości"},
        // A building word in small letters; a country within its country, never a town of the
        // country's name; a land within its country; a street address by its house number.
        {"Polish (Prototype)", Phrase::PLACE_IN, u"arundel castle, Arundel, Sussex", u"w"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"England, United Kingdom", u"w kraju"},
        {"Czech", Phrase::PLACE_IN, u"England, United Kingdom", u"v zemi"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Luxembourg, Luxembourg", u"w miejscowości"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"Bayern, Germany", u"w regionie"},
        {"Polish (Prototype)", Phrase::PLACE_FROM, u"Normandy", u"z regionu"},
        {"Czech", Phrase::PLACE_IN, u"Bavaria, Germany", u"v místě"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"27 Welbech St., Marylebone, London",
         u"pod adresem"},
        {"Polish (Prototype)", Phrase::PLACE_FROM, u"3 Belgrave Sq., London", u"spod adresu"},
        {"Polish (Prototype)", Phrase::PLACE_IN, u"1066, England", u"w miejscowości"},
    };
    for (const auto& c : cases) {
        const ReportPhrases phrases = rw::testing::ShippedLanguage(QString::fromUtf8(c.language));
        EXPECT_EQ(WordBefore(phrases, c.word, QStringView(c.place)), QStringView(c.expected))
            << c.language << " " << QString::fromUtf16(c.place).toStdString();
    }
    // The visible text of a link tells, not its target.
    const ReportPhrases polish = rw::testing::ShippedLanguage(QStringLiteral("Polish (Prototype)"));
    EXPECT_EQ(WordBefore(polish, Phrase::PLACE_IN,
                         link + QStringLiteral("PUSA") + visible + QStringLiteral("Boston") + end),
              u"w miejscowości");
    EXPECT_EQ(WordBefore(polish, Phrase::PLACE_IN,
                         link + QStringLiteral("PBoston") + visible + QStringLiteral("USA") + end),
              u"w");
    // The shapes of an island's name are the language file's.
    ReportPhrases islands = polish;
    islands.setText(Phrase::PLACE_ISLAND_NAMES, QStringLiteral("* Eiland,Insel *"));
    EXPECT_EQ(WordBefore(islands, Phrase::PLACE_IN, u"Insel Rügen"), u"na");
    EXPECT_EQ(WordBefore(islands, Phrase::PLACE_IN, u"Terschelling Eiland"), u"na");
    EXPECT_EQ(WordBefore(islands, Phrase::PLACE_IN, u"Isle of Wight"), u"w miejscowości");
}
