// The blood relationship of two partners: the search over families built by hand, the model
// left exactly as it was, the bad input a file can hold, and the words of the finding.
#include "ReferenceSearch.h"
#include "RelationTestSupport.h"
#include "ShippedLanguage.h"

#include "report/text/PartnerRelation.h"
#include "store/FieldList.h"

#include <gtest/gtest.h>

#include <random>

namespace rw {
namespace {

using testing::English;
using testing::FamilyBuilder;
using testing::RelationRun;
using testing::S;

// Every stored and working field of every row of the tables a search could touch, and the
// counts and room of those tables.
template <class R> void Dump(QStringList& out, const char* table, const ReportTable<R>& rows)
{
    out << QStringLiteral("%1 %2").arg(QLatin1String(table)).arg(rows.count());
    for (qint32 i = 0; i <= rows.count(); ++i) {
        QString line;
        forEachField(rows[i], [&](const char* name, const auto& value, unsigned) {
            line += QLatin1String(name) + u'=';
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Text>)
                line += value.toString();
            else
                line += QString::number(value);
            line += u';';
        });
        out << line;
    }
}

QStringList WholeModel(const ReportModel& m)
{
    QStringList out;
    Dump(out, "persons", m.ReportIndis);
    Dump(out, "families", m.ReportFams);
    Dump(out, "children", m.ChildLinks);
    Dump(out, "parents", m.ParentLinks);
    Dump(out, "spouses", m.SpouseLinks);
    Dump(out, "events", m.ReportEvents);
    for (qint32 i = 0; i <= m.ReportIndis.count(); ++i) {
        const ReportIndi& x = m.ReportIndis[i];
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(x.Generation)
                   .arg(x.InPopulation)
                   .arg(x.SectionRoot)
                   .arg(x.RelationPath.toString());
    }
    out << QString::number(m.ReportIndis.capacity()) << QString::number(m.SpouseLinks.capacity());
    return out;
}

struct Search {
    RelationRun run;
    std::unique_ptr<PartnerRelations> relations;
    Search(FamilyBuilder& family, qint32 subject, ReportPhrases phrases,
           RelationSearchLimits limits = {})
        : run(family, std::move(phrases))
    {
        run.analyse(subject);
        run.context.flags().processActive = true;
        relations = std::make_unique<PartnerRelations>(family.model, run.pop, *run.names,
                                                       run.context, std::move(limits));
    }
    std::string name(qint32 a, qint32 b) { return S(relations->FindIncestRelationship(a, b)); }
};

// Two sisters with no recorded parents; one's son and grandson; a half brother by the father
// of one; first cousins; an unrelated wife.
struct Families : FamilyBuilder {
    qint32 sister1 = person("F"), sister2 = person("F"), sister1sSon = person("M"),
           grandNephew = person("M"), only = person("M"), gf = person("M"), gm = person("F"),
           dad = person("M"), uncle = person("M"), mum = person("F"), aunt = person("F"),
           me = person("M"), cousin = person("F"), stepmum = person("F"), halfBrother = person("M"),
           stranger = person("F");
    Families()
    {
        couple(0, 0, {sister1, sister2});
        couple(0, sister1, {sister1sSon});
        couple(sister1sSon, 0, {grandNephew});
        couple(0, 0, {only}); // one child: no stand-in mother
        couple(gf, gm, {dad, uncle});
        couple(dad, mum, {me});
        couple(uncle, aunt, {cousin});
        couple(dad, stepmum, {halfBrother});
    }
};

TEST(PartnerRelations, NamesSiblingsCousinsAndLinesAndLeavesTheModelAsItWas)
{
    Families f;
    const QStringList before = WholeModel(f.model);
    Search s(f, f.me, English());
    const QStringList analysed = WholeModel(f.model);
    EXPECT_EQ(s.relations->standInCount(), 1);

    EXPECT_EQ(s.name(f.sister1, f.sister2), "sister");
    EXPECT_EQ(s.name(f.sister2, f.sister1sSon), "nephew");
    // Through the stand-in mother, by the search's own generations: a great-nephew, not a
    // cousin.
    EXPECT_EQ(s.name(f.sister2, f.grandNephew), "great-nephew");
    EXPECT_EQ(s.name(f.grandNephew, f.sister2), "great-aunt");
    EXPECT_EQ(s.name(f.me, f.cousin), "first cousin");
    EXPECT_EQ(s.name(f.me, f.uncle), "uncle");
    EXPECT_EQ(s.name(f.me, f.gm), "grandmother");
    EXPECT_EQ(s.name(f.gf, f.me), "grandson");
    EXPECT_EQ(s.name(f.me, f.halfBrother), "half-brother");
    EXPECT_EQ(s.name(f.me, f.stranger), "");
    EXPECT_EQ(s.name(f.only, f.sister1), "");

    const PartnerFinding siblings = s.relations->Find(f.me, f.halfBrother);
    EXPECT_EQ(S(siblings.path), "AT");
    EXPECT_EQ(siblings.generation, 0);
    EXPECT_EQ(siblings.lateral, 1);
    const PartnerFinding cousins = s.relations->Find(f.me, f.cousin);
    EXPECT_EQ(S(cousins.path), "AATV");
    EXPECT_EQ(cousins.lateral, 2);
    EXPECT_EQ(S(s.relations->Find(f.sister1, f.sister2).path), "BV");

    // The analysis added nothing either; the searches read the model only.
    EXPECT_EQ(analysed, before);
    EXPECT_EQ(WholeModel(f.model), before);
}

TEST(PartnerRelations, ABirthLinkOfAnAdoptingFamilyIsAnAdoptionInEverySearch)
{
    FamilyBuilder f;
    const qint32 father = f.person("M"), mother = f.person("F"), kid = f.person("M");
    const qint32 fam = f.couple(father, mother, {kid});
    ReportIndi& k = f.model.ReportIndis[kid];
    k.FirstEvent = f.model.ReportEvents.append();
    k.EventCount = 1;
    f.model.ReportEvents[k.FirstEvent].EventCode = 5; // adopted by the husband of the family
    f.model.ReportEvents[k.FirstEvent].ExtraTag =
        Text(QStringLiteral("HUSB\a") + f.model.ReportFams[fam].FamId.toString());
    const QStringList before = WholeModel(f.model);
    Search s(f, kid, English());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(S(s.relations->Find(kid, father).path), "C");
        EXPECT_EQ(S(s.relations->Find(kid, mother).path), "D");
    }
    EXPECT_EQ(f.model.ParentLinks[k.FirstParentLink].Kind, 1); // the link stays a birth link
    EXPECT_EQ(WholeModel(f.model), before);
}

