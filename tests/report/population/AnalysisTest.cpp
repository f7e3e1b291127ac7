// The analysis on small families built by hand: generations, numbering codes, order codes,
// path letters, sections and report order, and the bad input a file can hold.
#include "FamilyBuilder.h"

#include "core/RunContext.h"
#include "report/options/ReportOptions.h"
#include "report/population/Membership.h"
#include "report/population/PopulationAnalysis.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>

namespace rw {
namespace {

using testing::FamilyBuilder;

struct Analysed {
    RunContext context;
    Population pop;
    bool ran = false;
    void run(ReportModel& model, const ReportOptions& options, const QString& subject)
    {
        PopulationAnalysis analysis(model, options, context, pop);
        ran = analysis.Run(subject);
    }
};

std::string S(const QString& s)
{
    return s.toStdString();
}

// Subject 1 with parents 2, 3, grandparents 4, 5 (father's side), three children 6, 7, 8 with
// wife 9; the father's second wife 10 with a half brother 11 of the subject.
struct Pedigree : FamilyBuilder {
    qint32 subject = person("M"), father = person("M"), mother = person("F"),
           grandfather = person("M"), grandmother = person("F"), son = person("M"),
           daughter = person("F"), child = person(""), wife = person("F"), stepmother = person("F"),
           halfBrother = person("M");
    qint32 parents = 0, grandparents = 0, marriage = 0, second = 0;
    Pedigree()
    {
        parents = couple(father, mother, {subject});
        grandparents = couple(grandfather, grandmother, {father});
        marriage = couple(subject, wife, {son, daughter, child});
        second = couple(father, stepmother, {halfBrother});
    }
};

TEST(PopulationAnalysis, NumbersAncestorsAndDescendants)
{
    Pedigree f;
    ReportOptions options;
    Analysed a;
    a.run(f.model, options, QStringLiteral("I1"));
    ASSERT_TRUE(a.ran);
    const Population& p = a.pop;
    struct Row {
        qint32 person;
        int generation;
        const char* numbering;
        const char* order;
        const char* path;
    };
    const Row rows[] = {
        {f.subject, 0, "1", "1", ""},
        {f.father, -1, "2", "1011", "A"},
        {f.mother, -1, "3", "1012", "B"},
        {f.grandfather, -2, "4", "1011011", "AA"},
        {f.grandmother, -2, "5", "1011012", "AB"},
        {f.son, 1, "1.1", "10000", "T"},
        {f.daughter, 1, "1.2", "10000", "V"},
        {f.child, 1, "1.3", "10000", "W"},
        {f.wife, 0, "", "2", "O"},
        {f.halfBrother, 0, "2.1b", "1011000001", "AT"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.person);
        EXPECT_TRUE(p.reached(r.person));
        EXPECT_EQ(p[r.person].Generation, r.generation);
        EXPECT_EQ(S(p.NumberingCode(r.person)), r.numbering);
        EXPECT_EQ(S(p.OrderCode(r.person)), r.order);
        EXPECT_EQ(S(p.RelPath(r.person)), r.path);
    }
    EXPECT_EQ(p[f.son].SiblingOrder, 101);
    EXPECT_EQ(p[f.child].SiblingOrder, 103);
    // The father's other family is a later section; its child a half brother (5000 and more).
    EXPECT_GE(p[f.halfBrother].SiblingOrder, 5000);
    EXPECT_EQ(p.counts.MinGeneration, -2);
    EXPECT_EQ(p.counts.MaxGeneration, 1);
    // Report order: oldest generation first, direct line before collateral lines.
    std::vector<qint32> order(p.SortedIndiIndex.begin(), p.SortedIndiIndex.end());
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), f.grandfather);
    const auto at = [&](qint32 who) {
        return std::find(order.begin(), order.end(), who) - order.begin();
    };
    EXPECT_LT(at(f.grandfather), at(f.grandmother));
    EXPECT_LT(at(f.father), at(f.mother));
    EXPECT_LT(at(f.subject), at(f.son));
    EXPECT_LT(at(f.son), at(f.daughter));
    // The runs of the report order by latch row and generation.
    const auto run =
        std::find_if(p.generationRuns.begin(), p.generationRuns.end(),
                     [](const GenerationRun& r) { return r.Latch == 1 && r.Generation == 1; });
    ASSERT_NE(run, p.generationRuns.end());
    const GenerationCell kids = run->cell;
    for (qint32 pos = kids.First; pos <= kids.Last; ++pos)
        EXPECT_EQ(p[p.SortedIndiIndex[size_t(pos)]].Generation, 1);
    EXPECT_EQ(kids.Last - kids.First + 1, 3);
    const Membership m(f.model, p, options);
    EXPECT_TRUE(m.SubjectHasAncestors());
    EXPECT_TRUE(m.SubjectHasDescendants());
}

