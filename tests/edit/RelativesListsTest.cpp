// The relatives lists of the record panels over a three-generation fixture: the exact texts of
// each list with and without ids, the pedigree marks and years, a parent link whose family is
// gone, and two generations up and down.
#include "EditFixture.h"

#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "edit/RelativesLists.h"

namespace rw::testing {
namespace {

class RelativesListsTest : public ::testing::Test, public FamilyProject {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(read(QStringLiteral(RW_FIXTURES_DIR "/edit/relatives.ged")));
    }
    QStringList texts(const RelativesList& list)
    {
        QStringList out;
        for (const PanelRelative& r : list)
            out << r.text;
        return out;
    }
    QString famName(const char* id) { return GetFamName(d, fam(id), IdMode::Never); }
    DisplayContext d{store};
};

const QString L(LRMark);

TEST_F(RelativesListsTest, ParentAndSpouseFamiliesShowYearsThenIds)
{
    for (const qint16 ids : {IdsForCurrentRecord, IdsForAllReferences, IdsNever}) {
        d.options.ShowIdsMode = ids;
        const QString f1 = ids == IdsForAllReferences ? QStringLiteral(" [F1]") : QString();
        const QString f10 = ids == IdsForAllReferences ? QStringLiteral(" [F10]") : QString();
        // John's parents married in 1820; the id, when shown, stands after the year.
        EXPECT_EQ(texts(ParentFamilies(d, indi("I3"))),
                  QStringList{famName("F10") + " (" + L + "1820)" + f10});
        // Each partner sees the family with their own name first.
        EXPECT_EQ(texts(SpouseFamilies(d, indi("I3"))),
                  QStringList{"John Smith + Mary Jones (" + L + "1850)" + f1});
        EXPECT_EQ(texts(SpouseFamilies(d, indi("I4"))),
                  QStringList{"Mary Jones + John Smith (" + L + "1850)" + f1});
    }
    d.options.ShowIdsMode = IdsNever;
    // A family without a marriage year and without a wife: the name and " + ", nothing more.
    EXPECT_EQ(texts(SpouseFamilies(d, indi("I9"))),
              (QStringList{"Paul Brown + Ann Smith (" + L + "1875)", "Paul Brown + "}));
    const RelativesList paul = SpouseFamilies(d, indi("I9"));
    EXPECT_EQ(paul[1].row, fam("F3"));
    EXPECT_EQ(paul[1].position, 2);
    EXPECT_EQ(t().FamsLinkRecords[paul[1].link].FamilyId, u"F3");
    // An individual without parents gets an empty list.
    EXPECT_TRUE(ParentFamilies(d, indi("I2")).empty());
}

TEST_F(RelativesListsTest, AParentLinkWithoutItsFamilyKeepsItsPositionButNoEntry)
{
    // Ann gets a second parent link, then her first link loses its family.
    edit.AttachChild(indi("I6"), fam("F11"));
    RelativesList ann = ParentFamilies(d, indi("I6"));
    ASSERT_EQ(ann.size(), 2u);
    t().FamcLinkRecords[ann[0].link].FamilyId = Text(u"F77");
    ann = ParentFamilies(d, indi("I6"));
    ASSERT_EQ(ann.size(), 1u);
    EXPECT_EQ(ann[0].row, fam("F11"));
    EXPECT_EQ(ann[0].position, 2);
    edit.DeleteFam(fam("F11"));
    EXPECT_TRUE(ParentFamilies(d, indi("I6")).empty());
}

TEST_F(RelativesListsTest, ChildrenShowYearsAndTheMarkOfTheirLink)
{
    const RelativesList children = FamilyChildren(d, fam("F1"));
    EXPECT_EQ(texts(children),
              (QStringList{"Ann Smith (" + L + "1852-1920)",
                           "Tom Smith (?-" + L + "1930)  (Adopted)", "Lisa Smith  (Foster)"}));
    EXPECT_EQ(children[1].name, "Tom Smith");
    EXPECT_EQ(children[1].pedigree, 0);
    EXPECT_EQ(children[2].row, indi("I8"));
    // Every code has its mark; birth has none.
    const struct {
        qint16 code;
        const char* mark;
    } marks[] = {{0, "  (Adopted)"},
                 {1, ""},
                 {2, "  (Foster)"},
                 {3, "  (Sealing)"},
                 {4, "  (Unknown Relationship)"},
                 {9, "  (Unknown Relationship)"}};
    for (const auto& m : marks)
        EXPECT_EQ(PedigreeMarkPart(d, m.code), QString::fromLatin1(m.mark)) << m.code;
    // A birth year alone; no years at all.
    EXPECT_EQ(LifeYearsPart(d, indi("I3")), " (" + L + "1822)");
    EXPECT_EQ(LifeYearsPart(d, indi("I5")), "");
    // With ids for all references the child's id follows its name, before the years.
    d.options.ShowIdsMode = IdsForAllReferences;
    EXPECT_EQ(FamilyChildren(d, fam("F1"))[0].text, "Ann Smith  [I6] (" + L + "1852-1920)");
    // A child who is not linked back to the family shows no mark of another link.
    t().FamcLinkRecords[ChildLinkTo(t(), indi("I7"), fam("F1"))].FamilyId = Text(u"F2");
    EXPECT_EQ(ChildLinkTo(t(), indi("I7"), fam("F1")), 0);
    EXPECT_EQ(FamilyChildren(d, fam("F1"))[1].text, "Tom Smith  [I7] (?-" + L + "1930)");
}

TEST_F(RelativesListsTest, TwoGenerationsUpAndDown)
{
    // John's grandparents: his father's parents only (his mother has none); then theirs.
    const RelativesList grand = PartnersParentFamilies(d, ParentFamilies(d, indi("I3")));
    EXPECT_EQ(texts(grand), QStringList{famName("F20")});
    EXPECT_TRUE(PartnersParentFamilies(d, grand).empty());
    // Ann's grandparents: her father's parents first, then her mother's, years without a mark.
    const RelativesList annGrand = PartnersParentFamilies(d, ParentFamilies(d, indi("I6")));
    EXPECT_EQ(texts(annGrand),
              (QStringList{famName("F10") + " (1820)", famName("F11") + " (1800)"}));
    EXPECT_EQ(texts(PartnersParentFamilies(d, annGrand)), QStringList{famName("F20")});
    d.options.ShowIdsMode = IdsForAllReferences;
    EXPECT_EQ(PartnersParentFamilies(d, ParentFamilies(d, indi("I6")))[0].text,
              GetFamName(d, fam("F10"), IdMode::ByPreference) + " (1820)");
    d.options.ShowIdsMode = IdsNever;

    // F1's grandchildren through Ann's family, with years but no mark; then one more generation.
    const RelativesList grandchildren = ChildrensChildren(d, FamilyChildren(d, fam("F1")));
    EXPECT_EQ(texts(grandchildren), (QStringList{"Little Brown (1880)", "Second Brown (?-1950)"}));
    EXPECT_EQ(texts(ChildrensChildren(d, grandchildren)), QStringList{"Tiny Brown"});
    // Children without spouse families have no grandchildren.
    EXPECT_TRUE(ChildrensChildren(d, FamilyChildren(d, fam("F4"))).empty());
}

TEST_F(RelativesListsTest, ManyGrandchildrenAreAllListedInOrder)
{
    for (int i = 0; i < 45; ++i) {
        const Row child = edit.AddIndi(NewIndiRole::Child, fam("F4"), {});
        ASSERT_GT(child, 0);
    }
    const RelativesList grandchildren = ChildrensChildren(d, FamilyChildren(d, fam("F2")));
    ASSERT_EQ(grandchildren.size(), 46u);
    EXPECT_EQ(grandchildren[0].row, indi("I12"));
    for (size_t i = 1; i < grandchildren.size(); ++i)
        EXPECT_GT(grandchildren[i].row, grandchildren[i - 1].row);
}

} // namespace
} // namespace rw::testing
