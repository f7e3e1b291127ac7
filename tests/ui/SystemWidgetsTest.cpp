#include "ui/base/SystemWidgets.h"
#include "platform/SystemInfo.h"
#include "ui/base/Controls.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QFontDatabase>

using namespace rw;

TEST(PrinterList, ExactEntryIndexMindsLetterCase)
{
    const QStringList printers = {"office", "Office", "Label Writer"};
    EXPECT_EQ(ExactEntryIndex(printers, "Office"), 1);
    EXPECT_EQ(ExactEntryIndex(printers, "OFFICE"), -1);
    EXPECT_EQ(ExactEntryIndex(printers, ""), -1);
    EXPECT_EQ(ExactEntryIndex({}, "Office"), -1);
}

TEST(PrinterList, SelectsOnlyTheExactRememberedPrinter)
{
    struct Case {
        QStringList printers;
        QString remembered;
        int selected;
    };
    const Case cases[] = {
        {{"Office", "office", "Label Writer"}, "office", 1},
        {{"Office", "office", "Label Writer"}, "OFFICE", -1},
        {{"Office", "Label Writer"}, "Removed Printer", -1},
        {{"Office", "Label Writer"}, "", -1},
        {{}, "Office", -1}, // no printers installed
    };
    for (const Case& c : cases) {
        ComboBox list("cboPrinters");
        list.AddItem("stale entry");
        bool filling = false;
        QList<bool> fillingWhenChosen;
        QObject::connect(&list, &QComboBox::currentIndexChanged,
                         [&] { fillingWhenChosen.append(filling); });
        const bool found = LoadPrinterCombo(list, c.printers, c.remembered, filling);
        EXPECT_EQ(found, c.selected >= 0) << c.remembered.toStdString();
        EXPECT_EQ(list.ListIndex(), c.selected) << c.remembered.toStdString();
        EXPECT_EQ(list.ListCount(), c.printers.size());
        for (int i = 0; i < list.ListCount(); ++i)
            EXPECT_EQ(list.List(i), c.printers.at(i));
        EXPECT_FALSE(filling);
        // The choice handler hears of the selection only, and only while the list is filling.
        EXPECT_EQ(fillingWhenChosen, found ? QList<bool>{true} : QList<bool>{});
    }
}

TEST(PrinterList, NoPrinterIsANormalCase)
{
    CurrentPrinter printer;
    EXPECT_FALSE(printer.choose("No Such Printer"));
    if (!InstalledPrinterNames().isEmpty())
        GTEST_SKIP() << "printers are installed here";
    EXPECT_EQ(printer.deviceName(), "");
    printer.CheckPrinterExists();
    EXPECT_FALSE(printer.printerAvailable());
    printer.GetPrinterMargins();
    EXPECT_EQ(printer.printerTopOffset(), 0.0);
}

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