TEST(PartnerRelations, LimitsAndWithheldPersonsStopTheWalks)
{
    Families f;
    f.model.ReportIndis[f.uncle].Withheld = -1;
    Search s(f, f.me, English());
    EXPECT_EQ(s.name(f.me, f.uncle), "uncle"); // reached, through his father
    EXPECT_EQ(s.name(f.me, f.cousin), "");     // not through him
    Search limited(f, f.me, English(), {[](qint32 g) { return g < -1; }, {}});
    EXPECT_EQ(limited.name(f.me, f.dad), "father");
    EXPECT_EQ(limited.name(f.me, f.gf), "");
}

TEST(PartnerRelations, BadInputNamesTheNearestAndEnds)
{
    FamilyBuilder f;
    // Pedigree collapse: the partners are first cousins through one couple and second cousins
    // through another.
    const qint32 a = f.person("M"), b = f.person("F"), c1 = f.person("M"), c2 = f.person("F"),
                 g1 = f.person("M"), g2 = f.person("F"), p1 = f.person("M"), p2 = f.person("F"),
                 q1 = f.person("M"), q2 = f.person("F"), r1 = f.person("M"), r2 = f.person("F");
    f.couple(a, b, {c1, c2});
    f.couple(g1, g2, {q1, q2});
    f.couple(q1, 0, {r1});
    f.couple(0, q2, {r2});
    f.couple(c1, r2, {p1});
    f.couple(r1, c2, {p2});
    // A person his own ancestor: x is the father of y, and y of x.
    const qint32 x = f.person("M"), y = f.person("M"), z = f.person("F");
    const qint32 fx = f.family(x, 0), fy = f.family(y, 0);
    f.child(fx, y);
    f.child(fy, x);
    f.child(fy, z);
    // Sixty generations between two partners.
    qint32 top = f.person("M"), line = top;
    for (int i = 0; i < 60; ++i) {
        const qint32 next = f.person(i % 2 ? "M" : "F");
        f.couple(i % 2 ? 0 : line, i % 2 ? line : 0, {next});
        line = next;
    }
    Search s(f, p1, English());
    EXPECT_EQ(s.name(p1, p2), "first cousin");
    EXPECT_EQ(s.relations->Find(p1, p2).lateral, 2);
    EXPECT_EQ(s.name(x, y), "father");
    EXPECT_EQ(s.name(y, x), "father");
    EXPECT_EQ(s.name(x, z), "sister");
    EXPECT_EQ(s.name(top, line), "58x great-grandson");
    EXPECT_EQ(s.name(line, top), "58x great-grandfather");
    const PartnerFinding far = s.relations->Find(top, line);
    EXPECT_EQ(far.generation, 60);
    EXPECT_EQ(far.path.size(), 60);
}

