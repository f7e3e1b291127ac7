// The pedigree of a child link and the preserved tags list, driven offscreen.
#include "WeaveTestSupport.h"

#include "edit/RecordEdits.h"
#include "edit/StoreInvariants.h"
#include "gedcom/GedcomReadLoop.h"
#include "store/RefLists.h"
#include "support/StoreSnapshot.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/PreservedTagsDialog.h"
#include "ui/weave/main/RecordPanels.h"
#include "ui/weave/records/PedigreeDialog.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace rw::testing {
namespace {

// Checks the pedigree choice of a child link and the list of preserved tags over a family held in
// this text. The reader turns Eva's PEDI foster into code 2 on her link to F1, which the pedigree
// tests start from, and Anna's _ODD lines are tags outside the standard. SetUp reads the text into
// the store before each test; the tests then show the dialogs modeless and compare widgets with
// records.
const QByteArray Family =
    "0 HEAD\r\n1 SOUR OTHERPROG\r\n1 GEDC\r\n2 VERS 5.5.1\r\n1 CHAR UTF-8\r\n"
    "0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n1 SEX F\r\n1 FAMS @F1@\r\n1 _ODD first\r\n"
    "2 _MORE second\r\n"
    "0 @I2@ INDI\r\n1 NAME Lars /Berg/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Eva /Berg/\r\n1 FAMC @F1@\r\n2 PEDI foster\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n1 CHIL @I3@\r\n0 TRLR\r\n";

class Pickers : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        window->show();
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(writeFile("family.ged", Family)));
    }
    // Eva's family links are text with a leading separator, which mid(1) drops before the entry is
    // turned into a row. It holds for her single link; the caller checks that the row is above 0.
    Row evasLink()
    {
        const SlotTables& t = editor->store.active();
        return ListEntryRow(
            t.IndiRecords[editor->store.GetITableInd(u"I3")].FamcRows.view().mid(1));
    }
};

TEST_F(Pickers, PedigreeShowsTheLinksCodeAndWritesOnlyAtOk)
{
    RecordEditing& edit = window->recordPanels()->editing();
    const Row link = evasLink();
    ASSERT_GT(link, 0);
    // Kept as a reference, so the checks after each dialog read the record as it stands then and
    // not a copy from the start.
    FamcLinkRecord& record = editor->store.active().FamcLinkRecords[link];
    ASSERT_EQ(record.PediCode, 2); // foster
    {
        const StoreSnapshot before(editor->store);
        PedigreeDialog dialog(*windows, window.get(), edit, link);
        dialog.showModeless();
        EXPECT_TRUE(dialog.option(2)->isChecked());
        // The choice differs from the stored 2, so an unchanged store after Cancel proves that
        // clicking an option writes nothing by itself.
        dialog.option(0)->setChecked(true);
        dialog.findChild<QPushButton*>("Command2(1)")->click();
        EXPECT_TRUE(before.unchanged());
    }
    editor->formStack.reset("Child");
    PedigreeDialog dialog(*windows, window.get(), edit, link);
    dialog.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Child•Pedigree"));
    EXPECT_TRUE(dialog.findChild<QGroupBox*>("Frame1")->title().contains("Eva Berg"));
    dialog.option(0)->setChecked(true);
    EXPECT_EQ(ShootWindow(&dialog, "Pedigree"), QStringList());
    dialog.findChild<QPushButton*>("Command2(0)")->click();
    EXPECT_TRUE(dialog.changed());
    EXPECT_EQ(record.PediCode, 0);
    EXPECT_TRUE(CheckStoreInvariants(editor->store).empty());

    // An unknown pedigree chooses nothing and stays unless an option is chosen.
    record.PediCode = 4;
    // Codes 0 to 3 have an option and 4 has none. OK with nothing chosen must keep the 4, or
    // opening and accepting the dialog would lose a value it cannot show.
    PedigreeDialog unknown(*windows, window.get(), edit, link);
    for (int code = 0; code <= 3; ++code)
        EXPECT_FALSE(unknown.option(code)->isChecked()) << code;
    unknown.acceptDialog();
    EXPECT_EQ(record.PediCode, 4);
    EXPECT_FALSE(unknown.changed());
}

TEST_F(Pickers, PreservedTagsListEveryGroupOnOneRow)
{
    EXPECT_EQ(PreservedLinesText("1 _ODD first\r\n2 _MORE second"), "1 _ODD first|2 _MORE second");
    SlotTables& t = editor->store.active();
    // The first group has two lines that must share one grid row, joined by a bar; the second is
    // one line wider than the grid.
    for (const char* lines : {"1 _ODD first\r\n2 _MORE second",
                              "1 _WIDE "
                              "a line long enough to make the column wider than the grid, "
                              "so that it scrolls sideways to its end"}) {
        const Row r = t.TagRecords.append();
        t.TagRecords[r].Origin = Text(u"OTHERPROG");
        t.TagRecords[r].Lines = Text(QString::fromLatin1(lines));
    }
    editor->formStack.reset("View");
    PreservedTagsDialog dialog(*windows, window.get());
    dialog.showModeless();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("View•Preserved Tags"));
    EXPECT_EQ(dialog.frame()->title(),
              QStringLiteral("Preserved Tags (%1)").arg(t.TagRecords.count()));
    // Compared with the table's own count instead of 2, since the family text brings unknown tags
    // of its own.
    EXPECT_EQ(dialog.grid()->model()->rowCount(), t.TagRecords.count());
    // Grid rows count from 0 and records from 1, so row 0 shows record 1.
    EXPECT_EQ(dialog.grid()->model()->index(0, 1).data().toString(),
              PreservedLinesText(t.TagRecords[1].Lines));
    EXPECT_EQ(ShootWindow(&dialog, "TagNotes"), QStringList());
}

} // namespace
} // namespace rw::testing
