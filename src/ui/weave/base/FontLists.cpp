/*
 * Reads the installed font families from Qt, sorts them by character code and keeps a combo box
 * filled with them.
 */
#include "ui/weave/base/FontLists.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QSignalBlocker>

#include <algorithm>

namespace rw {

QStringList InstalledFontNames()
{
    QStringList names = QFontDatabase::families();
    names.removeDuplicates();
    // The list compares character codes, case counting.
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
    return names;
}

void FillComboWithFonts(QComboBox& list)
{
    // Emptying and refilling would otherwise report index changes to connected slots.
    const QSignalBlocker quiet(list);
    list.setUpdatesEnabled(false);
    list.clear();
    list.addItems(InstalledFontNames());
    list.setUpdatesEnabled(true);
}

bool SelectFont(QComboBox& list, const QString& fontName)
{
    const int index = list.findText(fontName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        return false;
    list.setCurrentIndex(index);
    return true;
}

bool LoadFontConfig(QComboBox& list, const QString& fontName)
{
    FillComboWithFonts(list);
    // A combo box filled from empty selects its first item by itself; clearing that keeps a
    // missing font from looking like the first one.
    list.setCurrentIndex(-1);
    return SelectFont(list, fontName);
}

} // namespace rw