TEST(PartnerRelations, CancelEndsTheSearchWithNoRelationship)
{
    Families f;
    Search s(f, f.me, English());
    s.run.context.setStopCheck([] { return true; }); // Cancel at the first check
    EXPECT_EQ(s.name(f.me, f.cousin), "");
    EXPECT_FALSE(s.run.context.flags().processActive);
}

TEST(PartnerRelations, WordsOfEachGenerationAndDistance)
{
    FamilyBuilder family;
    family.person("M");
    family.person("F");
    RelationRun run(family, English());
    run.analyse(1);
    PartnerRelations relations(family.model, run.pop, *run.names, run.context);
    const struct {
        qint32 generation, lateral;
        const char* words;
    } cases[] = {
        {0, 1, "sister"},
        {0, 2, "first cousin"},
        {0, 3, "second cousin"},
        {-1, 0, "mother"},
        {-1, 1, "aunt"},
        {-1, 2, "first cousin, once removed"},
        {-3, 0, "great-grandmother"},
        {-3, 1, "great-great-aunt"},
        {-2, 2, "first cousin, twice removed"}, // the grandparent's first cousin
        {-2, 3, "second cousin, twice removed"},
        {1, 0, "daughter"},
        {1, 2, "niece"},
        {2, 2, "great-niece"},
        {1, 3, "first cousin, once removed"},
        {3, 0, "great-granddaughter"},
    };
    for (const auto& c : cases) {
        PartnerFinding found{true, c.generation, c.lateral, QString()};
        EXPECT_EQ(S(relations.GetIncestRelDesc(found, 1, 2)), c.words)
            << c.generation << " " << c.lateral;
    }
}

// Norwegian names a removed cousin through the cousin of the generation the partner heads or
// descends from: an older partner is the parent of a cousin one degree further out, a younger
// one the child of the cousin on the path, whose own sex the word takes.
TEST(PartnerRelations, NorwegianRemovedCousinsCountTheCousinTheyName)
{
    FamilyBuilder family;
    family.person("M");
    family.person("F");
    RelationRun run(family, testing::ShippedLanguage(QStringLiteral("Norwegian")));
    run.analyse(1);
    PartnerRelations relations(family.model, run.pop, *run.names, run.context);
    const struct {
        qint32 generation, lateral;
        const char* path;
        const char* words;
    } cases[] = {
        {0, 2, "AATV", "kusine"},
        {-1, 2, "BAATV", "andre fetters mor"},        // the mother's first cousin
        {-2, 2, "AAAATV", "tredje fetters bestemor"}, // a grandparent's first cousin
        {1, 3, "AATTV", "fetters datter"},            // a male first cousin's daughter
        {1, 3, "AATVV", "kusines datter"},
    };
    for (const auto& c : cases) {
        PartnerFinding found{true, c.generation, c.lateral, QLatin1String(c.path)};
        EXPECT_EQ(S(relations.GetIncestRelDesc(found, 1, 2)), c.words) << c.path;
    }
}

