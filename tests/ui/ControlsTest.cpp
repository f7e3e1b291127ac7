/*
 * Sends hover and click events to PictureButton widgets and checks the background colours and
 * spoken names that result. The two helpers deliver enter and leave events straight to a widget,
 * so the real mouse pointer plays no part. The tests cover the hover colour, the reset of button
 * colours across a window, and how caption, own name and tip rank when the accessibility interface
 * names a button.
 */
#include "ui/base/Controls.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImage>
#include <QTest>

using namespace rw;

namespace {

void moveOnto(QWidget& widget)
{
    // The mapped point serves as both the scene and the global position; only the first argument
    // is local to the widget.
    QEnterEvent enter(QPointF(5, 5), widget.mapToGlobal(QPointF(5, 5)),
                      widget.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&widget, &enter);
}

void moveOff(QWidget& widget)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&widget, &leave);
}

} // namespace

TEST(PictureButton, TakesTheHoverColourWhileTheMouseIsOverIt)
{
    ASSERT_TRUE(QFontDatabase::families().contains("DejaVu Sans"));
    QWidget window;
    PictureButton button("Command1", &window);
    button.resize(80, 40);
    window.show();
    const ColourValue face = button.backColor();
    EXPECT_TRUE(button.hasFaceColor());

    moveOnto(button);
    EXPECT_EQ(button.backColor(), ButtonHoverColor);
    // The colour value keeps red in its low byte: light cyan, not pale yellow.
    const QColor shown = button.grab().toImage().pixelColor(40, 20);
    EXPECT_LT(shown.red(), shown.blue());
    EXPECT_GT(shown.green(), 230);

    moveOff(button);
    EXPECT_EQ(button.backColor(), face);

    moveOnto(button);
    // No leave event is sent after this hover, so the click itself has to bring the face colour
    // back.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.hasFaceColor());
}

TEST(PictureButton, WindowGivesEveryButtonItsFaceColourBack)
{
    QWidget window;
    // One button sits inside a frame and the other directly in the window, so the reset has to
    // reach nested children too.
    QGroupBox frame(&window);
    PictureButton create("Command1", &frame);
    PictureButton cancel("Command2", &window);
    create.setBackColor(ButtonHoverColor);
    // 0x0000FF is pure red, as red is the low byte: the reset must undo other colours as well as
    // the hover colour.
    cancel.setBackColor(0x0000FF);
    RestorePictureButtonColours(&window);
    EXPECT_TRUE(create.hasFaceColor());
    EXPECT_TRUE(cancel.hasFaceColor());
}

// A screen reader names a button without a caption by what its tip says; inside a frame it
// would otherwise read the frame's caption for every button there.
TEST(PictureButton, ScreenReadersNameAPictureButtonByItsTip)
{
    QWidget window;
    QGroupBox frame(QStringLiteral("Citations"), &window);
    PictureButton create("Command2(2)", &frame);
    PictureButton remove("Command2(3)", &frame);
    PictureButton named("Command2(4)", &frame);
    PictureButton captioned("Command2(0)", &frame);
    named.setAccessibleName(QStringLiteral("Own name"));
    captioned.setText(QStringLiteral("OK"));
    const auto spoken = [](QWidget& button) {
        return QAccessible::queryAccessibleInterface(&button)->text(QAccessible::Name);
    };
    // The tips come after the own name and the caption were set, so a tip that simply overwrote
    // the name would show up below.
    create.setToolTip(QStringLiteral("New Private Source"));
    remove.setToolTip(QStringLiteral("Remove"));
    named.setToolTip(QStringLiteral("Tip"));
    captioned.setToolTip(QStringLiteral("Close"));
    EXPECT_EQ(spoken(create), "New Private Source");
    EXPECT_EQ(spoken(remove), "Remove");
    EXPECT_EQ(spoken(named), "Own name");
    EXPECT_EQ(spoken(captioned), "OK");

    // A new tip (another interface language) is the new name.
    create.setToolTip(QStringLiteral("Nowe źródło prywatne"));
    EXPECT_EQ(spoken(create), QStringLiteral("Nowe źródło prywatne"));
    named.setToolTip(QStringLiteral("Other tip"));
    EXPECT_EQ(spoken(named), "Own name");
}
