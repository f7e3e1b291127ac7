// KeyboardLayouts: the keyboard layouts notes can be typed with. The desktop's own keyboard is
// always the default layout; the others are the further layouts the desktop is set up with
// (chosen, the desktop types with it until the default is chosen again) and input maps read
// from keyboard files ("*.kbd",
// UTF-8): lines "layout=<8 hex digits>" and "language=<name>", then one line per key, the
// character the desktop's keyboard types, "=" and the text the layout types in its place
// ("q=й"). Blank lines and lines starting with "#" are comments. A line of any other form is
// left out, and the rest of the file still works.
#pragma once

#include "platform/DesktopKeyboards.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace rw {

struct KeyboardEntry {
    QString LayoutName; // 8 hex digits; the last four are the language id
    qint32 LangId = 0;
    QString LocaleName; // the language's name, shown in the selector; may be empty
    bool IsDefault = false;
    QHash<char32_t, QString> keys; // typed character -> the layout's text; empty for the default
    // One of the desktop's own layouts, "de(nodeadkeys)": the desktop types with it.
    QString desktopLayout;
};

// The name of the desktop's own layout.
inline constexpr char SystemLayoutName[] = "00000000";

struct KeyboardLayouts {
    std::vector<KeyboardEntry> table; // sorted by LocaleName, by character code, stable
    QString DefaultKeyboard;
    QString ActiveKeyboard;
    QList<DesktopKeyboard> desktop; // the desktop's layouts as they were, its own first
    // The bad lines of the keyboard files, "file: line 3, 7", one entry a file.
    QStringList problems;
};

// One keyboard file's layout; the numbers of its bad lines (from 1) go to badLines.
KeyboardEntry ReadKeyboardFile(const QString& text, std::vector<int>& badLines);

// The desktop's own layout (named by its description, else for systemLanguage), its further
// layouts, then the layouts of the keyboard files in the folders (a later folder's file of the
// same layout name replaces an earlier one).
KeyboardLayouts LoadKeyboardTable(const QStringList& folders, const QString& systemLanguage,
                                  const QList<DesktopKeyboard>& desktop = {});

// The desktop's layouts to type the active layout with: the chosen desktop layout first, the
// others in their order; as they were while any other layout is active.
QList<DesktopKeyboard> DesktopLayoutsFor(const KeyboardLayouts& layouts);

// Makes layoutName the layout for typing notes.
void SwitchKeyboard(KeyboardLayouts& layouts, const QString& layoutName);
// The active layout's entry; null while the default layout is active or none matches.
const KeyboardEntry* ActiveLayout(const KeyboardLayouts& layouts);
// The text the layout types for what the desktop's keyboard typed.
QString MapTyped(const KeyboardEntry& layout, const QString& typed);

} // namespace rw