// The words of a partner related through a cousin: the partner (2, a woman, or 3, a man)
// found at a generation and a lateral distance from the man 1 along a path.
struct PartnerCousin {
    qint32 generation, lateral;
    const char* path;
    qint32 partner;
    const char* words;
};

void ExpectPartnerCousins(const char* language, std::initializer_list<PartnerCousin> cases)
{
    FamilyBuilder family;
    family.person("M");
    family.person("F");
    family.person("M");
    RelationRun run(family, testing::ShippedLanguage(QLatin1String(language)));
    run.analyse(1);
    PartnerRelations relations(family.model, run.pop, *run.names, run.context);
    for (const PartnerCousin& c : cases) {
        PartnerFinding found{true, c.generation, c.lateral, QLatin1String(c.path)};
        EXPECT_EQ(S(relations.GetIncestRelDesc(found, 1, c.partner)), c.words)
            << language << " " << c.path;
    }
}

// Italian counts a partner's cousin by the degree after the word, also through a parent or a
// child: "cugina di secondo grado", "cugino di secondo grado del padre", "figlia della cugina
// di secondo grado".
TEST(PartnerRelations, ItalianCousinsAreCountedByTheirDegree)
{
    ExpectPartnerCousins("Italian",
                         {
                             {0, 2, "AATV", 2, "cugina"},
                             {0, 3, "AAATTV", 2, "cugina di secondo grado"},
                             {0, 6, "AAAAAATTTTTT", 3, "cugino di quinto grado"},
                             {-1, 3, "AAAATTT", 3, "cugino di secondo grado del padre"},
                             {1, 4, "AAATTVV", 2, "figlia della cugina di secondo grado"},
                             // The parent and the cousin on the path in their own sex, whatever
                             // the partner's.
                             {-1, 2, "BAATT", 3, "cugino della madre"},
                             {-1, 2, "AAATV", 2, "cugina del padre"},
                             {1, 3, "AATTV", 2, "figlia del cugino"},
                             {1, 3, "AATVT", 3, "figlio della cugina"},
                         });
}

// Dutch names a partner of another generation through the cousin on the path, with the cousin's
// own sex and degree: the child of a cousin, the cousin of a parent or grandparent. A cousin of
// the partner's own generation keeps the one word.
TEST(PartnerRelations, DutchRemovedCousinsAreNamedThroughTheCousin)
{
    ExpectPartnerCousins(
        "Dutch", {
                     {0, 2, "AATV", 2, "nicht"},
                     {0, 3, "AAATTT", 3, "achterneef"},
                     {1, 3, "AATTV", 2, "dochter van de neef"}, // a male first cousin's daughter
                     {1, 3, "AATVT", 3, "zoon van de nicht"},   // a female first cousin's son
                     {1, 4, "AAATTTV", 2, "dochter van de achterneef"},
                     {2, 3, "AATTTV", 2, "kleindochter van de neef"},
                     {-1, 2, "BAATT", 3, "neef van de moeder"}, // the mother's first cousin
                     {-1, 3, "AAAATTV", 2, "achternicht van de vader"},
                     {-2, 2, "ABAATT", 3, "neef van de grootmoeder"},
                 });
}

