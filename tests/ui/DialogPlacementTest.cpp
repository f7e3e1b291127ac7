#include "ui/base/DialogPlacement.h"
#include "ui/base/MessageBoxDialog.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

namespace rw {
namespace {

QRect ScreenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The report program's message box stands over the report window once it is on the screen and
// in the middle of the screen before it is (during the start) and after it closed; a progress
// window without the report window opens at the screen's top-left corner.
TEST(DialogPlacementTest, DialogsFollowTheReportWindowOrTakeTheirPlaceOnTheScreen)
{
    QWidget report;
    report.setObjectName(QStringLiteral("RTPSForm"));
    report.setGeometry(120, 60, 700, 500);

    MessageBoxDialog atStart(nullptr, QStringLiteral("Starting"), QStringLiteral("Rootpress"), 0,
                             64);
    EXPECT_EQ(atStart.pos(), CentredOver(ScreenArea(), atStart.size()));
    QDialog progress;
    progress.resize(300, 120);
    PlaceSharedDialog(progress, SharedDialog::Progress);
    EXPECT_EQ(progress.pos(), ScreenArea().topLeft());

    report.show();
    MessageBoxDialog shown(&report, QStringLiteral("Loaded"), QStringLiteral("Rootpress"), 4, 32);
    EXPECT_EQ(shown.pos(), CentredOver(report.frameGeometry(), shown.size()));
    PlaceSharedDialog(progress, SharedDialog::Progress);
    EXPECT_EQ(progress.pos(), CentredOver(report.frameGeometry(), progress.size()));
    // Moved, the report window takes the next dialog with it.
    report.move(10, 20);
    QDialog preferences;
    preferences.resize(400, 300);
    PlaceSharedDialog(preferences, SharedDialog::Preferences);
    EXPECT_EQ(preferences.pos(), CentredOver(report.frameGeometry(), preferences.size()));

    report.close();
    MessageBoxDialog afterwards(nullptr, QStringLiteral("Bye"), QStringLiteral("Rootpress"), 0, 64);
    EXPECT_EQ(afterwards.pos(), CentredOver(ScreenArea(), afterwards.size()));
}

} // namespace
} // namespace rw