TEST(PopulationAnalysis, FamilyLettersAndNonBirthChildren)
{
    FamilyBuilder f;
    const qint32 subject = f.person("F"), first = f.person("M"), second = f.person("M");
    const qint32 a = f.person("M"), b = f.person("F"), adopted = f.person("F"), c = f.person("M"),
                 foster = f.person("M");
    const qint32 one = f.couple(first, subject, {a});
    f.child(one, adopted, 0);
    f.child(one, b);
    const qint32 two = f.couple(second, subject, {});
    f.child(two, foster, 2);
    f.child(two, c);
    ReportOptions options;
    Analysed r;
    r.run(f.model, options, QStringLiteral("I1"));
    const Population& p = r.pop;
    // Every child has a code of its own, also the one joined by adoption or fostering.
    EXPECT_EQ(S(p.NumberingCode(a)), "1.1a");
    EXPECT_EQ(S(p.NumberingCode(adopted)), "1.2a");
    EXPECT_EQ(S(p.NumberingCode(b)), "1.3a");
    EXPECT_EQ(S(p.NumberingCode(foster)), "1.1b");
    EXPECT_EQ(S(p.NumberingCode(c)), "1.2b");
    EXPECT_EQ(S(p.RelPath(adopted)), "Y");
    EXPECT_EQ(S(p.RelPath(foster)), "x");
    EXPECT_EQ(p[adopted].LatchState, 1); // a latch root of its own: its adoptive line
    // A female subject's husbands: order code 1, letter P, by marriage.
    EXPECT_EQ(S(p.OrderCode(first)), "1");
    EXPECT_EQ(S(p.RelPath(first)), "P");
    EXPECT_EQ(p[first].MarriageSteps, 1);
}

TEST(PopulationAnalysis, SpouseLettersAndPartners)
{
    FamilyBuilder f;
    const qint32 subject = f.person("M"), father = f.person("M"), mother = f.person("F"),
                 later = f.person("F"), earlier = f.person("F"), partner = f.person("F"),
                 brother = f.person("M"), husband = f.person("M");
    const qint32 line = f.couple(father, mother, {subject, brother});
    f.marriageYear(line, 1900);
    f.marriageYear(f.family(father, later), 1910);
    f.marriageYear(f.family(father, earlier), 1890);
    f.family(subject, partner, -1);
    f.family(brother, husband);
    ReportOptions options;
    Analysed r;
    r.run(f.model, options, QStringLiteral("I1"));
    const Population& p = r.pop;
    EXPECT_EQ(S(p.RelPath(later)), "AK");
    EXPECT_EQ(S(p.OrderCode(later)), "1012");
    EXPECT_EQ(S(p.RelPath(earlier)), "AM");
    EXPECT_EQ(S(p.RelPath(partner)), "R");
    EXPECT_LT(p[partner].MarriageSteps, 0);
    // A married same-sex couple; the brother was reached from the mother first.
    EXPECT_EQ(S(p.RelPath(husband)), "BTQ");
}

