// Keyboard files become input maps: the shipped layouts, a file with bad lines (the rest of it
// works, and each bad line is named once), and the table's order.
#include "weave/KeyboardLayouts.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

void write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(KeyboardLayoutsTest, TheShippedLayoutsTypeTheirScripts)
{
    const KeyboardLayouts layouts =
        LoadKeyboardTable({rw::test::SourceDataPath("/Keyboards")}, QStringLiteral("English"));
    EXPECT_TRUE(layouts.problems.isEmpty()) << layouts.problems.join(u'\n').toStdString();
    ASSERT_EQ(layouts.table.size(), 3u);
    QStringList names;
    for (const KeyboardEntry& entry : layouts.table)
        names << entry.LocaleName;
    EXPECT_EQ(names, (QStringList{"English", "Greek", "Russian"}));
    EXPECT_TRUE(layouts.table[0].IsDefault);
    EXPECT_EQ(layouts.table[2].LayoutName, QStringLiteral("00000419"));
    EXPECT_EQ(layouts.table[2].LangId, 0x419);
    EXPECT_EQ(MapTyped(layouts.table[2], QStringLiteral("Ghbdtn, vbh!")),
              QStringLiteral("Привет, мир!").replace(u',', u'б'));
    EXPECT_EQ(MapTyped(layouts.table[1], QStringLiteral("Kalimera 2")),
              QStringLiteral("Καλιμερα 2"));
}

TEST(KeyboardLayoutsTest, ABadLineIsLeftOutAndTheRestOfTheFileWorks)
{
    QTemporaryDir shipped;
    QTemporaryDir own;
    write(shipped.filePath("a.kbd"), "layout=0000040C\nlanguage=French\nq=a\n");
    write(own.filePath("runes.kbd"),
          "\xEF\xBB\xBF# runes\nlayout=00000401\nlanguage=Runic\n"
          "f=\xE1\x9A\xA0\nnonsense\nuu=x\nu=\xE1\x9A\xA2\n=\nlayout=xyz\n");
    write(own.filePath("nameless.kbd"), "a=b\n");
    const KeyboardLayouts layouts =
        LoadKeyboardTable({shipped.path(), own.path()}, QStringLiteral("English"));
    ASSERT_EQ(layouts.problems.size(), 2);
    EXPECT_TRUE(layouts.problems[0].endsWith("nameless.kbd: line 1"))
        << layouts.problems[0].toStdString();
    EXPECT_TRUE(layouts.problems[1].endsWith("runes.kbd: line 5, 6, 8, 9"))
        << layouts.problems[1].toStdString();
    ASSERT_EQ(layouts.table.size(), 3u);
    const KeyboardEntry& runes = layouts.table[2];
    EXPECT_EQ(runes.LocaleName, QStringLiteral("Runic"));
    EXPECT_EQ(MapTyped(runes, QStringLiteral("fuz")), QStringLiteral("\u16A0\u16A2z"));
}

TEST(KeyboardLayoutsTest, SwitchingChoosesTheActiveLayout)
{
    QTemporaryDir folder;
    write(folder.filePath("b.kbd"), "layout=00000419\nlanguage=Zulu\nq=1\n");
    write(folder.filePath("a.kbd"), "layout=00000408\nlanguage=Zulu\nq=2\n");
    KeyboardLayouts layouts = LoadKeyboardTable({folder.path()}, QStringLiteral("English"));
    // Equal names keep the order in which the files were met.
    ASSERT_EQ(layouts.table.size(), 3u);
    EXPECT_EQ(layouts.table[1].LayoutName, QStringLiteral("00000408"));
    EXPECT_EQ(ActiveLayout(layouts), nullptr);
    SwitchKeyboard(layouts, QStringLiteral("00000419"));
    ASSERT_NE(ActiveLayout(layouts), nullptr);
    EXPECT_EQ(MapTyped(*ActiveLayout(layouts), QStringLiteral("q")), QStringLiteral("1"));
    SwitchKeyboard(layouts, layouts.DefaultKeyboard);
    EXPECT_EQ(ActiveLayout(layouts), nullptr);
}

// The desktop's layouts join the list: its own is the default row, named as the desktop names
// it; choosing another puts it first among the desktop's layouts, the default puts them back.
TEST(KeyboardLayoutsTest, TheDesktopsLayoutsAreListedAndChosenFirst)
{
    const QTemporaryDir folder;
    write(folder.filePath(QStringLiteral("ru.kbd")),
          "layout=00000419\nlanguage=Russian\nq=\xd0\xb9\n");
    const QList<DesktopKeyboard> desktop = {
        {QStringLiteral("us"), {}, QStringLiteral("English (US)")},
        {QStringLiteral("de"), QStringLiteral("nodeadkeys"),
         QStringLiteral("German (no dead keys)")},
        {QStringLiteral("fi"), {}, QStringLiteral("Finnish")}};
    KeyboardLayouts layouts =
        LoadKeyboardTable({folder.path()}, QStringLiteral("English"), desktop);
    QStringList rows;
    for (const KeyboardEntry& entry : layouts.table)
        rows << entry.LocaleName + u'=' + entry.LayoutName;
    EXPECT_EQ(rows, (QStringList{"English (US)=00000000", "Finnish=xkb:fi",
                                 "German (no dead keys)=xkb:de(nodeadkeys)", "Russian=00000419"}));
    EXPECT_EQ(DesktopLayoutsFor(layouts), desktop);
    SwitchKeyboard(layouts, QStringLiteral("xkb:de(nodeadkeys)"));
    ASSERT_NE(ActiveLayout(layouts), nullptr);
    EXPECT_EQ(MapTyped(*ActiveLayout(layouts), QStringLiteral("qz")), u"qz"); // the desktop types
    EXPECT_EQ(DesktopLayoutsFor(layouts),
              (QList<DesktopKeyboard>{desktop[1], desktop[0], desktop[2]}));
    SwitchKeyboard(layouts, QStringLiteral("00000419")); // a file's map: the desktop's own again
    EXPECT_EQ(DesktopLayoutsFor(layouts), desktop);
    SwitchKeyboard(layouts, layouts.DefaultKeyboard);
    EXPECT_EQ(DesktopLayoutsFor(layouts), desktop);
    // Without a desktop keyboard the default row is named for the system's language.
    EXPECT_EQ(LoadKeyboardTable({}, QStringLiteral("English")).table.front().LocaleName,
              u"English");
}

} // namespace
} // namespace rw
