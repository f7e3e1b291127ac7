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

    QCursor::setPos(0, 0);
    EXPECT_FALSE(CheckMouseSnap(&window, true, false)) << "no default button yet";
    cancel.setDefault(true);
    EXPECT_FALSE(CheckMouseSnap(&window, false, false));
    EXPECT_FALSE(CheckMouseSnap(&window, true, true));
    EXPECT_EQ(QCursor::pos(), QPoint(0, 0));

    EXPECT_TRUE(CheckMouseSnap(&window, true, false));
    EXPECT_EQ(QCursor::pos(), cancel.mapToGlobal(cancel.rect().center()));
}

TEST(Fonts, TheDesktopFontsAreThere)
{
    ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
    EXPECT_FALSE(GetSystemDefaultFontName().isEmpty());
    ScreenFonts fonts;
    fonts.LoadFontList();
    EXPECT_TRUE(fonts.names().contains("DejaVu Sans"));
    for (const char* windowsFont : {"Arial", "Times New Roman", "Courier New"})
        EXPECT_TRUE(fonts.names().contains(LinuxFontFamily(windowsFont))) << windowsFont;
    EXPECT_GE(GetNumScrollLines(), 1);
}
