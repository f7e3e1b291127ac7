// The section control panel's list operations on small section sets, and the files it makes.
#include "press/SectionEditing.h"
#include "core/FieldSeparators.h"

#include "dates/PrintQString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Equal SECT and DEFAULT describe a standard section still standing in its own slot. The title is
// the code in digits, so a check on stored titles can expect "100" for section 100.
SectionEntry Standard(qint16 code)
{
    SectionEntry e;
    e.SECT = e.DEFAULT = code;
    e.TITLE = QString::number(code);
    return e;
}

// DEFAULT keeps the entry's initial value, and that is how Order tells the row from a standard
// one: it prints "C:301" for SECT 301 and title "C".
SectionEntry Custom(qint16 sect, const char* title)
{
    SectionEntry e;
    e.SECT = sect;
    e.TITLE = QString::fromUtf8(title);
    return e;
}

// A FILE holding nothing but the list separator marks the row as a volume break. No title is set
// here; the panel numbers and names the break itself.
SectionEntry Break()
{
    SectionEntry e;
    e.SECT = 1;
    e.FILE = QString(ListSep);
    return e;
}

// Fixed names, so that expected lines can be written out: section 200 reads "S200", and the volume
// word "Band" comes back in capitals as "BAND 2".
SectionNames Names()
{
    SectionNames n;
    n.standardName = [](qint16 code) { return QStringLiteral("S%1").arg(code); };
    n.frontPage = QStringLiteral("Front");
    n.volume = QStringLiteral("Band");
    return n;
}

// The SECT values, with the titles of custom rows: "100 200 C:301 ...".
QString Order(const SectionList& list)
{
    QStringList out;
    for (const SectionEntry& e : list.rows)
        out << (e.isStandard() ? QString::number(e.SECT)
                               : e.TITLE + u':' + QString::number(e.SECT));
    return out.join(u' ');
}

class SectionPanelTest : public ::testing::Test {
protected:
    // The rows must be in place before load(), since the panel takes its starting state from them
    // and HasChanged is false right after it. The first two rows, 100 and 200, are the front page
    // and the contents, which have limits of their own.
    void SetUp() override
    {
        list.rows = {Standard(100),    Standard(200), Standard(300),
                     Custom(301, "C"), Standard(400), Standard(500)};
        panel.load();
    }
    SectionList list;
    // The panel works on the fixture's own list, not on a copy: tests change list.rows directly
    // and the panel sees it. The list is declared first so that it exists before the panel and
    // outlives it.
    SectionEditing panel{list, Names()};
};

TEST_F(SectionPanelTest, MovesKeepSlotsWithPositionsAndFollowTheLimits)
{
    panel.selectLine(5); // 500
    panel.moveUp();
    // The text looks untouched because Order prints SECT, the slot number that stays with the
    // position. The move shows in DEFAULT alone: row 4 now has SECT 400 and DEFAULT 500.
    EXPECT_EQ(Order(list), QStringLiteral("100 200 300 C:301 400 500"));
    EXPECT_EQ(list.rows[4].DEFAULT, 500);
    EXPECT_EQ(panel.current(), 5);
    // The custom section above 300, which follows 200, takes 200's slot number.
    panel.selectLine(3);
    panel.moveUp();
    EXPECT_EQ(Order(list), QStringLiteral("100 200 C:201 300 400 500"));
    // The selection followed the section upwards, so this moves the same one back. It follows 300
    // again and its number returns from 201 to 301: a custom number is derived from the standard
    // slot before it.
    panel.moveDown();
    EXPECT_EQ(Order(list), QStringLiteral("100 200 300 C:301 400 500"));

    struct Case {
        int line;
        bool up, down, remove;
    } cases[] = {
        {0, false, false, false}, // the front page stays
        {1, false, false, false}, // the contents too
        {2, false, true, false},  // right under the contents
        {3, true, true, true},    // a custom section
        {5, true, false, false},  // the last
    };
    for (const Case& c : cases) {
        panel.selectLine(c.line);
        const SectionCommands cmd = panel.commands();
        EXPECT_EQ(cmd.moveUp, c.up) << c.line;
        EXPECT_EQ(cmd.moveDown, c.down) << c.line;
        EXPECT_EQ(cmd.remove, c.remove) << c.line;
        EXPECT_EQ(cmd.previous, c.line > 0) << c.line;
        EXPECT_EQ(cmd.next, c.line < 5) << c.line;
    }
}

