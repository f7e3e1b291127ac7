// Texts a window still shows in English while another interface language is in force.
//
// A text is left in English when it is the English of an entry of the language's string file
// that the language translates otherwise, and no entry of the language translates to it (Polish
// shows "Data" for "Date": that "Data" is also an English entry is no fault). Counts around a
// text ("Changes (3)", "4 individuals"), a trailing colon and the values of an entry's "%1"
// places are seen through; an entry that starts or ends with a blank is a part of a text, found
// inside it ("Edit Event/Attribute for " + a name). The window tests put each window into every
// installed language and fail a text found here (ShootWindow, ui/base/WindowChecks.h).
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace rw {

class GuiStrings;

class EnglishLeftovers {
public:
    explicit EnglishLeftovers(const GuiStrings& strings);

    // Whether a shown text is English that the language has its own text for.
    bool leftInEnglish(const QString& shown) const;

private:
    bool isEnglishEntry(const QString& text) const;

    QSet<QString> english_;         // entries translated otherwise
    QStringList fragments_;         // the same, put before or after a value
    QSet<QString> own_;             // every translation of the language
    QRegularExpression withValues_; // entries with "%1" places, translated otherwise
};

// A text a window shows and where: "Label1(2)", "Grid1 heading 3", "Grid1 row 2 column 1".
struct ShownText {
    QString where;
    QString text;
};
// Every text the window shows now: its title, its visible controls' captions, tool tips, list
// entries, tabs, empty-field hints, column heads and the rows a list or grid shows, its menus
// and their entries. Controls and columns marked as record data, editable boxes and the
// controls of windows of their own (a dialog it opened) give none.
QList<ShownText> VisibleTexts(QWidget* window);

// One problem for each text of the window left in English, named with the window and control.
QStringList EnglishLeftoverProblems(QWidget* window, const EnglishLeftovers& leftovers);

} // namespace rw