// Spanish, Portuguese and Catalan name a partner of another generation related through a cousin
// as an uncle, aunt, nephew or niece of a degree, with the words of the language.
TEST(PartnerRelations, IberianRemovedCousinsAreUnclesAndNephewsOfADegree)
{
    FamilyBuilder family;
    family.person("M");
    family.person("F");
    const struct {
        const char* language;
        qint32 generation, lateral;
        const char* words;
    } cases[] = {
        {"Spanish", -1, 3, "tía tercera"},        // the parent's second cousin
        {"Spanish", 1, 3, "sobrina segunda"},     // the first cousin's daughter
        {"Spanish", -2, 2, "tía abuela segunda"}, // the grandparent's first cousin
        {"Portuguese (Europe)", -1, 3, "tia em terceiro grau"},
        {"Catalan", -1, 2, "tia segona"},
    };
    for (const auto& c : cases) {
        RelationRun run(family, testing::ShippedLanguage(QLatin1String(c.language)));
        run.analyse(1);
        PartnerRelations relations(family.model, run.pop, *run.names, run.context);
        PartnerFinding found{true, c.generation, c.lateral, QString()};
        EXPECT_EQ(S(relations.GetIncestRelDesc(found, 1, 2)), c.words)
            << c.language << " " << c.generation << " " << c.lateral;
    }
}

// Founder couples whose children marry within their generation, some from outside, a few
// adopted, a few families with children and no recorded parent: most persons are related,
// many of them several ways.
struct Kinship : FamilyBuilder {
    std::vector<qint32> everyone;
    std::vector<std::pair<qint32, qint32>> couples;
    explicit Kinship(unsigned seed)
    {
        std::mt19937 random(seed);
        auto chance = [&](int percent) { return int(random() % 100) < percent; };
        std::vector<qint32> families;
        for (int i = 0; i < 12; ++i)
            families.push_back(family(person("M"), person("F")));
        families.push_back(family(0, 0));
        for (int g = 0; g < 9; ++g) {
            std::vector<qint32> men, women;
            for (qint32 f : families)
                for (int c = int(random() % 4); c > 0; --c) {
                    const bool male = chance(50);
                    const qint32 kid = person(male ? "M" : "F");
                    child(f, kid, chance(5) ? 0 : 1);
                    (male ? men : women).push_back(kid);
                    everyone.push_back(kid);
                }
            std::shuffle(women.begin(), women.end(), random);
            families.clear();
            size_t w = 0;
            for (qint32 man : men) {
                const qint32 wife = w < women.size() && chance(80) ? women[w++] : person("F");
                couples.emplace_back(man, wife);
                families.push_back(family(man, wife));
            }
            if (chance(30))
                families.push_back(family(0, 0));
        }
    }
};

TEST(PartnerRelations, AgreesWithTheSlowReferenceOnCollapsedPedigrees)
{
    int related = 0, compared = 0, samePath = 0;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        Kinship k(seed);
        Search s(k, k.couples.front().first, English());
        std::mt19937 random(seed);
        std::vector<std::pair<qint32, qint32>> pairs = k.couples;
        for (int i = 0; i < 300; ++i)
            pairs.emplace_back(k.everyone[random() % k.everyone.size()],
                               k.everyone[random() % k.everyone.size()]);
        for (const auto& [a, b] : pairs) {
            if (a == b)
                continue;
            const testing::ReferenceFinding slow = testing::ReferenceSearch(k.model, a, b);
            const PartnerFinding fast = s.relations->Find(a, b);
            ASSERT_EQ(fast.related, slow.related) << a << " " << b;
            EXPECT_EQ(fast.generation, slow.generation) << a << " " << b;
            EXPECT_EQ(fast.lateral, slow.lateral) << a << " " << b;
            EXPECT_EQ(fast.path.size(), slow.path.size()) << a << " " << b;
            samePath += fast.path == slow.path;
            related += fast.related;
            ++compared;
        }
    }
    EXPECT_GT(related, 500);
    // Where several shortest ways down lead to the second partner, the two may tell another
    // of them; that is rare.
    EXPECT_GT(samePath, compared * 95 / 100);
}

} // namespace
} // namespace rw
