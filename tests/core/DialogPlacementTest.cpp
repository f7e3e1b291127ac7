#include "core/DialogPlacement.h"

#include <gtest/gtest.h>

namespace rw {
namespace {

const QRect Screen(0, 0, 1024, 768);
const QRect Report(100, 50, 800, 600);
const QRect Editor(10, 20, 1000, 700);
const QSize Own(301, 200);

// Centred over the reference window, halves to the even neighbour: (800 - 301) / 2 = 249.5
// gives 250, (801 - 300) / 2 = 250.5 gives 250 as well.
TEST(DialogPlacementTest, CentringRoundsHalvesToEven)
{
    EXPECT_EQ(CentredOver(Report, Own), QPoint(350, 250));
    EXPECT_EQ(CentredOver(QRect(0, 0, 801, 601), QSize(300, 200)), QPoint(250, 200));
    EXPECT_EQ(CentredOver(QRect(0, 0, 803, 603), QSize(300, 200)), QPoint(252, 202));
    // A report window partly off the screen takes the dialog with it.
    EXPECT_EQ(CentredOver(QRect(-700, 0, 800, 600), QSize(200, 100)), QPoint(-400, 250));
}

TEST(DialogPlacementTest, EachDialogTakesItsReferenceOrItsPlaceOnTheScreen)
{
    using D = SharedDialog;
    const QPoint overReport = CentredOver(Report, Own);
    const QPoint overEditor = CentredOver(Editor, Own);
    const QPoint screenCentre = CentredOver(Screen, Own);
    const QPoint topLeft = Screen.topLeft();
    const QRect owner(300, 300, 400, 300);
    struct Case {
        D dialog;
        PlacementWindows windows;
        QPoint expected;
    } cases[] = {
        // The report program: the report window, else the screen.
        {D::MessageBox, {Report, {}, {}, false}, overReport},
        {D::MessageBox, {{}, {}, {}, false}, screenCentre}, // during the start
        {D::Emailer, {Report, {}, {}, false}, overReport},
        {D::Emailer, {{}, {}, {}, false}, topLeft},
        {D::Progress, {Report, {}, {}, false}, overReport},
        {D::Progress, {{}, {}, {}, false}, topLeft},
        {D::Interface, {Report, {}, {}, false}, overReport},
        {D::Interface, {{}, {}, {}, false}, topLeft},
        {D::Preferences, {Report, {}, {}, false}, overReport},
        // The editor: the report window while it is open, else its own main window.
        {D::Emailer, {{}, Editor, {}, false}, overEditor},
        {D::Progress, {Report, Editor, {}, false}, overReport},
        {D::Interface, {{}, Editor, {}, false}, overEditor},
        {D::Preferences, {Report, Editor, {}, true}, overEditor},
        {D::Preferences, {Report, Editor, {}, false}, overReport},
        // A message box without the report window stands over the window that asked.
        {D::MessageBox, {{}, Editor, owner, false}, CentredOver(owner, Own)},
        {D::MessageBox, {Report, Editor, owner, false}, overReport},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SharedDialogPlace(c.dialog, c.windows, Screen, Own), c.expected)
            << int(c.dialog) << " report " << c.windows.report.has_value() << " editor "
            << c.windows.editor.has_value();
}

// The preferences are larger than the window they open over: centred over a window near the
// screen's edge they are moved onto the screen, whole; the other dialogs follow their window.
TEST(DialogPlacementTest, ThePreferencesOpenWholeOnTheScreen)
{
    const QSize prefs(1000, 580);
    const QRect nearCorner(0, 0, 760, 560);
    EXPECT_EQ(
        SharedDialogPlace(SharedDialog::Preferences, {nearCorner, {}, {}, false}, Screen, prefs),
        QPoint(0, 0));
    const QRect nearBottomRight(600, 500, 400, 260);
    EXPECT_EQ(SharedDialogPlace(SharedDialog::Preferences, {nearBottomRight, {}, {}, false}, Screen,
                                prefs),
              QPoint(24, 188));
    // Larger than the screen: its top-left corner stays on it.
    EXPECT_EQ(SharedDialogPlace(SharedDialog::Preferences, {nearCorner, {}, {}, false},
                                QRect(0, 0, 800, 500), prefs),
              QPoint(0, 0));
    EXPECT_EQ(
        SharedDialogPlace(SharedDialog::MessageBox, {nearCorner, {}, {}, false}, Screen, prefs),
        CentredOver(nearCorner, prefs));
}

} // namespace
} // namespace rw
