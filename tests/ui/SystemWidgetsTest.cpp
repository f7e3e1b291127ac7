/*
 * Checks when the pointer jumps onto a window's default button, and that the fonts the reports
 * count on are installed. Both tests use the desktop's own cursor and font database, so they need
 * a running GUI application.
 */
#include "ui/base/SystemWidgets.h"
#include "platform/SystemInfo.h"
#include "ui/base/Controls.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QFontDatabase>

using namespace rw;

TEST(MouseSnap, MovesThePointerOntoTheDefaultPictureButton)
{
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    PictureButton create("Command1", &window);
    PictureButton cancel("Command2", &window);
    create.setGeometry(10, 150, 80, 30);
    cancel.setGeometry(200, 150, 80, 30);
    window.show();

    // Start away from both buttons, so that a refused call is seen to leave the pointer alone.
    QCursor::setPos(0, 0);
    EXPECT_FALSE(CheckMouseSnap(&window, true, false)) << "no default button yet";
    cancel.setDefault(true);
    // With a default button set, either flag is enough to refuse.
    EXPECT_FALSE(CheckMouseSnap(&window, false, false));
    EXPECT_FALSE(CheckMouseSnap(&window, true, true));
    EXPECT_EQ(QCursor::pos(), QPoint(0, 0));

    EXPECT_TRUE(CheckMouseSnap(&window, true, false));
    EXPECT_EQ(QCursor::pos(), cancel.mapToGlobal(cancel.rect().center()));
}

TEST(Fonts, TheDesktopFontsAreThere)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_TRUE(families.contains("DejaVu Sans"));
    EXPECT_FALSE(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().isEmpty());
    // The metric twins of the reports' Windows fonts.
    for (const char* twin : {"Liberation Sans", "Liberation Serif", "Liberation Mono"})
        EXPECT_TRUE(families.contains(twin)) << twin;
}
