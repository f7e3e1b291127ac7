// The relatives lists of the record panels over a three-generation fixture: the exact texts of
// each list with and without ids, the pedigree marks and years, a parent link whose family is
// gone, two generations up and down, and the patch after a rename against a full load.
#include "EditFixture.h"

#include "display/DisplayContext.h"
#include "display/RecordLabels.h"
#include "edit/PanelContent.h"
#include "edit/RelativesLists.h"
#include "support/TestPaths.h"

namespace rw::testing {
namespace {

class RelativesListsTest : public ::testing::Test, public FamilyProject {
protected:
    void SetUp() override { ASSERT_TRUE(read(rw::test::FixturePath("/edit/relatives.ged"))); }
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

// The panels' contents compared field by field, events aside (a rename leaves them alone).
void ExpectSameLists(const RelativesList& a, const RelativesList& b, const char* which)
{
    ASSERT_EQ(a.size(), b.size()) << which;
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].row, b[i].row) << which << i;
        EXPECT_EQ(a[i].link, b[i].link) << which << i;
        EXPECT_EQ(a[i].position, b[i].position) << which << i;
        EXPECT_EQ(a[i].text, b[i].text) << which << i;
        EXPECT_EQ(a[i].name, b[i].name) << which << i;
        EXPECT_EQ(a[i].pedigree, b[i].pedigree) << which << i;
    }
}

void ExpectSamePanels(const PersonPanelContent& p, const PersonPanelContent& q,
                      const FamilyPanelContent& f, const FamilyPanelContent& g)
{
    EXPECT_EQ(p.indi, q.indi);
    EXPECT_EQ(p.id, q.id);
    EXPECT_EQ(p.caption, q.caption);
    const auto parts = [](const NameParts& n) {
        return QStringList{n.prefix, n.given, n.nickname, n.surnamePrefix, n.surname, n.suffix};
    };
    EXPECT_EQ(parts(p.name), parts(q.name));
    EXPECT_EQ(p.nameRow, q.nameRow);
    EXPECT_EQ(p.markers.names, q.markers.names);
    EXPECT_EQ(p.markers.lastChange, q.markers.lastChange);
    ExpectSameLists(p.parents, q.parents, "parents");
    ExpectSameLists(p.spouses, q.spouses, "spouses");
    ExpectSameLists(p.grandparents, q.grandparents, "grandparents");
    ExpectSameLists(p.greatGrandparents, q.greatGrandparents, "great-grandparents");
    EXPECT_EQ(f.fam, g.fam);
    EXPECT_EQ(f.caption, g.caption);
    EXPECT_EQ(f.husband, g.husband);
    EXPECT_EQ(f.wife, g.wife);
    EXPECT_EQ(f.husbandText, g.husbandText);
    EXPECT_EQ(f.wifeText, g.wifeText);
    EXPECT_EQ(f.husbandLabel, g.husbandLabel);
    EXPECT_EQ(f.wifeLabel, g.wifeLabel);
    ExpectSameLists(f.children, g.children, "children");
    ExpectSameLists(f.grandchildren, g.grandchildren, "grandchildren");
    ExpectSameLists(f.greatGrandchildren, g.greatGrandchildren, "great-grandchildren");
}

// The entries of the seven lists whose texts differ between two loads, as "list:position".
QStringList Differences(const PersonPanelContent& p, const PersonPanelContent& q,
                        const FamilyPanelContent& f, const FamilyPanelContent& g)
{
    QStringList out;
    const auto compare = [&](const char* name, const RelativesList& a, const RelativesList& b) {
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i].text != b[i].text)
                out << QString::fromLatin1(name) + u':' + QString::number(i);
    };
    compare("parents", p.parents, q.parents);
    compare("spouses", p.spouses, q.spouses);
    compare("grandparents", p.grandparents, q.grandparents);
    compare("greatGrandparents", p.greatGrandparents, q.greatGrandparents);
    compare("children", f.children, g.children);
    compare("grandchildren", f.grandchildren, g.grandchildren);
    compare("greatGrandchildren", f.greatGrandchildren, g.greatGrandchildren);
    return out;
}

QStringList Patched(const PanelPatch& patch)
{
    static const char* const Names[] = {"parents",           "spouses",  "grandparents",
                                        "greatGrandparents", "children", "grandchildren",
                                        "greatGrandchildren"};
    QStringList out;
    for (const auto& [list, position] : patch.entries)
        out << QString::fromLatin1(Names[int(list)]) + u':' + QString::number(position);
    return out;
}

