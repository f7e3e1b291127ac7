// The keyboard layouts the desktop is set up with (the X keyboard extension): each layout, with
// its variant, named as the rules list of the X keyboard data describes it ("German (no dead
// keys)"), and the switch of the desktop to one of them. setxkbmap asks and switches, with its
// arguments passed straight to it; without it, or without an X keyboard, there are none.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace rw {

struct DesktopKeyboard {
    QString layout;  // "de"
    QString variant; // "nodeadkeys", or empty
    QString description;

    // "de" or "de(nodeadkeys)".
    QString name() const;
    bool operator==(const DesktopKeyboard&) const = default;
};

// The descriptions of a rules list ("evdev.lst", "base.lst"): its "! layout" lines
// ("  de   German") by layout, its "! variant" lines ("  nodeadkeys   de: German (no dead keys)")
// by "de(nodeadkeys)".
QHash<QString, QString> ReadKeyboardRulesList(const QString& text);

// The layouts of what "setxkbmap -query" printed ("layout:     us,de" and
// "variant:    ,nodeadkeys"), the desktop's own first, described from the rules list; a layout
// the list does not know is described by its name.
QList<DesktopKeyboard> ParseKeyboardQuery(const QString& output,
                                          const QHash<QString, QString>& descriptions);

// The rules list of the X keyboard data installed: evdev.lst, else base.lst, in rulesFolder.
QString
KeyboardRulesListPath(const QString& rulesFolder = QStringLiteral("/usr/share/X11/xkb/rules"));

// The desktop's layouts now, its own first; none where they cannot be asked.
QList<DesktopKeyboard> DesktopKeyboards();

// Sets the desktop's layouts to these, the first the one it types with; false when it cannot.
bool SetDesktopKeyboards(const QList<DesktopKeyboard>& layouts);

} // namespace rw