// A path read off its chain, against spelling the chain letter by letter: chains longer than a
// path usually is, links without a letter, and a damaged chain that loops.
TEST(PopulationAnalysis, RelPathSpellsTheChainFromItsRoot)
{
    const auto spelled = [](const Population& p, qint32 person) {
        std::string letters;
        const size_t limit = p.persons.size() + p.ghosts.size() + 1;
        for (qint32 q = person; q != 0 && letters.size() < limit; q = p[q].PathFrom)
            if (p[q].PathLetter)
                letters += p[q].PathLetter;
        std::reverse(letters.begin(), letters.end());
        return letters;
    };
    Population p;
    const qint32 last = 400;
    p.persons.resize(size_t(last) + 1);
    for (qint32 i = 2; i <= last; ++i) {
        p.persons[size_t(i)].PathFrom = i - 1;
        p.persons[size_t(i)].PathLetter = i % 7 == 0 ? char(0) : char('A' + i % 26);
    }
    // Runs of one letter too, and a ghost at the end of a chain.
    for (qint32 i = 300; i <= 360; ++i)
        p.persons[size_t(i)].PathLetter = i == 340 ? char(0) : 'A';
    p.ghosts.resize(1);
    p.ghosts[0].PathFrom = 350;
    p.ghosts[0].PathLetter = 'A';
    const auto spelledRuns = [&](qint32 person, qint32 from) {
        std::string letters;
        for (const auto& [letter, count] : p.RelPathRuns(person, from))
            letters += std::string(size_t(count), char(letter.unicode()));
        return letters;
    };
    for (const bool indexed : {false, true}) {
        if (indexed)
            p.indexPaths();
        EXPECT_TRUE(p.RelPath(1).isEmpty());
        for (const qint32 person : {2, 3, 7, 8, 127, 128, 129, 130, 150, 200, 330, 345, last, -1}) {
            const QString path = p.RelPath(person);
            EXPECT_EQ(S(path), spelled(p, person)) << person;
            EXPECT_EQ(path.size(), p.RelPathLength(person)) << person;
            for (const qint32 from : {0, 1, 5, 120, 298, 299, 320, 400})
                EXPECT_EQ(spelledRuns(person, from),
                          spelled(p, person).substr(std::min<size_t>(size_t(from), path.size())))
                    << person << " from " << from;
        }
    }
    p.persons[1].PathFrom = last; // a loop: read up to the limit, never forever
    p.persons[1].PathLetter = 'Z';
    p.indexPaths(); // and never indexed
    EXPECT_EQ(S(p.RelPath(5)), spelled(p, 5));
    EXPECT_EQ(size_t(p.RelPath(5).size()), p.persons.size() + p.ghosts.size() + 1);
    EXPECT_EQ(size_t(p.RelPathLength(5)), p.persons.size() + p.ghosts.size() + 1);
}

// The spouse's letter by the two sexes as recorded: same-sex couples are partners (Q male, R
// otherwise), whatever the sex text; an empty sex is never the same as another. A man recorded
// as the wife is told as a husband (P); only a sex other than M or F leaves it to the role.
TEST(PopulationAnalysis, SpouseLetterByBothRecordedSexes)
{
    const struct {
        const char* subject;
        const char* spouse;
        const char* path;
    } cases[] = {// Two spouses of unrecorded sex are married, not a same-sex couple.
                 {"M", "M", "Q"}, {"F", "F", "R"}, {"X", "X", "O"}, {"U", "U", "O"},
                 {"X", "", "O"},  {"", "", "O"},   {"M", "", "O"},  {"X", "M", "P"},
                 {"M", "X", "O"}, {"U", "X", "O"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.subject) + "/" + c.spouse);
        FamilyBuilder f;
        const qint32 subject = f.person(c.subject), spouse = f.person(c.spouse);
        f.family(subject, spouse);
        Analysed r;
        r.run(f.model, ReportOptions{}, QStringLiteral("I1"));
        EXPECT_EQ(S(r.pop.RelPath(spouse)), c.path);
    }
}

TEST(PopulationAnalysis, PlaceholderMotherAndCollapse)
{
    FamilyBuilder f;
    const qint32 subject = f.person("M"), sister = f.person("F");
    const qint32 parents = f.family(0, 0);
    f.child(parents, subject);
    f.child(parents, sister);
    // Pedigree collapse: the subject's wife and the subject share grandparents.
    const qint32 wife = f.person("F");
    f.couple(subject, wife, {});
    const qint32 count = f.model.ReportIndis.count(), links = f.model.SpouseLinks.count();
    ReportOptions options;
    options.AnalysisBreadth = 0;
    Analysed r;
    r.run(f.model, options, QStringLiteral("I1"));
    ASSERT_TRUE(r.ran);
    // The placeholder mother brought the sister in, even with breadth 0, and is gone again.
    EXPECT_TRUE(r.pop.reached(sister));
    EXPECT_EQ(S(r.pop.RelPath(sister)), "BV");
    EXPECT_EQ(S(r.pop.NumberingCode(sister)), "");
    EXPECT_EQ(f.model.ReportIndis.count(), count);
    EXPECT_EQ(f.model.SpouseLinks.count(), links);
    EXPECT_EQ(r.pop.persons.size(), size_t(count) + 1);
    EXPECT_TRUE(r.pop.PersonPath(sister).startsWith(QChar(7)));
}