TEST_F(SectionPanelTest, BlocksMoveTogetherButNeverTakeAStandardSectionOut)
{
    // The list gives the lines of the block and the second argument the current one among them,
    // here the standard 400.
    panel.selectLines({3, 4}, 4); // C and 400
    EXPECT_TRUE(panel.isBlock());
    // Remove would take the current entry, the standard 400: it stays closed.
    EXPECT_FALSE(panel.commands().remove);
    // Calling remove() although its command is closed shows that the method itself refuses too,
    // and that the custom section in the block is not taken out alone.
    panel.remove();
    EXPECT_EQ(list.rows.size(), 6u);
    panel.moveDown();
    // The sections pass each other; the slot numbers stay where they were.
    EXPECT_EQ(Order(list), QStringLiteral("100 200 300 400 C:401 500"));
    // Section 500 went up over both block rows, from index 5 to 3, and now has slot 400. Section
    // 400 ended in slot 500, and C between them is renumbered from 301 to 401.
    EXPECT_EQ(list.rows[3].DEFAULT, 500);
    EXPECT_EQ(list.rows[5].DEFAULT, 400);
    // The block's bounds count from 0, unlike current(): the two rows now lie at indexes 4 and 5,
    // and the selection moved along with them.
    EXPECT_EQ(panel.blockFirst(), 4);
    EXPECT_EQ(panel.blockLast(), 5);
    EXPECT_FALSE(panel.commands().moveDown); // the block ends the list
    // A block with standard sections does not pass the contents.
    panel.selectLines({2, 3}, 2);
    EXPECT_FALSE(panel.commands().moveUp);
    // A block of custom sections right after the contents may.
    list.rows.insert(list.rows.begin() + 2, Custom(201, "D"));
    panel.selectLines({2}, 2);
    panel.addSection(QStringLiteral("E"));
    panel.selectLines({2, 3}, 3);
    EXPECT_TRUE(panel.commands().moveUp);
    EXPECT_TRUE(panel.commands().remove);
}

TEST_F(SectionPanelTest, InsertingNumbersAndVolumeBreaks)
{
    // A new section goes in behind the current one, takes its number plus one after a standard
    // section (300 gives 301), and becomes current itself.
    panel.selectLine(2); // 300
    panel.addSection(QStringLiteral("New Title"));
    EXPECT_EQ(list.rows[3].SECT, 301);
    EXPECT_EQ(panel.current(), 4);
    // SECT is not unique among custom rows. New Title, Second and the older C all have 301 now, so
    // their order rests on their position in the list.
    panel.addSection(QStringLiteral("Second")); // after a custom 301: 301 as well
    EXPECT_EQ(list.rows[4].SECT, 301);

    panel.selectLine(0);
    panel.addVolumeBreak();
    panel.selectLine(6);
    panel.addVolumeBreak();
    // Breaks are numbered by their place in the list, starting at 2 because the first volume needs
    // no break. TITLE holds the English wording and OCC the one in the report's language.
    EXPECT_EQ(list.rows[1].TITLE, QStringLiteral("VOLUME 2"));
    EXPECT_EQ(list.rows[1].OCC, QStringLiteral("BAND 2"));
    EXPECT_EQ(list.rows[7].TITLE, QStringLiteral("VOLUME 3"));
    panel.selectLine(1);
    panel.remove();
    // With the break at index 1 gone, the later one slides from index 7 to 6 and is renumbered
    // from VOLUME 3 to VOLUME 2.
    EXPECT_EQ(list.rows[6].TITLE, QStringLiteral("VOLUME 2"));

    // Removing the last entry makes the new last current; the only one leaves an empty list.
    SectionList one;
    one.rows = {Custom(1, "X")};
    SectionEditing single(one, Names());
    single.load();
    single.remove();
    // A current() of 0 means that no entry is current, which is possible because entries count
    // from 1.
    EXPECT_EQ(single.current(), 0);
    EXPECT_EQ(single.frame(), SectionFrame::Empty);
    EXPECT_FALSE(single.commands().previous || single.commands().remove);
    // An empty list has no entry to follow, so the new section starts at SECT 1.
    single.addSection(QStringLiteral("New Title"));
    EXPECT_EQ(one.rows.at(0).SECT, 1);
    EXPECT_EQ(single.current(), 1);
}

