// The editor's small routines: the status line's drawing decisions and ready line, the
// unsaved-changes decision and what a dropped file is.
#include "core/FieldSeparators.h"
#include "core/RunContext.h"
#include "core/TextLookup.h"
#include "i18n/GuiStrings.h"
#include "store/RecordStore.h"
#include "store/RefLists.h"
#include "support/TestPaths.h"
#include "weave/DroppedFiles.h"
#include "weave/GridRoutines.h"
#include "weave/PanelColours.h"
#include "weave/StatusLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(StatusLine, ProgressUpdatesDrawOnlyWhenTheBarGrows)
{
    StatusLine status;
    ASSERT_TRUE(status.ShowStatus("Loading", 0, 100, 0x00FF00, true));
    std::vector<int> drawn;
    for (const double done : {10, 20, 20, 15, 30}) {
        if (const auto drawing = status.ShowStatus({}, done, 100, 0x00FF00, true)) {
            EXPECT_FALSE(drawing->clear);
            EXPECT_EQ(drawing->text, u"Loading");
            drawn.push_back(int(drawing->percent));
        }
    }
    EXPECT_EQ(drawn, (std::vector<int>{10, 20, 30}));
    // Without a total there is no bar, whatever is done.
    const auto plain = status.ShowStatus("Ready", 5, 0, 0, false);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->bar);
    EXPECT_TRUE(plain->clear);
}

TEST(StatusLine, BoldForErrorsAlwaysAndForConfirmationsOutsideLongWork)
{
    struct Case {
        StatusColour colour;
        bool processActive, bold;
    };
    const Case cases[] = {{StatusErrorColor, false, true}, {StatusErrorColor, true, true},
                          {StatusOkColor, false, true},    {StatusOkColor, true, false},
                          {0x123456, false, false},        {0, false, false}};
    for (const Case& c : cases) {
        StatusLine status;
        EXPECT_EQ(status.ShowStatus("x", 100, 100, c.colour, c.processActive)->bold, c.bold)
            << std::hex << c.colour << " " << c.processActive;
    }
}

TEST(StatusLine, ReadyLineCountsLiveRecords)
{
    const TextLookup english;
    EXPECT_EQ(StatusReadyText(10 - 2, 3, english), u"8 Individuals in 3 Families");
    EXPECT_EQ(StatusReadyText(0, 0, english), u"Ready");
    // A count of one takes the singular, on either side.
    EXPECT_EQ(StatusReadyText(1, 0, english), u"1 Individual in 0 Families");
    EXPECT_EQ(StatusReadyText(2, 1, english), u"2 Individuals in 1 Family");
}

// In the languages with a form for 2-4 both counts take theirs, and the family word is the one a
// count wants, not the captions' "Rodziny".
TEST(StatusLine, ReadyLineCountsInTheFormsOfTheLanguage)
{
    const auto shipped = [](const char* base) {
        auto strings = std::make_unique<GuiStrings>();
        strings->LoadGUIStringFile(rw::test::SourceDataPath("/Languages/Interface/") +
                                   QString::fromLatin1(base) + QStringLiteral(".str"));
        return strings;
    };
    const auto polish = shipped("Polski");
    EXPECT_EQ(StatusReadyText(2, 1, *polish), QString::fromUtf8("2 osoby, 1 rodzina"));
    EXPECT_EQ(StatusReadyText(5, 22, *polish), QString::fromUtf8("5 osób, 22 rodziny"));
    EXPECT_EQ(StatusReadyText(1, 12, *polish), QString::fromUtf8("1 osoba, 12 rodzin"));
    const auto czech = shipped("Cestina");
    EXPECT_EQ(StatusReadyText(22, 4, *czech), QString::fromUtf8("22 osob, 4 rodiny"));
    const auto german = shipped("Deutsch");
    EXPECT_EQ(StatusReadyText(3, 1, *german), QString::fromUtf8("3 Personen in 1 Familie"));
}

TEST(DroppedFiles, KindsOfDroppedPaths)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    EXPECT_EQ(ClassifyDrop(write("tree.rtwv", "0 RTWV_VER 2012\r\n")), DropKind::Project);
    EXPECT_EQ(ClassifyDrop(write("import.rtwv", "0 HEAD\r\n")), DropKind::Project);
    EXPECT_EQ(ClassifyDrop(write("family.ged", "0 HEAD\r\n1 CHAR UTF-8\r\n")), DropKind::Gedcom);
    EXPECT_EQ(ClassifyDrop(write("family.txt", "0 HEAD\r\n")), DropKind::Gedcom);
    EXPECT_EQ(ClassifyDrop(write("picture.jpg", "\xff\xd8\xff")), DropKind::Other);
    EXPECT_EQ(ClassifyDrop(write("empty.ged", "")), DropKind::Other);
    EXPECT_EQ(ClassifyDrop(dir.path()), DropKind::Folder);
    EXPECT_EQ(ClassifyDrop(dir.filePath("gone.ged")), DropKind::Missing);
    EXPECT_TRUE(DropRefusal(DropKind::Gedcom, "x").isEmpty());
    EXPECT_TRUE(DropRefusal(DropKind::Folder, "/home/a").contains("/home/a"));
}

} // namespace
} // namespace rw

namespace rw {
namespace {

TEST(PanelColours, TheTreeFrame)
{
    EXPECT_EQ(TreeFrameColor(), 0xE8F6F8u); // RGB 248, 246, 232
}

} // namespace
} // namespace rw

namespace rw {
namespace {

TEST(GridRoutines, WheelScrollsByAPageWithinTheGrid)
{
    // 10 rows in view, 3 lines a notch; the grid has already moved 3 rows.
    struct Case {
        int value, max;
        bool cut, down;
        std::optional<int> result;
    };
    const Case cases[] = {
        {13, 100, false, true, 19},  // from 10: a page of 9 rows
        {13, 100, true, true, 18},   // a cut last row makes the page one row shorter
        {95, 100, false, true, 100}, // stops at the end
        {47, 100, false, false, 41}, // up from 50
        {2, 100, false, false, 0},   // stops at the top
        {6, 100, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        const GridScrollState grid{10, c.cut, c.value, c.max, true};
        EXPECT_EQ(CheckGridPageScroll(grid, true, 3, c.down), c.result) << c.value;
        EXPECT_EQ(CheckGridPageScroll(grid, false, 3, c.down), std::nullopt);
        EXPECT_EQ(CheckGridPageScroll({10, c.cut, c.value, c.max, false}, true, 3, c.down),
                  std::nullopt);
    }
}

} // namespace
} // namespace rw
