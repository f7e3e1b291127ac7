// The windows' lines in the interface layout file (".gui"), as the window tests see them.
//
// ShootWindow (ui/base/WindowChecks.h) uses these when the environment asks for them:
// - RW_LAYOUT_FILE names the English layout file (the window tests name English_us.gui): a text
//   of the window with no line there is a problem.
// - RW_LAYOUT_COLLECT_DIR names a folder (`make gui-layout`): the window's lines are added to
//   "<window>.txt" there, one "key<TAB>value" a line, for scripts/collect-guilayout.py.
// - RW_CHECK_LANGUAGES and RW_SHOOT_LANGUAGES name interface languages by their files' base
//   name ("Deutsch Finnish", or "all" for every one installed beside the layout file): the window
//   is put into each (its own relabel(), its controls' texts through the language's tables, then
//   its layout file), checked again, written as "<Base>/<name>.png" when screenshots are
//   written, and given its English texts and size back.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

namespace rw {

class TextLookup;

// The window whose section of the layout file holds a control, and which shows it: menus are
// windows of their own but belong to the window whose menu bar or button shows them.
const QWidget* OwningWindow(const QObject* control);

// A window's texts as layout lines: its caption under its own name, each named control's caption
// under the control's name and its tool tip under name + ".Tip". Controls without text, and the
// controls of windows of their own (a dialog it opened), give none.
struct LayoutLine {
    QString key;
    QString value;
};
QList<LayoutLine> WindowLayoutLines(QWidget* window);

// The window's lines that the layout file has no key for (an empty value counts), one problem
// each.
QStringList MissingLayoutLines(QWidget* window, const QString& layoutFile);

// Texts a window looks up as it shows them (column heads a model answers, counters) come from
// the language it is looked at in only when the lookup its code uses follows: the window tests
// hand the check a way to point that lookup at a language's tables, and back at English with
// nullptr.
using LanguageLookSwitch = std::function<void(const TextLookup* language)>;
void SetLanguageLookSwitch(LanguageLookSwitch change);

// What ShootWindow adds to the geometry check, as the environment above asks: the layout lines
// collected or checked, the window in other languages checked and shot into shotsFolder.
QStringList LayoutAndLanguageProblems(QWidget* window, const QString& name,
                                      const QString& shotsFolder);

} // namespace rw