TEST_F(SectionPanelTest, DefaultOrderLeavesCustomRowsWhereTheyAre)
{
    panel.selectLine(5);
    panel.moveUp(); // 500's section now in slot 400
    // The break goes in behind the section just moved, at index 5, between slots 400 and 500, and
    // so gets number 401.
    panel.addVolumeBreak();
    panel.defaultOrder();
    QStringList defaults;
    // DEFAULT is printed here instead of SECT, since slot numbers read in ascending order whether
    // or not the sections are back in their places.
    for (const SectionEntry& e : list.rows)
        defaults << (e.isStandard() ? QString::number(e.DEFAULT) : e.TITLE);
    EXPECT_EQ(defaults.join(u' '), QStringLiteral("100 200 300 C 400 VOLUME 2 500"));
    EXPECT_EQ(list.rows[5].SECT, 401);
}

TEST_F(SectionPanelTest, LinesMarkTheKindsAndNameStandardSectionsByTheCurrentKind)
{
    // INACT 1 puts the line in brackets and INACT 3 puts a question mark before it. A filled NAME
    // adds asterisks around the usual name; the NAME text itself is not shown.
    list.rows[3].INACT = 1;
    list.rows[4].NAME = QStringLiteral("My Title");
    list.rows.push_back(Custom(501, "Cond"));
    list.rows.back().INACT = 3;
    list.rows.push_back(Break());
    list.rows.back().NAME = QStringLiteral("Part II");
    panel.load();
    panel.selectLine(0); // a standard entry: standard names, the front page's phrase
    EXPECT_EQ(panel.lines(), (QStringList{"Front", "S200", "S300", "[+ C]", "*S400*", "S500",
                                          "? Cond", "== *BAND 2* =="}));
    panel.selectLine(3); // a custom entry: stored titles
    EXPECT_EQ(panel.lines().mid(0, 2), (QStringList{"100", "200"}));

    // A volume break shows the report language's word, its file the English title; a new
    // language names it anew and is no edit.
    SectionNames french = Names();
    french.volume = QStringLiteral("Tome");
    panel.rename(french);
    EXPECT_EQ(panel.lines().back(), QStringLiteral("== *TOME 2* =="));
    EXPECT_EQ(list.rows.back().TITLE, QStringLiteral("VOLUME 2"));
    EXPECT_FALSE(panel.HasChanged());
}

TEST_F(SectionPanelTest, ChangeTestIgnoresDefaultsAndStandardNames)
{
    EXPECT_FALSE(panel.HasChanged());
    panel.selectLine(3);
    // The change test compares contents and does not remember that an edit happened: C goes from
    // 301 to 401 and back to 301, which counts as unchanged.
    panel.moveDown();
    panel.moveUp();
    EXPECT_FALSE(panel.HasChanged());
    list.rows[2].OCC = QStringLiteral("other name");
    list.rows[2].DEFAULT = 999;
    EXPECT_FALSE(panel.HasChanged());
    // This value lives in the panel and not in the list, yet it counts as a change. It is put back
    // to 1 before the next field is tried, so that each field has to report a change by itself.
    panel.workMapsPage = 2;
    EXPECT_TRUE(panel.HasChanged());
    panel.workMapsPage = 1;
    list.rows[3].RepeatIntro = true;
    EXPECT_TRUE(panel.HasChanged());
    list.rows[3].RepeatIntro = false;
    list.AutoPrefaces = 1;
    EXPECT_TRUE(panel.HasChanged());
}

TEST(SectionFiles, TheUserCopyOfAnIntroductionTemplate)
{
    QTemporaryDir dir;
    const QString installed = dir.filePath(QStringLiteral("installed"));
    // Neither this folder nor its parent exists yet, so making the copy has to create the whole
    // path.
    const QString custom = dir.filePath(QStringLiteral("custom/files"));
    const QString name = QStringLiteral("intro_english.txt");
    EXPECT_TRUE(UserIntroTemplate(custom, installed, name).path.isEmpty())
        << "no installed template, no copy";

    ASSERT_TRUE(QDir().mkpath(installed));
    QFile source(QDir(installed).filePath(name));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write("installed text");
    source.close();
    // The source is made read-only because a file copy takes over the permissions of its source.
    // Without added write permission the user could not edit the copy.
    ASSERT_TRUE(source.setPermissions(QFileDevice::ReadOwner));
    // The made flag tells a copy created by this call from one found in place; the path is filled
    // in both cases.
    const TemplateCopy made = UserIntroTemplate(custom, installed, name);
    EXPECT_TRUE(made.made);
    EXPECT_EQ(made.path, QDir(custom).filePath(name));
    EXPECT_TRUE(QFile::permissions(made.path) & QFileDevice::WriteOwner);

    // The user's edits are theirs: a second Edit opens the copy as it stands.
    QFile edited(made.path);
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edited.write("the user's text");
    edited.close();
    const TemplateCopy again = UserIntroTemplate(custom, installed, name);
    EXPECT_FALSE(again.made);
    ASSERT_TRUE(edited.open(QIODevice::ReadOnly));
    EXPECT_EQ(edited.readAll(), "the user's text");
    edited.close();

    EXPECT_TRUE(RemoveUserIntroTemplate(custom, name));
    EXPECT_FALSE(QFile::exists(made.path));
    // The result says whether a copy was there to remove, so the second call returns false.
    EXPECT_FALSE(RemoveUserIntroTemplate(custom, name));
    EXPECT_TRUE(QFile::exists(source.fileName())) << "the installed template stays";
}