// The patch after a rename against its slow reference, both panels loaded afresh: every text
// the patch writes is the one a load writes, and it rewrites exactly the entries that changed.
TEST_F(RelativesListsTest, ARenamePatchesThePanelsAsAFullLoadShowsThem)
{
    const struct {
        const char* current; // the person panel's individual
        const char* family;  // the family panel's family
        const char* renamed;
        NameParts name;
        const char* patched; // the entries rewritten, with ids never shown
        bool person, partners;
    } cases[] = {
        // Ann, her parents' family shown: her own family, her entry among the children, her header.
        {"I6", "F1", "I6", {"", "Annie", "", "", "Smyth", ""}, "spouses:0,children:0", true, false},
        // John, husband of the family shown: his spouse entry, the husband and the caption.
        {"I3", "F1", "I3", {"Dr", "Johann", "", "", "Schmidt", "Jr"}, "spouses:0", true, true},
        // Paul with two spouse families: both entries; his first family is shown.
        {"I9", "F2", "I9", {"", "Paulus", "", "", "Braun", ""}, "spouses:0,spouses:1", true, true},
        // Someone other than the current individual: Mary, the wife of Ann's parents' family.
        {"I6", "F1", "I4", {"", "Maria", "", "", "Jones", ""}, "parents:0", false, true},
        // A grandchild and a great-grandchild of the family shown.
        {"I6", "F1", "I10", {"", "Big", "", "", "Brown", ""}, "grandchildren:0", false, false},
        {"I6", "F1", "I12", {"", "Tim", "", "", "Brown", ""}, "greatGrandchildren:0", false, false},
        // A grandparent family and a great-grandparent family of Ann.
        {"I6", "F2", "I1", {"", "Elder", "", "", "Smith", ""}, "grandparents:0", false, false},
        {"I6",
         "F2",
         "I20",
         {"", "Eldest", "", "", "Smith", ""},
         "greatGrandparents:0",
         false,
         false},
        // Ann's husband while her own family is shown: her spouse entry and the husband.
        {"I6", "F2", "I9", {"", "Pablo", "", "", "Brown", ""}, "spouses:0", false, true},
        // Somebody neither panel shows: nothing to rewrite.
        {"I12", "F4", "I5", {"", "Rita", "", "", "Jones", ""}, "", false, false},
        // A name emptied: the entries show no name, the years and marks stay.
        {"I7", "F1", "I7", {}, "children:1", true, false},
    };
    for (const qint16 ids : {IdsNever, IdsForAllReferences, IdsForCurrentRecord}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.renamed << " with " << c.current << "/"
                                              << c.family << ", ids " << ids);
            FamilyProject p;
            ASSERT_TRUE(p.read(rw::test::FixturePath("/edit/relatives.ged")));
            DisplayContext pd{p.store};
            pd.options.ShowIdsMode = ids;
            PersonPanelContent person = LoadPersonPanel(pd, p.indi(c.current));
            FamilyPanelContent family = LoadFamilyPanel(pd, p.fam(c.family));
            const PersonPanelContent personBefore = person;
            const FamilyPanelContent familyBefore = family;
            ASSERT_TRUE(p.edit.SetNameParts(p.indi(c.renamed), c.name));
            const PanelPatch patch = PatchRenamedPerson(pd, person, family, p.indi(c.renamed));
            const PersonPanelContent fresh = LoadPersonPanel(pd, p.indi(c.current));
            const FamilyPanelContent freshFamily = LoadFamilyPanel(pd, p.fam(c.family));
            ExpectSamePanels(person, fresh, family, freshFamily);
            EXPECT_EQ(Patched(patch), Differences(personBefore, fresh, familyBefore, freshFamily));
            if (ids != IdsForAllReferences) {
                EXPECT_EQ(Patched(patch).join(u',').toStdString(), c.patched);
            }
            EXPECT_EQ(patch.person, c.person);
            EXPECT_EQ(patch.family, c.partners);
        }
    }
}

TEST_F(RelativesListsTest, ARenamedChildKeepsItsYearsAndMark)
{
    PersonPanelContent person = LoadPersonPanel(d, indi("I7"));
    FamilyPanelContent family = LoadFamilyPanel(d, fam("F1"));
    ASSERT_TRUE(edit.SetNameParts(indi("I7"), {"", "Thomas", "", "", "Smith", ""}));
    PatchRenamedPerson(d, person, family, indi("I7"));
    EXPECT_EQ(family.children[1].text, "Thomas Smith (?-" + L + "1930)  (Adopted)");
    EXPECT_EQ(family.children[1].name, "Thomas Smith");
    EXPECT_EQ(person.caption, "Thomas Smith");
}

} // namespace
} // namespace rw::testing