TEST(PopulationAnalysis, PedigreeCollapseKeepsFirstNumberAndSecondRoute)
{
    FamilyBuilder f;
    const qint32 subject = f.person("M"), father = f.person("M"), mother = f.person("F"),
                 gf = f.person("M"), gm = f.person("F");
    f.couple(father, mother, {subject});
    // Father and mother are siblings' children of one couple: both parents' parents coincide.
    const qint32 aunt = f.person("F"), uncle = f.person("M");
    f.couple(gf, gm, {aunt, uncle});
    f.couple(uncle, f.person("F"), {father});
    f.couple(f.person("M"), aunt, {mother});
    ReportOptions options;
    Analysed r;
    r.run(f.model, options, QStringLiteral("I1"));
    const Population& p = r.pop;
    EXPECT_EQ(S(p.NumberingCode(gf)), "8");
    EXPECT_EQ(p[gf].Generation, -3);
    // First reached through the father's line; the mother's line is a second route.
    EXPECT_EQ(S(p.AncTreeSeq(gf).left(4)), "FFFI");
    EXPECT_EQ(S(p.AncTreeSeqMore(gf).left(4)), "MMFI");
    EXPECT_EQ(p.AncTreeSeqMore(gf).size(), 180);
}

// Cancelling leaves no placeholder and reports failure.
TEST(PopulationAnalysis, CancelLeavesNoPlaceholder)
{
    FamilyBuilder f;
    const qint32 subject = f.person("M"), sister = f.person("F");
    const qint32 parents = f.family(0, 0);
    f.child(parents, subject);
    f.child(parents, sister);
    const qint32 count = f.model.ReportIndis.count();
    ReportOptions options;
    RunContext context;
    Population pop;
    AnalysisHooks hooks;
    // Cancel as soon as the placeholder mother stands in the model.
    bool placeholderSeen = false;
    hooks.counts = [&](const AnalysisCounts&, qint32) {
        if (f.model.ReportIndis.count() > count) {
            placeholderSeen = true;
            context.flags().processActive = false;
        }
    };
    PopulationAnalysis analysis(f.model, options, context, pop, hooks);
    EXPECT_FALSE(analysis.Run(QStringLiteral("I1")));
    EXPECT_TRUE(placeholderSeen);
    EXPECT_FALSE(pop.AnalysisDone);
    EXPECT_EQ(f.model.ReportIndis.count(), count);
    EXPECT_EQ(f.model.SpouseLinks.count(), 0);
    EXPECT_TRUE(pop.SortedIndiIndex.empty());
}

// Ahnentafel numbers along one line of 200 generations, father or mother at random, checked
// against Python's integers.
TEST(PopulationAnalysis, AhnentafelPast64BitsAgreesWithBigIntegers)
{
    FamilyBuilder f;
    std::vector<qint32> line{f.person("M")};
    QString bits;
    std::srand(7);
    for (int g = 1; g <= 200; ++g) {
        const bool mother = std::rand() % 2;
        const qint32 parent = f.person(mother ? "F" : "M");
        const qint32 other = f.person(mother ? "M" : "F");
        f.couple(mother ? other : parent, mother ? parent : other, {line.back()});
        line.push_back(parent);
        bits.append(mother ? u'1' : u'0');
    }
    ReportOptions options;
    Analysed r;
    r.run(f.model, options, QStringLiteral("I1"));
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\nn=1\nfor b in sys.argv[1]:\n n=2*n+int(b)\n "
                                 "print(n)"),
                  bits});
    ASSERT_TRUE(python.waitForFinished(30000));
    const QStringList expected =
        QString::fromLatin1(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(expected.size(), 200);
    for (int g = 1; g <= 200; ++g)
        ASSERT_EQ(S(r.pop.NumberingCode(line[size_t(g)])), S(expected[g - 1])) << g;
    EXPECT_GT(r.pop.NumberingCode(line[200]).size(), 60); // far past 64 bits
}

