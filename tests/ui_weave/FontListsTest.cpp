// The preferences' font list: every installed family once in character-code order, the interface
// font chosen by its exact name, and nothing chosen for a font that is not installed.
#include "ui/weave/base/FontLists.h"

#include <QComboBox>
#include <QFontDatabase>

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(FontLists, InstalledFamiliesOnceAndTheInterfaceFontByItsExactName)
{
    QComboBox list;
    ASSERT_TRUE(LoadFontConfig(list, QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(list.currentText(), "DejaVu Sans");
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.itemText(i);
    EXPECT_EQ(items.size(), QSet<QString>(items.begin(), items.end()).size());
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b) < 0;
    }));
    const QStringList families = QFontDatabase::families();
    EXPECT_EQ(QSet<QString>(items.begin(), items.end()),
              QSet<QString>(families.begin(), families.end()));

    // Another letter case, or a font taken off the machine: nothing is chosen.
    EXPECT_FALSE(LoadFontConfig(list, QStringLiteral("dejavu sans")));
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_FALSE(LoadFontConfig(list, QStringLiteral("No Such Font 2012")));
    EXPECT_EQ(list.currentIndex(), -1);
    // "Use Default" with a system font that is not there keeps the selection.
    ASSERT_TRUE(SelectFont(list, QStringLiteral("DejaVu Sans")));
    EXPECT_FALSE(SelectFont(list, QStringLiteral("Gone Sans")));
    EXPECT_EQ(list.currentText(), "DejaVu Sans");
}

} // namespace
} // namespace rw