TEST(SectionFiles, DescriptorFilesOfIndexSections)
{
    QTemporaryDir dir;
    const QString custom = dir.filePath(QStringLiteral("files"));
    // Section 100 has no descriptor file, and an empty path says so even when creation is asked
    // for.
    EXPECT_TRUE(DescriptorFilePath(custom, 100, true).isEmpty());
    // With false the folder is created but the file is not. With true the same path comes back and
    // an empty file stands there.
    const QString path = DescriptorFilePath(custom, 1300, false);
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QDir(custom).exists());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(DescriptorFilePath(custom, 1300, true), path);
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(SectionFiles, NewTextFilesTakeTheLowestFreeNumber)
{
    QTemporaryDir dir;
    // Spaces around the title are dropped and those inside become underscores. The last argument
    // is the name to use when nothing usable is left of the title.
    const QString first = NewSectionFilePath(dir.path(), QStringLiteral(" My Notes "), "Report");
    EXPECT_TRUE(first.endsWith(QLatin1String("/My_Notes_1.txt"))) << qPrintable(first);
    // A number counts as taken once its file exists, so the file is created before the next path
    // is asked for.
    ASSERT_TRUE(CreateEmptyFile(first));
    const QString second = NewSectionFilePath(dir.path(), QStringLiteral("My Notes"), "Report");
    EXPECT_TRUE(second.endsWith(QLatin1String("/My_Notes_2.txt"))) << qPrintable(second);
    ASSERT_TRUE(CreateEmptyFile(second));
    // With number 1 free again it is given out anew although 2 is still in use: the search starts
    // from 1, not from the highest number.
    QFile::remove(first);
    EXPECT_EQ(NewSectionFilePath(dir.path(), QStringLiteral("My Notes"), "Report"), first);
    EXPECT_TRUE(NewSectionFilePath(dir.path(), QStringLiteral("../*?"), "Genealogy Report")
                    .endsWith(QLatin1String("/Genealogy Report_1.txt")));
    EXPECT_TRUE(NewSectionFilePath(dir.path(), QStringLiteral("/:*"), "Genealogy Report")
                    .endsWith(QLatin1String("/Genealogy Report_1.txt")));
    // Separators in a title must not lead the path out of the given folder.
    EXPECT_FALSE(NewSectionFilePath(dir.path(), QStringLiteral("a/../../b"), "R").contains("/../"));

    // An ending that differs from .con only in case is replaced; any other ending stays and gets
    // .con added.
    EXPECT_EQ(NamedSetPath(QStringLiteral("/x/Set.CON")), QStringLiteral("/x/Set.con"));
    EXPECT_EQ(NamedSetPath(QStringLiteral("/x/Set.txt")), QStringLiteral("/x/Set.txt.con"));
}

TEST(SectionFiles, WorkingValuesGoIntoTheSet)
{
    SectionList list;
    list.rows = {Standard(100), Standard(1500)};
    SectionEditing panel(list, Names());
    panel.load();
    *panel.workPicOf(PlaceIndexSection) = 5;
    panel.workMapsPage = 2;
    // A section without a picture size of its own gives a null pointer, so the result must be
    // tested before use unless the section is known to have one.
    EXPECT_EQ(panel.workPicOf(AtlasSection), nullptr);
    // Working values reach the list through this call; the panel holds them until then.
    panel.applyWorkingValues();
    EXPECT_EQ(list.PlacePicSize, 5);
    EXPECT_EQ(list.MapsPerPage, 2);
}

} // namespace
} // namespace rw
