// The coordinate dialog offscreen: boxes filled from the GEDCOM form, typed values checked per
// keystroke, pasted notations, OK and Cancel, and a total beyond the pole refused.
#include "WeaveTestSupport.h"

#include "ui/base/WindowChecks.h"
#include "ui/weave/base/LatLongDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace rw::testing {
namespace {

// Drives the coordinate dialog through its named child widgets and compares the eight fields on
// show with the text it returns. The helpers open a dialog on a stored value, read the fields in a
// fixed order and click buttons, so each test is a sequence of open, edit, press and dialogValue.
class LatLongDialogTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        showAt(868, 600);
    }
    // Shown modeless, so the call returns and the test itself can type and click; the caller owns
    // the dialog.
    std::unique_ptr<LatLongDialog> open(const QString& value)
    {
        auto dialog = std::make_unique<LatLongDialog>(*windows, window.get(), value);
        dialog->showModeless();
        QCoreApplication::processEvents();
        return dialog;
    }
    static QLineEdit* box(LatLongDialog& d, int i)
    {
        return d.findChild<QLineEdit*>(QStringLiteral("Text1(%1)").arg(i));
    }
    // Degrees, minutes and seconds of latitude, then of longitude, then the two hemisphere
    // indexes: 0 for N or E, 1 for S or W.
    static QStringList boxes(LatLongDialog& d)
    {
        QStringList texts;
        for (int i = 1; i <= 6; ++i)
            texts << box(d, i)->text();
        texts << QString::number(d.findChild<QComboBox*>("Combo1(0)")->currentIndex())
              << QString::number(d.findChild<QComboBox*>("Combo1(1)")->currentIndex());
        return texts;
    }
    static void press(LatLongDialog& d, const char* name)
    {
        d.findChild<QPushButton*>(QString::fromLatin1(name))->click();
        QCoreApplication::processEvents();
    }
};

TEST_F(LatLongDialogTest, ShowsAndReturnsTheGedcomForm)
{
    // The \a escape is the one character between the two halves. A hex escape would also swallow a
    // following E as a digit.
    const QString entry = QStringLiteral("N51.5072\aW0.1276");
    auto dialog = open(entry);
    // 0.5072 degrees is 30.432 minutes, and 0.432 minutes is 25.92 seconds.
    EXPECT_EQ(boxes(*dialog), QStringList({"51", "30", "25.92", "0", "7", "39.36", "0", "1"}));
    EXPECT_EQ(ShootWindow(dialog.get(), "LatLong").join("\n").toStdString(), "");
    press(*dialog, "Command2(0)");
    EXPECT_EQ(dialog->dialogValue(), entry);

    auto empty = open(QString());
    EXPECT_EQ(boxes(*empty), QStringList({"", "", "", "", "", "", "0", "0"}));
    press(*empty, "Command2(0)");
    // Empty boxes count as zero once OK is pressed.
    EXPECT_EQ(empty->dialogValue(), QStringLiteral("N0\aE0"));
}

TEST_F(LatLongDialogTest, TypedAndPastedValuesAreChecked)
{
    auto dialog = open(QStringLiteral("N1\aE1"));
    box(*dialog, 1)->clear();
    // The 9 is accepted, but the 5 would make 95, past 90 degrees, so that keystroke is dropped.
    QTest::keyClicks(box(*dialog, 1), "95");
    EXPECT_EQ(box(*dialog, 1)->text(), "9");
    box(*dialog, 2)->clear();
    QTest::keyClicks(box(*dialog, 2), "60");
    EXPECT_EQ(box(*dialog, 2)->text(), "6");
    box(*dialog, 3)->clear();
    QTest::keyClicks(box(*dialog, 3), "x");
    EXPECT_EQ(box(*dialog, 3)->text(), "");

    dialog->insertLatLon(QString::fromUtf8("33°52'S 151°12'E"));
    EXPECT_EQ(boxes(*dialog), QStringList({"33", "52", "", "151", "12", "", "1", "0"}));
    dialog->insertLatLon(QStringLiteral("91, 0")); // unreadable: nothing changes
    // Only one half names its hemisphere, and this too leaves the boxes alone.
    dialog->insertLatLon(QStringLiteral("51.5N 0.12"));
    EXPECT_EQ(boxes(*dialog), QStringList({"33", "52", "", "151", "12", "", "1", "0"}));
    press(*dialog, "Command2(0)");
    // 52 minutes are 0.866667 degrees, rounded to six places; 12 minutes are 0.2.
    EXPECT_EQ(dialog->dialogValue(), QString::fromUtf8("S33.866667\aE151.2"));
}

TEST_F(LatLongDialogTest, TotalBeyondThePoleIsRefusedAndCancelKeepsTheEntry)
{
    const QString entry = QStringLiteral("N51.5\aW0.12");
    auto dialog = open(entry);
    // Each box is within its own limit; only the sum, 90.5 degrees, is too large, so the check has
    // to come at OK.
    box(*dialog, 1)->setText("90");
    box(*dialog, 2)->setText("30");
    press(*dialog, "Command2(0)");
    EXPECT_TRUE(desktop.calls.join("\n").contains("out of range"));
    EXPECT_TRUE(dialog->isVisible());
    press(*dialog, "Command2(1)");
    EXPECT_EQ(dialog->dialogValue(), entry);
}

} // namespace
} // namespace rw::testing
