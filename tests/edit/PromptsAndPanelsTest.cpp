// The removal and deletion questions word for word, and what the panels are given to show.
#include "EditFixture.h"

#include "display/DisplayContext.h"
#include "edit/ChangeRecordEdits.h"
#include "edit/PanelContent.h"
#include "edit/Prompts.h"
#include "store/RefLists.h"

using namespace rw;
using namespace rw::testing;

namespace {

using PromptsTest = EditFixture;

// Each text is compared whole, so a changed line break, space or invisible character fails the
// test. I5 is neither partner of F1: the name in the two partner questions has to come from the
// family and not from the individual passed in.
TEST_F(PromptsTest, QuestionsReadAsTheEditorAsksThem)
{
    DisplayContext d(store);
    // The left-to-right mark before the second partner's name is invisible on screen but belongs
    // to the expected text. This part ends in a single line break, which is why the DeleteFamily
    // text adds another one to get its blank line.
    const QString family = QStringLiteral("Family: John Smith + \u200EMary Jones\r\n");
    const struct {
        ConfirmAction action;
        const char* indi;
        QString text;
    } cases[] = {
        // Removing a partner names the partner that goes, whoever is current.
        {ConfirmAction::RemoveHusband, "I5",
         family + "Individual: John Smith\r\n\r\n"
                  "This action will remove this husband from the family.\r\n\r\nProceed?"},
        {ConfirmAction::RemoveWife, "I5",
         family + "Individual: Mary Jones\r\n\r\n"
                  "This action will remove this wife from the family.\r\n\r\nProceed?"},
        {ConfirmAction::RemoveChild, "I4",
         family + "Individual: Tom Smith\r\n\r\n"
                  "This action will remove this child from the family.\r\n\r\nProceed?"},
        {ConfirmAction::DeleteIndividual, "I4",
         "Individual: Tom Smith\r\n\r\nThis action will remove this individual and all "
         "connecting references.\r\n\r\nProceed?"},
        {ConfirmAction::DeleteFamily, "I4",
         family + "\r\nThis action will remove this family and all connecting "
                  "references.\r\n\r\nProceed?"},
    };
    for (const auto& c : cases) {
        // F1 is passed in every case, also for DeleteIndividual, whose question must leave the
        // family line out.
        const ConfirmQuestion q = ConfirmPrompt(d, c.action, fam("F1"), indi(c.indi));
        EXPECT_EQ(q.title, "Are you sure?");
        EXPECT_EQ(q.text, c.text);
    }
}

using PanelContentTest = EditFixture;

TEST_F(PanelContentTest, PersonPanelShowsNamesSexMarkersAndRelatives)
{
    // The context is made once and used across the edits below, so each LoadPersonPanel must read
    // the store as it is at that moment. A content loaded earlier is a snapshot, which is why the
    // panel is loaded again after each edit.
    DisplayContext d(store);
    const PersonPanelContent ann = LoadPersonPanel(d, indi("I3"));
    EXPECT_EQ(ann.name.given, "Ann");
    EXPECT_EQ(ann.name.surname, "Smith");
    EXPECT_EQ(ann.sexChoice, 1);
    ASSERT_EQ(ann.parents.size(), 1u);
    EXPECT_EQ(ann.parents[0].row, fam("F1"));
    ASSERT_EQ(ann.spouses.size(), 1u);
    EXPECT_FALSE(ann.markers.notes);
    EXPECT_TRUE(LoadPersonPanel(d, indi("I5")).markers.notes);
    EXPECT_TRUE(LoadPersonPanel(d, indi("I5")).markers.associates);
    const PersonPanelContent tom = LoadPersonPanel(d, indi("I4"));
    ASSERT_EQ(tom.events.size(), 1u);
    EXPECT_FALSE(tom.events[0].what.isEmpty());

    // Only the text "locked" sets the locked flag. The second edit replaces it with "private",
    // which changes the end of the caption and has to clear the flag again.
    ApplyChangeRecordEdit(edit, {u'I', indi("I4")}, {{}, true, QStringLiteral("locked")});
    const PersonPanelContent locked = LoadPersonPanel(d, indi("I4"));
    EXPECT_TRUE(locked.locked);
    EXPECT_TRUE(locked.caption.endsWith(u" (LOCKED)")) << locked.caption.toStdString();
    EXPECT_TRUE(locked.markers.lastChange);
    ApplyChangeRecordEdit(edit, {u'I', indi("I4")}, {{}, true, QStringLiteral("private")});
    EXPECT_TRUE(LoadPersonPanel(d, indi("I4")).caption.endsWith(u" (PRIVATE)"));
    EXPECT_FALSE(LoadPersonPanel(d, indi("I4")).locked);

    // After the deletion the row is given as a plain number, so that nothing depends on finding I4
    // by its identifier. A deleted person gives a content whose indi is 0.
    edit.DeleteIndi(indi("I4"));
    EXPECT_EQ(LoadPersonPanel(d, 4).indi, 0);
}

TEST_F(PanelContentTest, FamilyPanelLabelsPartnersAndCorrectsTheChildCount)
{
    DisplayContext d(store);
    EXPECT_EQ(LoadFamilyPanel(d, fam("F1")).husbandLabel, "Partner"); // married unspecified
    family("F1").Married = 1;
    FamilyPanelContent f1 = LoadFamilyPanel(d, fam("F1"));
    EXPECT_EQ(f1.husbandLabel, "Husband");
    EXPECT_EQ(f1.wifeLabel, "Wife");
    EXPECT_EQ(f1.husbandText, "John Smith");
    EXPECT_EQ(f1.children.size(), 2u);
    EXPECT_EQ(f1.childCount, 2);
    EXPECT_FALSE(f1.countCorrected);

    // Showing a family that states no number stores none: the file keeps what it said.
    const struct {
        // F1 has two children, so loading the panel can write to the store: a stated 1 is too low
        // and becomes 2, both shown and recorded, and is reported. A stated 5 is kept, since a
        // family may have more children than are linked.
        qint16 stated, shown, recorded;
        bool reported;
    } counts[] = {{0, 2, 0, false}, {1, 2, 2, true}, {5, 5, 5, false}};
    for (const auto& c : counts) {
        // The stated number is set anew on each pass because the load before it may have changed
        // the field.
        family("F1").ChildCount = c.stated;
        f1 = LoadFamilyPanel(d, fam("F1"));
        EXPECT_EQ(f1.childCount, c.shown) << c.stated;
        EXPECT_EQ(family("F1").ChildCount, c.recorded) << c.stated;
        EXPECT_EQ(f1.countCorrected, c.reported) << c.stated;
    }

    // Two partners of one sex, or a family not married, are partners.
    person("I3").Sex = u"M";
    // Married is set to 1 here so that the label "Partner" can come only from the sexes.
    family("F2").Married = 1;
    EXPECT_EQ(LoadFamilyPanel(d, fam("F2")).husbandLabel, "Partner");
    family("F1").Married = -1;
    EXPECT_EQ(LoadFamilyPanel(d, fam("F1")).wifeLabel, "Partner");
    // A row beyond the table must give a content with fam 0, as a deleted person gives indi 0.
    EXPECT_EQ(LoadFamilyPanel(d, 99).fam, 0);
}

// Records far beyond the usual: ten thousand events on one person, five hundred children, a man
// who is his own grandfather. The panels take them whole and the walks up and down stop.
TEST_F(PanelContentTest, HugeRecordsAndALoopInTheAncestryAreShownWhole)
{
    DisplayContext d(store);
    const Row john = indi("I1");
    for (int i = 0; i < 10000; ++i) {
        const Row e = t().EventRecords.append();
        t().EventRecords[e].Tag = u"RESI";
        // The years run from 1800 to 1999 and then start again (event 200 is back at 1800), so
        // fifty events share each date.
        t().EventRecords[e].Date = QString::number(1800 + i % 200);
        t().EventRecords[e].OwnerId = person("I1").Id;
        // Owner names the record kind and the row, not the identifier: row 1 gives "I1", which
        // only looks like an identifier. The link is stored on both sides, here and in the
        // person's EventRows, because the consistency check below covers them.
        t().EventRecords[e].Owner = ListSep + QStringLiteral("I%1").arg(john);
        person("I1").EventRows.append(ListEntry(e));
    }
    const Row big = edit.AddFam();
    for (int i = 0; i < 500; ++i)
        edit.AttachChild(edit.AddIndi(), big);
    // John is the child of his own son Tom: his own grandfather.
    const Row loop = edit.AddFam();
    // Tom is a child of F1, where John is the husband. With Tom as husband and John as child of
    // the new family the circle closes: John, his father Tom, Tom's father John.
    edit.AttachHusband(indi("I4"), loop);
    edit.AttachChild(john, loop);
    ASSERT_TRUE(consistent());

    const PersonPanelContent many = LoadPersonPanel(d, john);
    EXPECT_EQ(many.events.size(), 10000u);
    EXPECT_EQ(LoadFamilyPanel(d, big).children.size(), 500u);
    EXPECT_EQ(LoadFamilyPanel(d, big).childCount, 500);
    const PersonPanelContent own = LoadPersonPanel(d, john);
    ASSERT_EQ(own.parents.size(), 1u);
    EXPECT_EQ(own.parents[0].row, loop);
    ASSERT_EQ(own.grandparents.size(), 1u);
    EXPECT_EQ(own.grandparents[0].row, fam("F1")); // his own marriage
    // The walk down from F1 goes through Tom to the new family and finds John, who is also the
    // husband of F1. It has to list him once and stop there.
    const FamilyPanelContent f1 = LoadFamilyPanel(d, fam("F1"));
    ASSERT_EQ(f1.grandchildren.size(), 1u);
    EXPECT_EQ(f1.grandchildren[0].row, john);
}

TEST_F(PanelContentTest, ANewChildTakesItsSurnameByThePreferenceRule)
{
    DisplayContext d(store);
    const Row f1 = fam("F1");
    // The list text begins with its separator, which mid(1) skips to reach the row number.
    const Row john = ListEntryRow(person("I1").NameRows.view().mid(1));
    t().NameRecords[john].Rare.edit().SurnamePrefix = QStringLiteral("van");
    // A surname of two words shows whether a rule takes the whole or just the first word: rule 1
    // makes "Smith Jones" of "Smith Taylor" and "Jones", and drops the prefix.
    t().NameRecords[john].Surname = QStringLiteral("Smith Taylor");
    const QString maryNames = person("I2").NameRows.toString();
    // The fallback goes one way. Under rule 1 an unnamed mother leaves the father's full surname
    // with its prefix, but an unnamed father gives no name at all, even when the mother has one.
    // Rule 2 gives none although both are named.
    const struct {
        qint16 rule;
        bool motherNamed, fatherNamed;
        const char *prefix, *surname; // null: no name given
    } cases[] = {
        {0, true, true, "van", "Smith Taylor"}, // the father's, prefix and all
        {1, true, true, "", "Smith Jones"},     // the first words of both surnames
        {1, false, true, "van", "Smith Taylor"}, {2, true, true, nullptr, nullptr},
        {0, true, false, nullptr, nullptr},      {1, true, false, nullptr, nullptr},
    };
    const QString johnNames = person("I1").NameRows.toString();
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rule << c.motherNamed << c.fatherNamed);
        // Both lists are set on every pass, since the case before may have emptied one. An empty
        // list is how a parent counts as unnamed.
        person("I2").NameRows = c.motherNamed ? maryNames : QString();
        person("I1").NameRows = c.fatherNamed ? johnNames : QString();
        const std::optional<NameParts> name = NewChildName(d, f1, c.rule);
        ASSERT_EQ(name.has_value(), c.surname != nullptr);
        if (name) {
            EXPECT_EQ(name->surnamePrefix, QString::fromLatin1(c.prefix));
            EXPECT_EQ(name->surname, QString::fromLatin1(c.surname));
            EXPECT_TRUE(name->given.isEmpty());
        }
    }
}

} // namespace

namespace {

TEST_F(PanelContentTest, EachPanelFindsTheOtherPanelsRecord)
{
    DisplayContext d(store);
    const struct {
        const char* indi;
        const char* fam;
        bool husband, wife;
        // These are positions from 0 in the lists of the two panels, with -1 for no match. Tom is
        // the second child of F1, so child is 1, and F1 is his first parent family, so parent is
        // 0.
        int child, parent, spouse;
    } cases[] = {
        {"I1", "F1", true, false, -1, -1, 0},   {"I2", "F1", false, true, -1, -1, 0},
        {"I4", "F1", false, false, 1, 0, -1},   {"I3", "F2", false, true, -1, -1, 0},
        {"I5", "F1", false, false, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.indi);
        const PanelConnections p =
            ShowFrameConnects(LoadPersonPanel(d, indi(c.indi)), LoadFamilyPanel(d, fam(c.fam)));
        EXPECT_EQ(p.husband, c.husband);
        EXPECT_EQ(p.wife, c.wife);
        EXPECT_EQ(p.child, c.child);
        EXPECT_EQ(p.parent, c.parent);
        EXPECT_EQ(p.spouse, c.spouse);
    }
}

} // namespace