TEST(PopulationAnalysis, BadInputEndsBounded)
{
    {
        // A person their own ancestor: a cycle of parent links.
        FamilyBuilder f;
        const qint32 a = f.person("M"), b = f.person("M"), w = f.person("F");
        f.couple(b, w, {a});
        f.couple(a, f.person("F"), {b});
        ReportOptions options;
        Analysed r;
        r.run(f.model, options, QStringLiteral("I1"));
        EXPECT_TRUE(r.ran);
        EXPECT_EQ(r.pop[b].Generation, -1);
        EXPECT_EQ(S(r.pop.NumberingCode(a)), "1");
    }
    {
        // Ten thousand generations in one line, and 2,000 children in one family.
        FamilyBuilder f;
        qint32 top = f.person("M");
        const qint32 subject = top;
        for (int g = 0; g < 10000; ++g) {
            const qint32 child = f.person("M");
            f.couple(top, f.person("F"), {child});
            top = child;
        }
        const qint32 big = f.family(top, f.person("F"));
        for (int c = 0; c < 2000; ++c)
            f.child(big, f.person(c % 2 ? "M" : "F"));
        ReportOptions options;
        Analysed r;
        r.run(f.model, options, QStringLiteral("I1"));
        ASSERT_TRUE(r.ran);
        EXPECT_EQ(r.pop.counts.MaxGeneration, 10001);
        EXPECT_EQ(r.pop[top].Generation, 10000);
        EXPECT_EQ(r.pop.NumberingCode(top).size(), 2 * 10000 + 1);
        // The children's codes are the father's and one number each.
        std::set<qint32> numbers;
        qint32 node = f.model.ReportFams[big].FirstChildLink;
        for (; node; node = f.model.ChildLinks[node].Next) {
            const PopulationPerson& c = r.pop[f.model.ChildLinks[node].Row];
            EXPECT_EQ(c.NumberFrom, top);
            numbers.insert(c.NumberK);
        }
        EXPECT_EQ(numbers.size(), 2000u);
        const qint32 last = f.model.ChildLinks[f.model.ReportFams[big].LastChildLink].Row;
        EXPECT_EQ(r.pop.NumberingCode(last), r.pop.NumberingCode(top) + QStringLiteral(".2000"));
        // The same line upwards: the first of it is the last one's ancestor 2^10000, a number of
        // 3,011 digits, and the report order holds every person.
        Analysed up;
        up.run(f.model, options, f.model.ReportIndis[top].IndiId.toString());
        ASSERT_TRUE(up.ran);
        EXPECT_EQ(up.pop.counts.MinGeneration, -10000);
        const std::string oldest = S(up.pop.NumberingCode(subject));
        EXPECT_EQ(oldest.size(), 3011u);
        EXPECT_EQ(oldest.substr(0, 12), "199506311688");
        EXPECT_EQ(oldest.substr(oldest.size() - 4), "9376");
        EXPECT_EQ(up.pop.SortedIndiIndex.size(), size_t(f.model.ReportIndis.count()));
        EXPECT_EQ(up.pop.SortedIndiIndex.front(), subject);
    }
}

TEST(PopulationAnalysis, UnknownSubjectFallsBackToFirstPerson)
{
    Pedigree f;
    ReportOptions options;
    Analysed r;
    r.run(f.model, options, QStringLiteral("i1"));
    EXPECT_EQ(r.pop.ReportSubject, 1);
}

TEST(PopulationAnalysis, UnconnectedGroupsUnderWidestBreadth)
{
    Pedigree f;
    const qint32 loner = f.person("M"), lonerWife = f.person("F");
    f.couple(loner, lonerWife, {});
    ReportOptions options;
    options.AnalysisBreadth = 3;
    Analysed r;
    r.run(f.model, options, QStringLiteral("I1"));
    ASSERT_TRUE(r.ran);
    EXPECT_TRUE(r.pop.reached(loner));
    EXPECT_TRUE(r.pop.reached(lonerWife));
    EXPECT_GT(r.pop.LatchCount(), r.pop.ConnectedLatchCount);
    EXPECT_EQ(r.pop[loner].ReachedInGroup, 1);
    // Their section follows the connected ones, and unconnected sections are switched off
    // unless the report includes them.
    const qint32 row = r.pop.LatchSequence(loner);
    EXPECT_GT(row, r.pop.ConnectedLatchCount);
    EXPECT_LT(r.pop.LatchList[size_t(row)].RootIndi, 0);
    options.AnalysisBreadth = 2;
    Analysed narrower;
    narrower.run(f.model, options, QStringLiteral("I1"));
    EXPECT_FALSE(narrower.pop.reached(loner));
}

} // namespace
} // namespace rw
