// The font list of the editor's preferences: the face names of the installed font families, in
// the order the list keeps them (by character code, so "@" names first and lower-case names
// last), and the interface font chosen in it.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace rw {

// The installed families, each once, in the list's order.
QStringList InstalledFontNames();
// Replaces the list's items with the installed families.
void FillComboWithFonts(QComboBox& list);
// Fills the list and selects the first item exactly equal to fontName (letter case counts);
// nothing is selected when the font is not installed. False then.
bool LoadFontConfig(QComboBox& list, const QString& fontName);
// "Use Default": selects the system font when it is in the list; otherwise the selection stays.
bool SelectFont(QComboBox& list, const QString& fontName);

} // namespace rw
