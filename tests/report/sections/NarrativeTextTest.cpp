// The small routines of the narrative: repeated text, leader dots and branch page names.
#include "report/narrative/NarrativeText.h"
#include "../text/ShippedLanguage.h"
#include "../text/TextTestSupport.h"

#include "core/Repeats.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "report/language/ReportPhrases.h"
#include "report/narrative/BranchPages.h"
#include "report/narrative/EntryComposer.h"
#include "report/population/Population.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

using testing::Refs;

TEST(Repeats, CopiesOfOneCharacterOrOfALongerText)
{
    RunContext run;
    const struct {
        const char* text;
        double count;
        const char* expected;
    } cases[] = {{"x", 5, "xxxxx"}, {"ab", 3, "ababab"}, {"ab", 0, ""},      {"", 4, ""},
                 {"ab", -2, ""},    {"x", 2.5, "xx"},    {"x", 3.5, "xxxx"}, {"x", -2, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(Repeats(QString::fromLatin1(c.text), c.count, &run.errorReporter()),
                  QString::fromLatin1(c.expected))
            << c.text << " " << c.count;
    EXPECT_EQ(Repeats(QStringLiteral("ab"), 40000, nullptr), QString());
}

TEST(Dots, OneStopShorterThanTheLongestRowThatFits)
{
    auto fiveEach = [](const QString& t) { return float(t.size() * 5); };
    EXPECT_EQ(Dots(fiveEach, 30), QStringLiteral("....."));
    EXPECT_EQ(Dots(fiveEach, 7), QString());
    EXPECT_EQ(Dots(fiveEach, -10), QString());
    // A target that measures every text as 0 ends at once instead of looping for ever.
    EXPECT_EQ(Dots([](const QString&) { return 0.0f; }, 100), QString());
}

TEST(BranchPages, OneNumberingOverTheWholeReportSharedByAssociatedAndUnconnected)
{
    Population pop;
    pop.LatchList.resize(7);
    const qint32 members[] = {0, 5, 3, 2, 1, 1, 4};
    for (qint32 k = 1; k <= 6; ++k) {
        pop.LatchList[size_t(k)].RootIndi = k * 10;
        pop.LatchList[size_t(k)].MemberCount = members[k];
    }
    pop.ConnectedLatchCount = 2;
    pop.LastAssociatedLatch = 5;
    for (qint32 k = 3; k <= 5; ++k)
        pop.LatchList[size_t(k)].Associated = true;
    const auto pages = BranchPageNames(pop, [](qint32) { return true; });
    const QStringList expected{QString(),
                               QStringLiteral("direct.htm"),
                               QStringLiteral("indirect1.htm"),
                               QStringLiteral("unconnected1.htm"),
                               QStringLiteral("unconnected2.htm"),
                               QStringLiteral("unconnected2.htm"),
                               QStringLiteral("unconnected3.htm")};
    ASSERT_EQ(pages.size(), size_t(expected.size()));
    for (size_t k = 0; k < pages.size(); ++k)
        EXPECT_EQ(pages[k], expected[qsizetype(k)]) << k;
    EXPECT_TRUE(LatchHeadingSuppressed(pop, 5, [](qint32) { return true; }));
    EXPECT_FALSE(LatchHeadingSuppressed(pop, 4, [](qint32) { return true; }));
}

// A small family by hand for the sentences: events are appended per person in one run.
struct SentenceFixture : testing::TextFixture {
    RunContext run;
    void
    events(qint32 person,
           std::initializer_list<std::tuple<qint32, const char*, const char*, const char*>> rows)
    {
        ReportIndi& p = model.ReportIndis[person];
        p.FirstEvent = model.ReportEvents.count() + 1;
        for (const auto& [code, text, type, cause] : rows) {
            const qint32 e = model.ReportEvents.append();
            model.ReportEvents[e].EventCode = code;
            model.ReportEvents[e].EventText = QString::fromUtf8(text);
            model.ReportEvents[e].TypeText = QString::fromUtf8(type);
            model.ReportEvents[e].Cause = QString::fromUtf8(cause);
            ++p.EventCount;
        }
    }
};

TEST(NarrativeText, BackAssociationsNameEachHolderOnceAndCouplesTogether)
{
    SentenceFixture f;
    const qint32 child = f.person(QStringLiteral("Tom"), QStringLiteral("Smith"));
    const qint32 godfather = f.person(QStringLiteral("Peter"), QStringLiteral("Olsen"));
    const qint32 outside = f.person(QStringLiteral("Hidden"), QStringLiteral("Person"));
    const qint32 him = f.person(QStringLiteral("Karl"), QStringLiteral("Berg"));
    const qint32 her = f.person(QStringLiteral("Greta"), QStringLiteral("Berg"), "F");
    const qint32 wife = f.person(QStringLiteral("Ruth"), QStringLiteral("King"), "F");
    const qint32 marriage = f.family(child, wife);
    f.family(him, her);
    f[outside].InReport = 0;
    const QString c = QString::number(child);
    // Peter names Tom and Tom's family: he is listed twice in Tom's list, and named once.
    f.events(godfather, {{90, qPrintable(c), "INDI", "Godfather"},
                         {90, qPrintable(QString::number(marriage)), "FAM", "Witness"}});
    f.events(outside, {{90, qPrintable(c), "INDI", "Friend"}});
    f.events(him, {{90, qPrintable(c), "INDI", "Neighbour"}});
    f.events(her, {{90, qPrintable(c), "INDI", "Neighbour"}});
    auto list = [](std::initializer_list<qint32> rows) {
        QString text;
        for (qint32 r : rows)
            text += ListSep + QString::number(r);
        return text;
    };
    f[child].AssocRefs = list({godfather, godfather, outside, him, her});
    f.model.ReportFams[marriage].FamAssocRefs = list({godfather});
    f.options.CombineAssociates = 1;
    SentenceContext& context = f.context();
    NarrativeText text(context, f.run.errorReporter());
    EXPECT_EQ(text.BackAssocs(0, child).toStdString(),
              Refs(QStringLiteral("was associated with: Peter Olsen[2] (as Godfather); "
                                  "Karl Berg[4] and Greta Berg[5] (as Neighbour)"))
                  .toStdString());
    EXPECT_EQ(
        text.BackAssocs(1, marriage).toStdString(),
        Refs(QStringLiteral("was associated with Peter Olsen[2] (as Witness)")).toStdString());
    f.options.CombineAssociates = 0;
    EXPECT_EQ(text.BackAssocs(0, child).count(QStringLiteral("(as Neighbour)")), 2);
}

// A role the language words, recorded by every holder (a godparent by the person's sex), tells
// what the person was to them; a person of unknown sex keeps the bracket of a godparent.
TEST(NarrativeText, BackAssociationsOfOneWordedRoleTellWhatThePersonWas)
{
    SentenceFixture f;
    const qint32 child = f.person(QStringLiteral("Tom"), QStringLiteral("Smith"));
    const qint32 peter = f.person(QStringLiteral("Peter"), QStringLiteral("Olsen"));
    const qint32 him = f.person(QStringLiteral("Karl"), QStringLiteral("Berg"));
    const qint32 her = f.person(QStringLiteral("Greta"), QStringLiteral("Berg"), "F");
    const qint32 nobody = f.person(QStringLiteral("Sam"), QStringLiteral("Lee"), "U");
    f.family(him, her);
    const QString c = QString::number(child), n = QString::number(nobody);
    f.events(peter,
             {{90, qPrintable(c), "INDI", "Godfather"}, {90, qPrintable(n), "INDI", "GODP"}});
    f.events(him, {{90, qPrintable(c), "INDI", "godparent"}});
    f.events(her, {{90, qPrintable(c), "INDI", "godparent"}});
    f[child].AssocRefs = ListSep + QString::number(peter) + ListSep + QString::number(him) +
                         ListSep + QString::number(her);
    f[nobody].AssocRefs = ListSep + QString::number(peter);
    f.options.CombineAssociates = 1;
    SentenceContext& context = f.context();
    NarrativeText text(context, f.run.errorReporter());
    EXPECT_EQ(
        text.BackAssocs(0, child).toStdString(),
        Refs(QStringLiteral("was godfather to Peter Olsen[2], Karl Berg[3] and Greta Berg[4]"))
            .toStdString());
    EXPECT_EQ(text.BackAssocs(0, nobody).toStdString(),
              Refs(QStringLiteral("was associated with Peter Olsen[2] (as GODP)")).toStdString());
}

// A list of one reference is the label with it (or the reference alone where it names its note);
// a longer one is the label, then each reference.
TEST(NarrativeText, ReferencesAreTheLabelWithTheOneOrTheLabelAndEach)
{
    SentenceFixture f;
    const SentenceContext& context = f.context();
    const auto label = [&](Phrase::Tag phrase) {
        return context.phrase(phrase) + context.phrases().separator(LangSeparator::Colon) +
               NoBreakSpace;
    };
    const QString sep = EntrySep;
    const QString noteOne = context.phrase(Phrase::GENERAL_NOTE) + QStringLiteral(" 3.");
    struct Case {
        QString refs;
        bool notes;
        QString first;
        QStringList items;
    };
    const Case cases[] = {
        {QStringLiteral("Source 2."), false, label(Phrase::GENERAL_CITATION) + "Source 2.", {}},
        {sep + QStringLiteral("Source 2.") + sep,
         false,
         label(Phrase::GENERAL_CITATION) + "Source 2.",
         {}},
        {QString(), false, label(Phrase::GENERAL_CITATION), {}},
        {sep + sep, true, label(Phrase::GENERAL_NOTE) + sep + sep, {}},
        {QStringLiteral("Source 2.") + sep + sep + QStringLiteral("Source 5."),
         false,
         label(Phrase::GENERAL_CITATIONS),
         {QStringLiteral("Source 2."), QStringLiteral("Source 5.")}},
        {QStringLiteral("A kept letter."),
         true,
         label(Phrase::GENERAL_NOTE) + "A kept letter.",
         {}},
        {sep + noteOne, true, noteOne, {}},
        {noteOne + sep + QStringLiteral("A kept letter."),
         true,
         label(Phrase::GENERAL_NOTES),
         {noteOne, QStringLiteral("A kept letter.")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refs.toStdString());
        const ReferenceTexts texts = ReferenceTextsOf(context, c.refs, c.notes);
        EXPECT_EQ(texts.first, c.first);
        EXPECT_EQ(texts.items, c.items);
    }
}

TEST(NarrativeText, FurtherNamesAndMarriagesAreListedWithTheAndWordLast)
{
    SentenceFixture f;
    const qint32 john = f.person(QStringLiteral("John"), QStringLiteral("Smith"));
    // The name again, and a name written as the entry's own, say nothing new.
    f.events(john, {{19, "1", "", ""},
                    {19, "2", "", "Jack Smith"},
                    {19, "3", "", "Smyth and Sons"},
                    {19, "4", "", "John Smith"},
                    {19, "5", "", "Jack Smith"},
                    {19, "6", "", "Johnny"}});
    // A name that holds the and word keeps it.
    for (const char* name : {"Anna", "Clara", "Dora"}) {
        const QString surname = QLatin1StringView(name) == u"Clara"
                                    ? QStringLiteral("Hill and Dale")
                                    : QStringLiteral("Hill");
        const qint32 w = f.person(QString::fromLatin1(name), surname, "F");
        f.family(john, w);
    }
    const qint32 mary = f.person(QStringLiteral("Mary"), QStringLiteral("Smith"), "F");
    f.events(mary, {{19, "1", "", ""}, {19, "2", "", "Mary Smith"}});
    // The entry writes a mark for the unknown surname ("Joerg (unknown)") and a stop of its
    // own: the further names written as the file records the name are the same name.
    const qint32 joerg = f.person(QStringLiteral("Joerg"), QStringLiteral(" Unknown"));
    f.events(joerg, {{19, "1", "", ""}, {19, "2", "", "Joerg"}});
    const qint32 robert = f.person(QStringLiteral("Robert"), QStringLiteral("Shriver"));
    f[robert].NameSuffix = QStringLiteral(", Jr.");
    f.events(robert, {{19, "1", "", ""}, {19, "2", "", "Robert Shriver Jr."}});
    SentenceContext& context = f.context();
    NarrativeText text(context, f.run.errorReporter());
    EXPECT_EQ(text.DescribeAKA(john).toStdString(),
              ", also recorded as Jack Smith, Smyth and Sons and Johnny,");
    EXPECT_EQ(text.DescribeAKA(mary), QString());
    EXPECT_EQ(text.DescribeAKA(joerg), QString());
    EXPECT_EQ(text.DescribeAKA(robert), QString());
    const QString further = text.ExtraMarriages(john, false);
    EXPECT_TRUE(further.startsWith(
        QStringLiteral("John married three times.  He was married to Anna Hill")))
        << further.toStdString();
    // Three spouses each take "to": no "A, B and was also married to C".
    EXPECT_TRUE(further.endsWith(Refs(QStringLiteral("and to Dora Hill[4]."))))
        << further.toStdString();
    EXPECT_TRUE(further.contains(u", to Clara Hill and Dale")) << further.toStdString();
    EXPECT_EQ(further.count(u"married to"), 1) << further.toStdString();
    EXPECT_EQ(text.ExtraMarriages(john, true), QString());
}

// Families that record no partner are counted; the partners who are recorded follow the count
// as a list ("including" where two are named, "one of them with" where one is), and a count with
// nobody to name ends the sentence.
TEST(NarrativeText, FurtherPartnersCountedWhereTheFamilyNamesNobody)
{
    struct Family {
        const char* wife; // null: the family records no partner
        qint32 status;    // 1 married, 0 a partnership
    };
    const struct {
        std::vector<Family> families;
        const char* expected;
    } cases[] = {
        {{{"Louise", 1}, {nullptr, 0}},
         "Ernest had two partnerships, one of them with Louise Hill[2]."},
        {{{"Louise", 1}, {nullptr, 1}}, "Ernest married twice, once to Louise Hill[2]."},
        {{{nullptr, 1}, {nullptr, 1}}, "Ernest married twice."},
        {{{nullptr, 0}, {nullptr, 1}, {nullptr, 0}}, "Ernest had three partnerships."},
        {{{"Anna", 1}, {nullptr, 1}, {"Clara", 1}},
         "Ernest married three times, including Anna Hill[2] and Clara Hill[3]."},
    };
    for (const auto& c : cases) {
        SentenceFixture f;
        const qint32 ernest = f.person(QStringLiteral("Ernest"), QStringLiteral("Smith"));
        for (const Family& family : c.families) {
            const qint32 wife = family.wife ? f.person(QString::fromLatin1(family.wife),
                                                       QStringLiteral("Hill"), "F")
                                            : 0;
            f.family(ernest, wife, family.status);
        }
        NarrativeText text(f.context(), f.run.errorReporter());
        EXPECT_EQ(text.ExtraMarriages(ernest, false), Refs(QString::fromLatin1(c.expected)));
    }
}

// The lead before the one partner named after a count is the language file's, each of its
// fields in its own sentence; a file that leaves it empty falls back to its "including".
TEST(NarrativeText, TheLeadAfterACountOfPartnersComesFromThePhraseFile)
{
    const QString leads =
        QStringLiteral("first to|one being with|among them a man|among them a woman");
    const struct {
        QString leads;
        qint32 namedStatus; // the family that names Louise: 1 married, 0 a partnership
        qint32 otherStatus; // the family that names nobody
        const char* expected;
    } cases[] = {
        {leads, 1, 1, "Ernest married twice, first to Louise Hill[2]."},
        {leads, 1, 0, "Ernest had two partnerships, one being with Louise Hill[2]."},
        {leads, 0, 0, "Ernest had two partners, among them a woman Louise Hill[2]."},
        {QString(), 1, 1, "Ernest married twice, including Louise Hill[2]."},
    };
    for (const auto& c : cases) {
        SentenceFixture f;
        f.phrase(Phrase::PARTNER_COUNT_LEADS, c.leads);
        const qint32 ernest = f.person(QStringLiteral("Ernest"), QStringLiteral("Smith"));
        const qint32 louise = f.person(QStringLiteral("Louise"), QStringLiteral("Hill"), "F");
        f.family(ernest, louise, c.namedStatus);
        f.family(ernest, 0, c.otherStatus);
        NarrativeText text(f.context(), f.run.errorReporter());
        EXPECT_EQ(text.ExtraMarriages(ernest, false).toStdString(),
                  Refs(QString::fromLatin1(c.expected)).toStdString());
    }
}

// Czech and Slovak name the spouses after a count that others are missing from with "among
// others with", each spouse with its own "s osobou" (a woman's name that stands undeclined with a
// bare "s", "se"): "včetně", "vrátane" would ask the genitive and not say that they married.
TEST(NarrativeText, CzechAndSlovakSpousesAfterACountEachTakeTheirWith)
{
    struct Spouse {
        const char* given; // null: the family records no spouse
        const char* surname;
    };
    const struct {
        const char* language;
        const char* sex; // the subject's
        std::vector<Spouse> spouses;
        const char* expected;
    } cases[] = {
        {"Czech",
         "F",
         {{"Eugene", "Forsberg"}, {nullptr, ""}},
         "Betty byla dvakrát v manželství, mimo jiné s osobou Eugene Forsberg[2]."},
        {"Czech",
         "M",
         {{"Margaret", "Holland"}, {nullptr, ""}},
         "Betty byl dvakrát v manželství, mimo jiné s Margaret Holland[2]."},
        {"Czech",
         "M",
         {{"Sophia", "Reuss"}, {nullptr, ""}, {"Sarah", "Bloom"}},
         "Betty byl třikrát v manželství, mimo jiné s osobou Sophia Reuss[2] a se Sarah "
         "Bloom[3]."},
        {"Czech",
         "F",
         {{"Adam", "Hill"}, {nullptr, ""}, {"John", "Moss"}},
         "Betty byla třikrát v manželství, mimo jiné s osobou Adam Hill[2] a s osobou John "
         "Moss[3]."},
        {"Slovak",
         "F",
         {{"Eugene", "Forsberg"}, {nullptr, ""}},
         "Betty bola dvakrát v manželstve, okrem iného s osobou Eugene Forsberg[2]."},
        {"Slovak",
         "M",
         {{"Sophia", "Reuss"}, {nullptr, ""}, {"Augusta", "Reuss"}},
         "Betty bol trikrát v manželstve, okrem iného s osobou Sophia Reuss[2] a s osobou "
         "Augusta Reuss[3]."},
    };
    for (const auto& c : cases) {
        SentenceFixture f;
        f.phrases = testing::ShippedLanguage(QString::fromLatin1(c.language));
        const bool woman = std::string_view(c.sex) == "F";
        const qint32 betty = f.person(QStringLiteral("Betty"), QStringLiteral("Smith"), c.sex);
        for (const Spouse& spouse : c.spouses) {
            const qint32 other =
                spouse.given ? f.person(QString::fromUtf8(spouse.given),
                                        QString::fromUtf8(spouse.surname), woman ? "M" : "F")
                             : 0;
            if (woman)
                f.family(other, betty);
            else
                f.family(betty, other);
        }
        NarrativeText text(f.context(), f.run.errorReporter());
        EXPECT_EQ(text.ExtraMarriages(betty, false).toStdString(),
                  Refs(QString::fromUtf8(c.expected)).toStdString())
            << c.language << " " << c.expected;
    }
}

// Where the language drops the pronoun, the sentence after the count still opens after the two
// blanks every other sentence has.
TEST(NarrativeText, FurtherMarriagesInALanguageWithoutPronouns)
{
    const struct {
        const char* language;
        const char* expected;
    } cases[] = {
        {"Portuguese (Europe)",
         "Ernest casou duas vezes.  Casou com Anna Hill[2] e casou também com Clara Hill[3]."},
        {"Portuguese (Brazil)",
         "Ernest casou duas vezes.  Casou com Anna Hill[2] e casou também com Clara Hill[3]."},
        {"Spanish",
         "Ernest se casó dos veces.  Se casó con Anna Hill[2] y se casó también con Clara "
         "Hill[3]."},
        {"Italian", "Ernest si sposò due volte.  Sposò Anna Hill[2] e sposò anche Clara Hill[3]."},
    };
    for (const auto& c : cases) {
        SentenceFixture f;
        f.phrases = testing::ShippedLanguage(QString::fromLatin1(c.language));
        const qint32 ernest = f.person(QStringLiteral("Ernest"), QStringLiteral("Smith"));
        for (const char* name : {"Anna", "Clara"})
            f.family(ernest, f.person(QString::fromLatin1(name), QStringLiteral("Hill"), "F"));
        NarrativeText text(f.context(), f.run.errorReporter());
        EXPECT_EQ(text.ExtraMarriages(ernest, false).toStdString(),
                  Refs(QString::fromUtf8(c.expected)).toStdString())
            << c.language;
    }
}

// The noun after a couple's count of children agrees with the number as the language counts:
// Czech and Slovak take the genitive plural from five on, and again after a compound number's one;
// sons and daughters of two to four stand in the nominative (Czech "dva syny", Polish "dwie
// córki"), save the Slovak and Polish sons ("dvoch synov", "trzech synów").
TEST(NarrativeText, CountOfChildrenTakesTheNounsFormForTheNumber)
{
    const struct {
        const char* language;
        int children;
        const char* counted;
        const char* sex = nullptr; // all sons or all daughters; else both
    } cases[] = {
        {"Czech", 3, "Nováková. Měli tři děti"}, // the verb carries the pronoun
        {"Czech", 5, "Měli pět dětí"},
        {"Czech", 11, "Měli jedenáct dětí"},
        {"Czech", 22, "Měli dvacet dvě děti"},
        {"Czech", 2, "Měli dva syny", "M"},
        {"Czech", 3, "Měli tři dcery", "F"},
        {"Czech", 5, "Měli pět synů", "M"},
        {"Slovak", 4, "Mali štyri deti"},
        {"Slovak", 5, "Mali päť detí"},
        {"Slovak", 2, "Mali dvoch synov", "M"},
        {"Slovak", 3, "Mali tri dcéry", "F"},
        {"Slovak", 5, "Mali päť dcér", "F"},
        {"Polish (Prototype)", 2, "Mieli dwie córki", "F"},
        {"Polish (Prototype)", 5, "Mieli pięć córek", "F"},
        {"Polish (Prototype)", 3, "Mieli trzech synów", "M"},
        {"Polish (Prototype)", 3, "Mieli troje dzieci"},
        {"English (US)", 5, "had five children"},
    };
    for (const auto& c : cases) {
        SentenceFixture f;
        f.phrases = testing::ShippedLanguage(QString::fromUtf8(c.language));
        const qint32 father = f.person(QStringLiteral("Karel"), QStringLiteral("Novák"));
        const qint32 mother = f.person(QStringLiteral("Eva"), QStringLiteral("Nováková"), "F");
        const qint32 fam = f.family(father, mother);
        for (int k = 0; k < c.children; ++k)
            f.child(fam, f.person(QStringLiteral("Jan"), QStringLiteral("Novák"),
                                  c.sex   ? c.sex
                                  : k % 2 ? "F"
                                          : "M"));
        f.model.ReportFams[fam].ChildTotal = c.children;
        if (c.sex)
            f.model.ReportFams[fam].ChildrenSex = Text(QString::fromLatin1(c.sex));
        f.population.persons.resize(size_t(f.model.ReportIndis.count()) + 1);
        NarrativeText text(f.context(), f.run.errorReporter());
        const QString sentence = text.MarriedParentage(mother, fam, 0);
        EXPECT_TRUE(sentence.contains(QString::fromUtf8(c.counted)))
            << c.language << " " << c.children << ": " << sentence.toStdString();
    }
}

// A given name not known, written "...", keeps its stops in the couple's sentence.
TEST(NarrativeText, AnEllipsisOfANameStaysInTheCouplesSentence)
{
    SentenceFixture f;
    const qint32 mother = f.person(QStringLiteral("..."), QStringLiteral("Tailboys"), "F");
    const qint32 father = f.person(QStringLiteral("Hugh"), QStringLiteral("Tylney"));
    const qint32 fam = f.family(father, mother);
    for (const char* sex : {"M", "F"})
        f.child(fam, f.person(QStringLiteral("Ann"), QStringLiteral("Tylney"), sex));
    f.model.ReportFams[fam].ChildTotal = 2;
    f.population.persons.resize(size_t(f.model.ReportIndis.count()) + 1);
    NarrativeText text(f.context(), f.run.errorReporter());
    const QString sentence = text.MarriedParentage(father, fam, 0);
    EXPECT_TRUE(sentence.startsWith(u"Hugh Tylney married ... Tailboys")) << sentence.toStdString();
}

TEST(NarrativeText, ChildCountsBySexAndLinkKind)
{
    SentenceFixture f;
    const qint32 father = f.person(QStringLiteral("A"), QStringLiteral("B"));
    const qint32 mother = f.person(QStringLiteral("C"), QStringLiteral("B"), "F");
    const qint32 fam = f.family(father, mother);
    const qint32 daughter = f.person(QStringLiteral("D"), QStringLiteral("B"), "F");
    const qint32 adopted = f.person(QStringLiteral("E"), QStringLiteral("B"), "M");
    const qint32 left = f.person(QStringLiteral("G"), QStringLiteral("B"), "M");
    f.child(fam, daughter, 1);
    f.child(fam, adopted, 0);
    f.child(fam, left, 1);
    f[left].Suppressed = -1;
    SentenceContext& context = f.context();
    NarrativeText text(context, f.run.errorReporter());
    EXPECT_EQ(text.NaturalChildren(fam), -1); // one natural child in the report: a daughter
    EXPECT_EQ(text.SexNatural(fam), QStringLiteral("F"));
    EXPECT_EQ(text.SexAdopt(fam), QStringLiteral("M"));
    f[left].Suppressed = 0;
    EXPECT_EQ(text.NaturalChildren(fam), 2);
    EXPECT_EQ(text.SexNatural(fam), QStringLiteral("X"));
}

} // namespace
} // namespace rw
