// The checks every window of the suite passes in its tests, and the screenshot gallery.
// WindowGeometryProblems lists what is wrong with a shown window's layout: two visible controls
// that overlap, a control cut off by its container or too small for its text (a column head too,
// when the texts are checked), a window larger than a 1024x768 screen (on a real display, than
// its screen; at a 1.5 scale the window must be able to shrink to fit), a scroll area that hides
// content the window has room to show or shows a scroll bar over content that fits it whole.
// ShootWindow runs the check and, when RW_SCREENSHOTS_DIR names a folder (`make screenshots`),
// writes the window as "<name>.png" there.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace rw {

// A control drawn on purpose behind another (a coloured surround behind its button) carries
// this property set to true and is left out of the overlap test.
inline constexpr char DrawnBehindProperty[] = "rwDrawnBehind";

QStringList WindowGeometryProblems(QWidget* window);
// On a real display the window manager frames a shown window a moment later, and the window may
// be placed once more by its frame: waits (a little) for both, and for the server to have the
// window where Qt has it. Returns at once elsewhere.
void WaitForFrame(const QWidget& window);
// Whether the window tests check the texts too (RW_CHECK_TEXTS set): column heads cut short, and
// in other languages English left over (ui/base/EnglishLeftovers.h).
bool TextsChecked();
QStringList ShootWindow(QWidget* window, const QString& name);
// Tab through a frame of fields goes down its rows: each step from one control (visible, enabled,
// taking Tab) to the next that stands on a row above, as "<from> -> <to>"; empty when none does.
QStringList FocusStepsUp(QWidget* frame);

// The access keys (Alt and a letter) that more than one control of a shown window answers to:
// titles of its menu bar, buttons and check boxes, labels of boxes, titles of frames. Such a key
// runs none of them and only moves the focus from one to the next. Each clash reads
// "Alt+R: &Report:, Create &Report".
QStringList AccessKeyClashes(QWidget* window);

} // namespace rw
