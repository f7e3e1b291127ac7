// Relationship names from paths and from persons of a report: the English words of each
// shape, and the degree and removal of every blood relative of generated families checked
// against an independent lowest-common-ancestor calculation.
#include "RelationTestSupport.h"
#include "ShippedLanguage.h"

#include "report/text/LinkMarks.h"
#include "report/text/PartnerRelation.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <map>
#include <random>
#include <thread>
#include <vector>

namespace rw {
namespace {

using testing::English;
using testing::FamilyBuilder;
using testing::RelationRun;
using testing::S;

TEST(RelationshipNames, EnglishWordsOfEachPathShape)
{
    FamilyBuilder family;
    family.person("M");
    RelationRun run(family, English());
    run.analyse(1);
    const struct {
        const char* path;
        bool female;
        const char* words;
    } cases[] = {
        {"A", false, "Father"},
        {"ABB", true, "Great-Grandmother"},
        {"AAAAA", false, "3x Great-Grandfather"}, // past the great-great limit of the file
        {"TTT", false, "Great-Grandson"},
        {"AT", false, "Brother"},
        {"AAT", false, "Uncle"},
        {"AATO", true, "Aunt by marriage"}, // the uncle's wife
        // The spouse of an aunt reached through an adoption is named by the spouse's own sex.
        {"AAAYP", false, "Great-Uncle via an adoption, by marriage"},
        {"AAYP", false, "Uncle via an adoption, by marriage"},
        {"AAAVP", false, "Great-Uncle by marriage"},
        {"BTTO", true, "Nephew's Wife"},
        {"TO", true, "Daughter-in-law"},
        {"AT"
         "P",
         false, "Brother-in-law"},
        {"AAK", true, "Step-Grandmother"}, // a later wife of the grandfather
        {"AK", true, "Stepmother"},
        {"AM", true, "Father's Former Wife"},
        {"X", false, "Adopted Son"},
        {"TX", false, "Grandson via an adoption"},
        {"XX", false, "\"Grandson\", via two adoptions"},
        {"AATT", false, "First Cousin"},
        {"AAATTT", false, "Second Cousin"},
        {"AAATT", false, "First Cousin, once removed"},   // the parent's first cousin
        {"AATTT", false, "First Cousin, once removed"},   // the first cousin's child
        {"AAAATT", false, "First Cousin, twice removed"}, // the grandparent's first cousin
        // The removal belongs to the cousin, not to the cousin's wife.
        {"AATTTO", true, "Wife of First Cousin, once removed"},
        {"Q", false, "Partner"},
        {"R", true, "Partner"},
        {"AR", true, "Father's Partner"},
        {"AE", false, "relationship undetermined"}, // a simplified path is no relationship path
        {"A?", false, "relationship undetermined"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(S(run.names->DescribePath(QString::fromLatin1(c.path), c.female)), c.words)
            << c.path;

    // 'Suppress "removed"' leaves the removal out of English names.
    ReportOptions suppressed;
    suppressed.SuppressRemoved = 1;
    RelationRun plain(family, English(), suppressed);
    plain.analyse(1);
    EXPECT_EQ(S(plain.names->DescribePath(QStringLiteral("AAATT"), false)), "First Cousin");
}

// The subject with parents, grandparents and great-grandparents; the father's brother with
// his wife and daughter, her son; the father's first cousin; the father's second wife and her
// son; the subject's brother with his wife and son, the son's wife; the subject's wife and
// partner.
struct Kindred : FamilyBuilder {
    qint32 me = person("M"), dad = person("M"), mum = person("F"), gf = person("M"),
           gm = person("F"), ggf = person("M"), ggm = person("F"), greatUncle = person("M"),
           dadsCousin = person("M"), uncle = person("M"), aunt = person("F"), cousin = person("F"),
           cousinsSon = person("M"), stepmum = person("F"), halfBrother = person("M"),
           brother = person("M"), brothersWife = person("F"), nephew = person("M"),
           nephewsWife = person("F"), wife = person("F"), partner = person("F");
    Kindred()
    {
        couple(ggf, ggm, {gf, greatUncle});
        couple(greatUncle, 0, {dadsCousin});
        couple(gf, gm, {dad, uncle});
        couple(dad, mum, {me, brother});
        couple(uncle, aunt, {cousin});
        couple(0, cousin, {cousinsSon});
        couple(dad, stepmum, {halfBrother});
        couple(brother, brothersWife, {nephew});
        family(nephew, nephewsWife);
        family(me, wife);
        family(me, partner, -1);
    }
};

TEST(RelationshipNames, EnglishNamesOfPersonsWithTheRootsName)
{
    Kindred k;
    for (int style : {0, 1}) {
        ReportOptions options;
        options.CousinMethod = qint16(style); // 0 symmetrical, 1 asymmetrical removals
        RelationRun run(k, English(), options);
        run.analyse(k.me);
        const struct {
            qint32 person;
            const char* words;
        } cases[] = {
            {k.me, "the subject of this report"},
            {k.dad, "I1's father"},
            {k.ggm, "I1's great-grandmother"},
            {k.halfBrother, "I1's half-brother"},
            {k.brother, "I1's brother"},
            {k.aunt, "I1's aunt by marriage"},
            {k.nephewsWife, "I1's nephew's wife"},
            {k.cousin, "I1's first cousin"},
            {k.cousinsSon, "I1's first cousin, once removed"},
            {k.dadsCousin,
             style == 0 ? "I1's first cousin, once removed" : "I1's second cousin, once removed"},
            {k.wife, "I1's wife"},
            {k.partner, "I1's partner"},
        };
        for (const auto& c : cases)
            EXPECT_EQ(S(run.names->DescribeRelation(c.person, 3, true)), c.words)
                << "style " << style << ", person " << c.person << " path "
                << S(run.pop.RelPath(c.person));
        // In a branch heading, the words keep their capitals.
        EXPECT_EQ(S(run.names->DescribeRelation(k.dad, 2, false)), "I1's Father");
    }
}

TEST(RelationshipNames, LinksToTheRelationshipPathsSection)
{
    Kindred k;
    ReportOptions options;
    options.IncludeRelationPaths = 1;
    RelationRun run(k, English(), options);
    run.analyse(k.me);
    k.model.ReportIndis[k.dad].RelPathEntry = 7;
    // On the site and on a PDF with links the words are a link mark to the path's entry; no
    // mark-up is made here.
    for (const bool html : {true, false}) {
        run.names->setOutput({html, !html, false});
        EXPECT_EQ(run.names->DescribeRelation(k.dad, 3, true),
                  QStringLiteral("I1's ") + InBandLink(QChar(u'R'), u"7", u"father"))
            << (html ? "html" : "pdf");
    }
    // The starred number of a path, which no person's reference looks like.
    run.names->setOutput({false, false, false});
    EXPECT_EQ(run.names->DescribeRelation(k.dad, 3, true),
              QStringLiteral("I1's father") + CrossRefOpen + QStringLiteral("*7") + CrossRefClose);
    // A person without a path has nothing to refer to, on any target.
    k.model.ReportIndis[k.dad].RelPathEntry = 0;
    for (const bool html : {true, false})
        for (const bool pdfLinks : {true, false}) {
            run.names->setOutput({html, pdfLinks, false});
            EXPECT_EQ(S(run.names->DescribeRelation(k.dad, 3, true)), "I1's father");
        }
}

// Options under which each associated and unconnected branch is a section of its own.
ReportOptions SeparateBranches()
{
    ReportOptions options;
    options.AnalysisBreadth = 3;
    options.IncludeAssociated = options.IncludeUnconnected = 1;
    options.SeparateAssociatedUnconnected = 1;
    return options;
}

TEST(RelationshipNames, RootsOfAssociatedAndUnconnectedBranches)
{
    FamilyBuilder f;
    const qint32 subject = f.person("M"), friendOf = f.person("F"), stranger = f.person("M");
    f.model.ReportIndis[friendOf].AssocRefs = Text(QStringLiteral("\a1"));
    RelationRun run(f, English(), SeparateBranches());
    run.analyse(subject);
    ASSERT_GT(run.pop[friendOf].ReachedInGroup, 0);
    EXPECT_EQ(S(run.names->DescribeRelation(friendOf, 1, false)), "the subject of this section");
    run.names->setInIndexOfIndividuals(true);
    EXPECT_EQ(S(run.names->DescribeRelation(friendOf, 1, false)),
              "Associates of the Subject via Full I1");
    EXPECT_EQ(S(run.names->DescribeRelation(stranger, 1, false)),
              "unconnected to the subject of this report");
}

// Every branch root of a report with many branches, asked in the index of individuals from
// several threads at once: named associated exactly when the population's branch list says so.
TEST(RelationshipNames, EachBranchRootIsNamedByTheBranchListFromAnyThread)
{
    FamilyBuilder f;
    const qint32 subject = f.person("M");
    std::vector<qint32> roots;
    for (int k = 0; k < 24; ++k) {
        roots.push_back(f.person(k % 2 ? "F" : "M"));
        if (k % 3 == 0)
            f.model.ReportIndis[roots.back()].AssocRefs = Text(QStringLiteral("\a1"));
    }
    RelationRun run(f, English(), SeparateBranches());
    run.analyse(subject);
    run.names->setInIndexOfIndividuals(true);
    std::vector<QString> named(roots.size());
    std::vector<std::thread> threads;
    for (size_t t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (size_t k = t; k < roots.size(); k += 4)
                named[k] = run.names->DescribeRelation(roots[k], 1, false);
        });
    for (std::thread& thread : threads)
        thread.join();
    int associated = 0;
    for (size_t k = 0; k < roots.size(); ++k) {
        ASSERT_GT(run.pop[roots[k]].ReachedInGroup, 0);
        bool listed = false; // the branch list read the slow way
        for (qint32 i = 1; i <= run.pop.LatchCount(); ++i)
            listed = listed || (run.pop.LatchList[size_t(i)].RootIndi == roots[k] &&
                                run.pop.LatchList[size_t(i)].Associated);
        associated += listed;
        EXPECT_EQ(named[k].startsWith(QStringLiteral("Associates of the Subject via")), listed)
            << k << " " << S(named[k]);
        if (!listed) {
            EXPECT_EQ(S(named[k]), "unconnected to the subject of this report");
        }
    }
    EXPECT_EQ(associated, 8);
}

// Names made alike over contexts of their own (the narrative's entry and the index of
// individuals) share one text a person where their calls read alike, and make their own where
// a switch the names read differs. The son of an associated branch's root is named with her full
// name, which shows her nickname only under the nickname switches.
TEST(RelationshipNames, ASharedTextIsReadOnlyByACallThatWouldMakeIt)
{
    const struct {
        const char* what;
        bool emphasizeNicknames;
        bool inIndex; // the second call asks as the index of individuals
        int secondMode;
        bool shared;
    } cases[] = {
        {"nickname switches not read", false, true, 1, true},
        {"nickname switch read", true, true, 1, false},
        {"another mode", false, true, 3, false},
        {"both as the entry", true, false, 1, true},
    };
    for (const auto& c : cases) {
        FamilyBuilder f;
        const qint32 subject = f.person("M"), friendOf = f.person("F"), son = f.person("M");
        f.couple(0, friendOf, {son});
        ReportIndi& root = f.model.ReportIndis[friendOf];
        root.AssocRefs = Text(QStringLiteral("\a1"));
        root.GivenNames = Text(QStringLiteral("Mary"));
        root.Surname = Text(QStringLiteral("Kent"));
        root.Nickname = Text(QStringLiteral("Molly"));
        ReportOptions options = SeparateBranches();
        options.EmphasizeNicknames = c.emphasizeNicknames ? 1 : 0;
        RelationRun run(f, English(), options);
        run.analyse(subject);
        ASSERT_EQ(run.pop[son].LatchRoot, friendOf);
        // The entry names its person without the nickname; the index as the run left it.
        SentenceContext entryText(*run.sentences), indexText(*run.sentences);
        entryText.names.NoNicknameInName = true;
        const auto shared = std::make_shared<SharedRelations>(run.sentences->ReportIndiCount());
        RelationshipNames entry(*run.words, entryText), index(*run.words, indexText);
        entry.shareTexts(shared);
        index.shareTexts(shared);
        index.setInIndexOfIndividuals(c.inIndex);
        SentenceContext& second = c.inIndex ? indexText : entryText;
        RelationshipNames& secondNames = c.inIndex ? index : entry;
        // What a call makes alone, in a context of its own.
        const auto alone = [&](const SentenceContext& like, int mode) {
            SentenceContext text(like);
            text.nameMemo = {};
            RelationshipNames names(*run.words, text);
            names.setInIndexOfIndividuals(c.inIndex && &like == &indexText);
            return names.DescribeRelation(son, mode, true);
        };

        const QString first = entry.DescribeRelation(son, 1, true);
        EXPECT_EQ(S(first), "Mary Kent's son") << c.what;
        if (c.emphasizeNicknames && c.inIndex) {
            EXPECT_NE(S(alone(indexText, 1)), S(first)) << c.what << ": the fixture tells apart";
        }
        // Renamed, a text made again shows the new name; the one shared, the name it was made
        // with.
        root.Surname = Text(QStringLiteral("Lane"));
        second.nameMemo = {};
        const QString madeAgain = alone(second, c.secondMode);
        EXPECT_NE(S(madeAgain), S(first)) << c.what;
        EXPECT_EQ(S(secondNames.DescribeRelation(son, c.secondMode, true)),
                  S(c.shared ? first : madeAgain))
            << c.what;
        // A text is handed over once: a third call makes its own where the second took it, and
        // reads the one still kept where the second did not.
        entryText.nameMemo = {};
        EXPECT_EQ(S(entry.DescribeRelation(son, 1, true)),
                  S(c.shared ? alone(entryText, 1) : first))
            << c.what;
    }
}

// The root of a section of its own is told otherwise in the index of individuals: what the
// entry made is not read there. A call that moves a switch keeps nothing.
TEST(RelationshipNames, ASharedTextIsNotKeptOrReadWhereTheCallsDiffer)
{
    FamilyBuilder f;
    const qint32 subject = f.person("M"), friendOf = f.person("F");
    f.model.ReportIndis[friendOf].AssocRefs = Text(QStringLiteral("\a1"));
    f.model.ReportIndis[subject].GivenNames = Text(QStringLiteral("Ann"));
    RelationRun run(f, English(), SeparateBranches());
    run.analyse(subject);
    ASSERT_GT(run.pop[friendOf].ReachedInGroup, 0);
    SentenceContext entryText(*run.sentences), indexText(*run.sentences);
    const auto shared = std::make_shared<SharedRelations>(run.sentences->ReportIndiCount());
    RelationshipNames entry(*run.words, entryText), index(*run.words, indexText);
    entry.shareTexts(shared);
    index.shareTexts(shared);
    index.setInIndexOfIndividuals(true);
    EXPECT_EQ(S(entry.DescribeRelation(friendOf, 3, true)), "the subject of this section");
    EXPECT_TRUE(index.DescribeRelation(friendOf, 3, true).startsWith(QStringLiteral("Associates")));

    // A call that moves a switch (the one-shot link of the next first name) keeps nothing: the
    // next call, under the same switches, makes its text and moves the switch itself.
    const qint32 son = f.person("M");
    f.couple(0, friendOf, {son});
    run.analyse(subject);
    SentenceContext again(*run.sentences);
    RelationshipNames names(*run.words, again);
    names.shareTexts(std::make_shared<SharedRelations>(run.sentences->ReportIndiCount()));
    for (const char* given : {"Ann", "Bea"}) {
        f.model.ReportIndis[friendOf].GivenNames = Text(QString::fromLatin1(given));
        again.nameMemo = {};
        again.names.LinkNextFirstName = true;
        EXPECT_EQ(S(names.DescribeRelation(son, 3, true)), std::string(given) + "'s son");
        EXPECT_FALSE(again.names.LinkNextFirstName) << given;
    }
}

// Names over contexts of their own, on threads of their own, asking for every person's
// relationship in their own orders: each text reads as one made alone, whoever made it first.
TEST(RelationshipNames, SharedTextsReadAsMadeAloneFromAnyThread)
{
    Kindred k;
    RelationRun run(k, English());
    run.analyse(k.me);
    const qint32 persons = run.sentences->ReportIndiCount();
    std::vector<QString> alone(size_t(persons) + 1);
    for (qint32 p = 1; p <= persons; ++p) {
        SentenceContext text(*run.sentences);
        alone[size_t(p)] = RelationshipNames(*run.words, text).DescribeRelation(p, 3, true);
    }
    constexpr size_t Threads = 4;
    const auto shared = std::make_shared<SharedRelations>(persons);
    std::vector<std::vector<QString>> named(Threads, std::vector<QString>(alone.size()));
    std::vector<std::thread> threads;
    for (size_t t = 0; t < Threads; ++t)
        threads.emplace_back([&, t] {
            SentenceContext text(*run.sentences);
            RelationshipNames names(*run.words, text);
            names.shareTexts(shared);
            for (qint32 i = 0; i < persons; ++i) {
                const qint32 p = 1 + (i * 5 + qint32(t) * 3) % persons; // each its own order
                named[t][size_t(p)] = names.DescribeRelation(p, 3, true);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t t = 0; t < Threads; ++t)
        for (qint32 p = 1; p <= persons; ++p)
            EXPECT_EQ(S(named[t][size_t(p)]), S(alone[size_t(p)]))
                << "thread " << t << " person " << p;
}

TEST(RelationshipNames, PathsAsPossessiveChains)
{
    EXPECT_EQ(S(RelationshipNames::RelPathOpt(QStringLiteral("AAT"))), "AE");
    EXPECT_EQ(S(RelationshipNames::RelPathOpt(QStringLiteral("ABV"))), "AF");
    EXPECT_EQ(S(RelationshipNames::RelPathOpt(QStringLiteral("AX"))), "AX"); // adopted: two steps
    EXPECT_EQ(S(RelationshipNames::RelPathOpt(QStringLiteral("Ax"))), "Ax");

    Kindred k;
    ReportOptions options;
    RelationRun run(k, English(), options);
    run.analyse(k.me);
    EXPECT_EQ(S(run.names->DescribeRelPath(QStringLiteral("ABE"), QString())),
              "Father's mother's brother.");
    // Names are told only with the section's names switch on.
    // Me, my father, for the sibling step his father and his brother, then my cousin.
    const QString names = QStringLiteral("1\a2\a4\a10\a12");
    EXPECT_EQ(S(run.names->DescribeRelPath(QStringLiteral("AET"), names)),
              "Father's brother's son.");
    run.options.IndexDetailBoxes[8] = 1;
    EXPECT_EQ(S(run.names->DescribeRelPath(QStringLiteral("AET"), names)),
              "Son of Full I10, brother of Full I2, father of I1.");
    // French and Catalan elide "de" before the names: "d'I1", "de Full I2". Finnish, Czech,
    // Slovak and Polish put each step and each name after the first in the genitive: Finnish
    // before its word, as its relationship words do, the others after.
    for (const auto& [language, expected] :
         {std::pair{"French", "Fils de Full I10, frère de Full I2, père d'I1."},
          std::pair{"Catalan", "Fill de Full I10, germà de Full I2, pare d'I1."},
          std::pair{"Italian", "Figlio di Full I10, fratello di Full I2, padre di I1."},
          std::pair{"Finnish", "I1:N isän Full I2:n veljen Full I10:n poika."},
          std::pair{"Czech", "Syn osoby Full I10, bratra osoby Full I2, otce osoby I1."},
          std::pair{"Slovak", "Syn osoby Full I10, brata osoby Full I2, otca osoby I1."},
          std::pair{"Polish (Prototype)", "Syn Fulla I10, brata Fulla I2, ojca I1."}}) {
        RelationRun named(k, testing::ShippedLanguage(QLatin1String(language)), options);
        named.options.IndexDetailBoxes[8] = 1;
        named.analyse(k.me);
        EXPECT_EQ(S(named.names->DescribeRelPath(QStringLiteral("AET"), names)), expected)
            << language;
    }

    // A step of two words is declined whole, its adjective agreeing with its noun: the
    // father's adopted daughter's husband.
    for (const auto& [language, expected] :
         {std::pair{"Polish (Prototype)", "Mąż córki adoptowanej ojca."},
          std::pair{"Czech", "Manžel adoptivní dcery otce."},
          std::pair{"Slovak", "Manžel adoptívnej dcéry otca."}}) {
        RelationRun chained(k, testing::ShippedLanguage(QLatin1String(language)), options);
        chained.analyse(k.me);
        EXPECT_EQ(S(chained.names->DescribeRelPath(QStringLiteral("AYP"), QString())), expected)
            << language;
    }

    // A sibling step between two who share one parent only is a half sibling's, as the
    // narrative names him.
    const QString halfPath = RelationshipNames::RelPathOpt(run.pop.RelPath(k.halfBrother));
    const QString halfNames = run.pop.PersonPath(k.halfBrother);
    EXPECT_EQ(S(run.names->DescribeRelPath(halfPath, halfNames)), "Half-brother of I1.");
    run.options.IndexDetailBoxes[8] = 0;
    EXPECT_EQ(S(run.names->DescribeRelPath(halfPath, halfNames)), "Half-brother.");
    EXPECT_EQ(
        S(run.names->DescribeRelPath(RelationshipNames::RelPathOpt(run.pop.RelPath(k.brother)),
                                     run.pop.PersonPath(k.brother))),
        "Brother.");

    // A language that writes possessives reversed joins the spouse word after its relative.
    RelationRun reversed(
        k, testing::Fixture(QStringLiteral("English (US)"), {{Phrase::REVERSE_POSSESSIVE, "Y"}}));
    reversed.analyse(k.me);
    EXPECT_EQ(S(reversed.names->DescribeRelation(k.nephewsWife, 3, true)),
              "I1's Wife of nephew"); // the reversed chain starts with a capital
}

// ---- cousins of generated families against an independent lowest common ancestor ---------

// A family of up to `generations` generations below one couple: every child of the line
// marries someone from outside (no parents recorded), so no two persons share ancestors by
// more than one line.
struct GeneratedLine : FamilyBuilder {
    std::vector<qint32> bloodline;
    explicit GeneratedLine(unsigned seed, int generations)
    {
        std::mt19937 random(seed);
        std::vector<qint32> current{person("M")};
        const qint32 founderWife = person("F");
        bloodline = current;
        bloodline.push_back(founderWife);
        std::vector<std::pair<qint32, qint32>> couples{{current[0], founderWife}};
        for (int g = 1; g < generations; ++g) {
            std::vector<std::pair<qint32, qint32>> next;
            for (const auto& [husband, wife] : couples) {
                const int children = 1 + int(random() % 3);
                std::vector<qint32> kids;
                for (int i = 0; i < children; ++i) {
                    const bool male = random() % 2;
                    const qint32 kid = person(male ? "M" : "F");
                    kids.push_back(kid);
                    bloodline.push_back(kid);
                    if (g + 1 < generations && random() % 5 != 0) {
                        const qint32 spouse = person(male ? "F" : "M");
                        next.push_back(male ? std::pair{kid, spouse} : std::pair{spouse, kid});
                    }
                }
                const qint32 f = family(husband, wife);
                for (qint32 kid : kids)
                    child(f, kid);
            }
            couples = std::move(next);
        }
    }
    // Every ancestor of p (p itself at 0) with the fewest generations up to it.
    std::map<qint32, int> ancestors(qint32 p) const
    {
        std::map<qint32, int> out{{p, 0}};
        std::vector<qint32> todo{p};
        while (!todo.empty()) {
            const qint32 x = todo.back();
            todo.pop_back();
            const ReportIndi& r = model.ReportIndis[x];
            if (r.FirstParentLink == 0)
                continue;
            const ReportFam& f = model.ReportFams[model.ParentLinks[r.FirstParentLink].Row];
            for (qint32 parent : {f.Husband, f.Wife})
                if (parent > 0 && !out.count(parent)) {
                    out[parent] = out[x] + 1;
                    todo.push_back(parent);
                }
        }
        return out;
    }
};

// The English words for a blood relative a generations up from the root to the common
// ancestor and b down from it, as a genealogist counts them.
std::string ExpectedWords(int a, int b, const QString& sex)
{
    const bool m = sex == u"M", f = sex == u"F";
    auto pick = [&](const char* male, const char* female, const char* other) {
        return std::string(m ? male : f ? female : other);
    };
    auto greats = [](int n, std::string word) {
        if (n > 2)
            return std::to_string(n) + "x great-" + word;
        for (int i = 0; i < n; ++i)
            word = "great-" + word;
        return word;
    };
    static const char* Ordinals[] = {"",      "first",   "second", "third", "fourth", "fifth",
                                     "sixth", "seventh", "eighth", "ninth", "tenth",  "eleventh"};
    static const char* Times[] = {
        "",          "once",        "twice",       "three times", "four times", "five times",
        "six times", "seven times", "eight times", "nine times",  "ten times",  "eleven times"};
    if (a == 0)
        return b == 1 ? pick("son", "daughter", "child")
                      : greats(b - 2, pick("grandson", "granddaughter", "grandchild"));
    if (b == 0)
        return a == 1 ? pick("father", "mother", "parent")
                      : greats(a - 2, pick("grandfather", "grandmother", "grandparent"));
    if (a == 1 && b == 1)
        return pick("brother", "sister", "sibling");
    // A great-uncle holds one great more than the grandparent whose brother he is.
    if (a == 1)
        return b == 2 ? pick("nephew", "niece", "nephew/niece")
                      : greats(b - 2, pick("nephew", "niece", "nephew/niece"));
    if (b == 1)
        return a == 2 ? pick("uncle", "aunt", "uncle/aunt")
                      : greats(a - 2, pick("uncle", "aunt", "uncle/aunt"));
    const int degree = std::min(a, b) - 1, removal = std::abs(a - b);
    std::string words = std::string(Ordinals[degree]) + " cousin";
    if (removal > 0)
        words += std::string(", ") + Times[removal] + " removed";
    return words;
}

TEST(RelationshipNames, CousinDegreesAgreeWithAnIndependentCommonAncestor)
{
    int checked = 0, cousins = 0, farthest = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        GeneratedLine family(seed, 12);
        std::mt19937 random(seed * 7919u);
        for (int round = 0; round < 3; ++round) {
            const qint32 subject = family.bloodline[random() % family.bloodline.size()];
            RelationRun run(family, English());
            run.analyse(subject);
            PartnerRelations search(family.model, run.pop, *run.names, run.context);
            const std::map<qint32, int> up = family.ancestors(subject);
            for (qint32 p : family.bloodline) {
                if (p == subject || run.pop[p].LatchRoot != subject ||
                    run.pop.RelPath(p).contains(QRegularExpression(QStringLiteral("[^ABTVW]"))))
                    continue; // not reached, or a spouse

                // The nearest common ancestor: the fewest steps down to p, then up from the
                // subject.
                int a = -1, b = -1;
                for (const auto& [ancestor, down] : family.ancestors(p))
                    if (auto it = up.find(ancestor); it != up.end())
                        if (b < 0 || down < b || (down == b && it->second < a)) {
                            a = it->second;
                            b = down;
                        }
                ASSERT_GE(a, 0);
                const QString sex = family.model.ReportIndis[p].Sex.toString();
                // Appended piece by piece: GCC 12 at -O3 takes the sum of temporaries for an
                // overlapping copy (-Wrestrict).
                std::string expected = "I";
                expected.append(std::to_string(subject))
                    .append("'s ")
                    .append(ExpectedWords(a, b, sex));
                EXPECT_EQ(S(run.names->DescribeRelation(p, 3, true)), expected)
                    << "seed " << seed << " path " << S(run.pop.RelPath(p));
                const PartnerFinding found = search.Find(subject, p);
                EXPECT_TRUE(found.related);
                EXPECT_EQ(found.generation, b - a) << S(found.path);
                EXPECT_EQ(found.lateral, a == 0 ? 0 : std::min(b, a + 1)) << S(found.path);
                ++checked;
                cousins += a >= 2 && b >= 2;
                farthest = std::max(farthest, a + b);
            }
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_GT(cousins, 200);
    EXPECT_GE(farthest, 18); // across most of the twelve generations and back
}

} // namespace
} // namespace rw
