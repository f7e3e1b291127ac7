// The analysis's contiguous copy of the family links against the model's linked nodes that it
// stands for: the same lists in the same order, and the same answers of the family tests, on
// the outside test files and on a model with broken chains.
#include "FamilyBuilder.h"

#include "core/RunContext.h"
#include "report/model/ModelLoad.h"
#include "report/options/ReportOptions.h"
#include "report/population/FamilyTests.h"
#include "report/population/LinkTables.h"
#include "report/population/PopulationAnalysis.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

// Every list and every answer of the tables, compared with the model's own walks; persons
// are paired with each partner of their families and with the next row.
void ExpectSameAsModel(ReportModel& model)
{
    LinkTables links;
    links.build(model);
    ASSERT_EQ(links.personCount(), model.ReportIndis.count());
    ASSERT_EQ(links.familyCount(), model.ReportFams.count());
    RunContext context;
    Population pop;
    const ReportOptions options;
    PopulationAnalysis analysis(model, options, context, pop);
    analysis.Run(QString()); // fills the withheld marks that the family letter reads
    for (qint32 p = 1; p <= model.ReportIndis.count(); ++p) {
        std::vector<qint32> expected;
        ForEachSpouseFamily(model, p, [&](qint32, qint32 f) {
            expected.push_back(f);
            return false;
        });
        const auto families = links.spouseFamilies(p);
        ASSERT_EQ(std::vector<qint32>(families.begin(), families.end()), expected) << p;
        std::vector<qint32> others{p % model.ReportIndis.count() + 1, 0};
        for (qint32 f : expected)
            if (links.holdsFamily(f))
                others.insert(others.end(), {links.family(f).husband, links.family(f).wife});
        for (qint32 q : others) {
            EXPECT_EQ(links.spouseNumber(p, q), SpouseNumber(model, p, q)) << p << " " << q;
            EXPECT_EQ(links.wasMarried(p, q), WasMarried(model, p, q)) << p << " " << q;
        }
        for (qint32 f : expected)
            EXPECT_EQ(links.familyLetter(p, f,
                                         [&](qint32 c) {
                                             return c <= model.ReportIndis.count() &&
                                                    !model.ReportIndis[c].Withheld;
                                         }),
                      analysis.AhnenFamSeq(p, f))
                << p << " " << f;
    }
    for (qint32 f = 1; f <= model.ReportFams.count(); ++f) {
        const ReportFam& fam = model.ReportFams[f];
        const LinkTables::Family& row = links.family(f);
        EXPECT_EQ(row.husband, fam.Husband);
        EXPECT_EQ(row.wife, fam.Wife);
        EXPECT_EQ(row.status, fam.FamStatus);
        EXPECT_EQ(row.childCount, fam.ChildCount);
        EXPECT_EQ(row.withheld, fam.FamWithheld != 0);
        EXPECT_FALSE(row.taken);
        std::vector<std::pair<qint32, qint16>> expected;
        ForEachChild(model, f, [&](qint32, const LinkNode& link) {
            expected.emplace_back(link.Row, link.Kind);
            return false;
        });
        std::vector<std::pair<qint32, qint16>> copied;
        for (const LinkTables::Child& c : links.children(f))
            copied.emplace_back(c.row, c.kind);
        ASSERT_EQ(copied, expected) << f;
    }
}

TEST(LinkTables, HoldTheModelsListsForEveryTestFile)
{
    RW_NEEDS_TESTDATA();
    for (const char* file : {"programs/royal92.ged", "programs/kennedy.ged",
                             "programs/gramps-sample.ged", "torture/TGC55C.ged"}) {
        SCOPED_TRACE(file);
        const QString path = rw::test::TestdataPath("/") + QLatin1StringView(file);
        RunContext context;
        ReportModel model;
        ASSERT_TRUE(LoadModelFromGedcom(path, model, LoaderOptions(), context).loaded);
        ExpectSameAsModel(model);
    }
}

TEST(LinkTables, EndWhereTheModelsWalksEndOnBrokenChains)
{
    testing::FamilyBuilder b;
    const qint32 man = b.person("M"), woman = b.person("F"), kid = b.person(""),
                 other = b.person("F");
    const qint32 f = b.couple(man, woman, {kid});
    b.family(man, other, -1);
    b.model.ReportFams[f].ChildCount = 3;        // states more children than it links
    b.model.ReportIndis[man].SpouseFamCount = 5; // and more families
    b.model.ReportIndis[woman].FirstSpouseLink = b.model.SpouseLinks.count() + 7; // past the end
    const qint32 empty = b.model.ReportFams.append(); // no partners, no children
    b.marriageYear(f, 1901);
    const qint32 unreadable = b.family(other, man);
    b.marriageYear(unreadable, 1850);
    b.model.ReportEvents[b.model.ReportFams[unreadable].MarriageEvent].EventDateCode =
        Text("PARSEFAIL");
    ExpectSameAsModel(b.model);
    LinkTables links;
    links.build(b.model);
    EXPECT_EQ(links.family(f).marriageYear, 1901);
    EXPECT_EQ(links.family(unreadable).marriageYear, 0);
    EXPECT_EQ(links.family(empty).marriageYear, 0);
}

// A man with more families than a list is walked for: wives married twice, once unmarried, a
// family without a wife, one with himself in both places and one that does not name him.
TEST(LinkTables, ALongListAnswersAsItsWalk)
{
    testing::FamilyBuilder b;
    const qint32 man = b.person("M");
    std::vector<qint32> wives;
    for (int k = 0; k < 40; ++k)
        wives.push_back(b.person("F"));
    for (int k = 0; k < 40; ++k)
        b.family(man, wives[size_t(k)], k % 3 == 0 ? -1 : 1);
    b.family(man, wives[3], 1);
    b.family(man, wives[7], -1);
    b.family(man, 0, 1);
    b.family(man, man, 1);
    // And a family of two of his wives that his list names, though it does not name him.
    const qint32 stray = b.family(wives[1], wives[2]);
    ReportIndi& m = b.model.ReportIndis[man];
    const qint32 node =
        AppendListNode(b.model.SpouseLinks, m.FirstSpouseLink, m.LastSpouseLink, m.SpouseFamCount);
    b.model.SpouseLinks[node].Family = stray;
    ExpectSameAsModel(b.model);
}

TEST(LinkTables, APlaceholderPartnerIsAddedAndTakenAwayAgain)
{
    testing::FamilyBuilder b;
    const qint32 man = b.person("M"), woman = b.person("F");
    const qint32 f = b.couple(man, woman, {});
    LinkTables links;
    links.build(b.model);
    links.appendPerson(f);
    ASSERT_EQ(links.personCount(), 3);
    ASSERT_EQ(links.spouseFamilies(3).size(), 1u);
    EXPECT_EQ(links.spouseFamilies(3).front(), f);
    links.truncatePersons(2);
    EXPECT_EQ(links.personCount(), 2);
    EXPECT_TRUE(links.spouseFamilies(3).empty());
    EXPECT_EQ(links.spouseFamilies(man).size(), 1u);
    links.release();
    EXPECT_EQ(links.personCount(), 0);
    EXPECT_TRUE(links.spouseFamilies(man).empty());
}

} // namespace
} // namespace rw
