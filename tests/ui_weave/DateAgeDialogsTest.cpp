// The date and age dialogs offscreen: a date spread over the fields and built back, the span
// kinds' layouts, a calendar chosen from the list converting the date, a refused OK that stays
// open, Cancel's incoming text; an age read, refused and built.
#include "WeaveTestSupport.h"

#include "../ui/ModalDriver.h"

#include "display/ColourScheme.h"
#include "ui/base/Controls.h"
#include "ui/base/WindowChecks.h"
#include "ui/weave/base/DateAgeDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace rw::testing {
namespace {

// Feeds date and age texts to their dialogs, works the fields and reads the result through
// value(), which stays readable after the dialog has closed. OK builds the text anew from the
// fields, so "abt 1850" comes back as "ABT 1850", while Cancel gives the incoming text back
// untouched. An OK that is refused leaves the dialog loaded with an error shown. The helpers
// date() and age() show a dialog modelessly and pump events first, because a control only counts
// as visible once its window is shown. Settings and interface language are set before the dialog
// that should follow them is made.
class DateAgeDialogs : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        window->show();
    }
    // The caller owns the dialog, and it has to live until the last look at value(). The dialog is
    // modeless, so control returns to the test at once.
    std::unique_ptr<DateDialog> date(const QString& text)
    {
        auto dialog = std::make_unique<DateDialog>(*windows, text, window.get());
        dialog->showModeless();
        QCoreApplication::processEvents();
        return dialog;
    }
    std::unique_ptr<AgeDialog> age(const QString& text)
    {
        auto dialog = std::make_unique<AgeDialog>(*windows, window.get(), text);
        dialog->showModeless();
        QCoreApplication::processEvents();
        return dialog;
    }
    template <class T> static T* control(QWidget* w, const char* name)
    {
        T* found = w->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(DateAgeDialogs, DateFieldsFollowTheSpanKindAndBuildThePhrase)
{
    auto d = date("BET 1850 AND 1860");
    EXPECT_EQ(control<QLineEdit>(d.get(), "TextYear(2)")->text(), "1860");
    EXPECT_TRUE(control<QLineEdit>(d.get(), "TextYear(2)")->isVisible());
    EXPECT_EQ(control<QLabel>(d.get(), "Label1")->text(), "and");
    EXPECT_EQ(ShootWindow(d.get(), "DateForm-between"), QStringList());
    // "About" takes a single date, so the second year is hidden and left out of the result: 1860
    // is dropped and "ABT 1850" remains.
    control<QComboBox>(d.get(), "ComboSpan")->setCurrentIndex(int(EntrySpan::About));
    EXPECT_FALSE(control<QLineEdit>(d.get(), "TextYear(2)")->isVisible());
    control<QPushButton>(d.get(), "Command2(0)")->click();
    EXPECT_FALSE(d->isLoaded());
    EXPECT_EQ(d->value(), "ABT 1850");

    // With no TO date the second half is shown in brackets as something that may be filled in.
    // Typing a year there takes the brackets away at once, before OK, and the ABT stays with the
    // first date.
    auto from = date("FROM ABT 1900");
    EXPECT_EQ(control<QLabel>(from.get(), "Label1")->text(), "( to");
    EXPECT_TRUE(control<QLabel>(from.get(), "Parenlab")->isVisible());
    control<QLineEdit>(from.get(), "TextYear(2)")->setText("1910");
    EXPECT_EQ(control<QLabel>(from.get(), "Label1")->text(), "to");
    EXPECT_FALSE(control<QLabel>(from.get(), "Parenlab")->isVisible());
    EXPECT_EQ(ShootWindow(from.get(), "DateForm-from"), QStringList());
    control<QPushButton>(from.get(), "Command2(0)")->click();
    EXPECT_EQ(from->value(), "FROM ABT 1900 TO 1910");

    // An interpreted date has a field of its own for the words in brackets, and date and words
    // come back exactly as given.
    auto phrase = date("INT 1850 (about harvest time)");
    EXPECT_TRUE(control<QLineEdit>(phrase.get(), "Text5")->isVisible());
    EXPECT_EQ(ShootWindow(phrase.get(), "DateForm-interpreted"), QStringList());
    phrase->pressOk();
    EXPECT_EQ(phrase->value(), "INT 1850 (about harvest time)");
}

TEST_F(DateAgeDialogs, ChoosingACalendarConvertsTheDate)
{
    auto d = date("15 OCT 1582");
    // The list index is the calendar's enum value. 15 October 1582 was the first Gregorian day,
    // ten days ahead of the Julian calendar, so the day field turns to 5.
    control<QComboBox>(d.get(), "ComboCal")->setCurrentIndex(int(EntryCalendar::Julian));
    EXPECT_EQ(control<QLineEdit>(d.get(), "TextDay(1)")->text(), "5");
    d->pressOk();
    EXPECT_EQ(d->value(), "@#DJULIAN@ 5 OCT 1582");

    auto hebrew = date("3 OCT 2024");
    // 3 October 2024 is 1 Tishrei 5785. The Hebrew calendar has no choice of era, so that list is
    // hidden, and the sunset box appears in its place.
    control<QComboBox>(hebrew.get(), "ComboCal")->setCurrentIndex(int(EntryCalendar::Hebrew));
    EXPECT_EQ(control<QComboBox>(hebrew.get(), "ComboMth(1)")->currentText(), "Tishrei");
    EXPECT_FALSE(control<QComboBox>(hebrew.get(), "ComboAD(1)")->isVisible());
    EXPECT_TRUE(control<QCheckBox>(hebrew.get(), "ctlSunset(1)")->isVisible());
    // Ticking the box does not move the day: the result is still 1 TSH 5785, and only the "/Y" in
    // the calendar escape records the sunset.
    control<QCheckBox>(hebrew.get(), "ctlSunset(1)")->setChecked(true);
    EXPECT_EQ(ShootWindow(hebrew.get(), "DateForm-hebrew"), QStringList());
    hebrew->pressOk();
    EXPECT_EQ(hebrew->value(), "@#DHEBREW/Y@ 1 TSH 5785");
}

TEST_F(DateAgeDialogs, RefusedDateStaysOpenAndCancelGivesTheTextBack)
{
    // Both dates lie in 1850, so the refusal shows that months are compared too, not just years.
    auto d = date("BET 1 MAR 1850 AND 1 JAN 1850");
    d->pressOk();
    EXPECT_TRUE(d->isLoaded());
    EXPECT_EQ(control<QLabel>(d.get(), "Text1")->text(),
              "ERROR: Second Date must be later than first Date.");
    EXPECT_TRUE(control<QLabel>(d.get(), "Text1")->isVisible());
    EXPECT_EQ(ShootWindow(d.get(), "DateForm-refused"), QStringList());
    d->pressCancel();
    EXPECT_FALSE(d->isLoaded());
    EXPECT_EQ(d->value(), "BET 1 MAR 1850 AND 1 JAN 1850");

    // Text that cannot be read as a date leaves the fields without a year. OK is therefore
    // refused, while Cancel still hands the words back unharmed.
    auto words = date("in the war");
    EXPECT_TRUE(control<QLabel>(words.get(), "Text2")->isVisible());
    EXPECT_EQ(ShootWindow(words.get(), "DateForm-unreadable"), QStringList());
    words->pressOk();
    EXPECT_EQ(control<QLabel>(words.get(), "Text1")->text(), "ERROR: Year must be specified.");
    words->pressCancel();
    EXPECT_EQ(words->value(), "in the war");
}

TEST_F(DateAgeDialogs, CloseBoxActsByThePreferenceAndHelpOpensTheDialogsPage)
{
    for (const qint16 closeIsOk : {0, 1}) {
        editor->settings.CloseButtonIsOK = closeIsOk;
        // Lower case on purpose: OK would rebuild it as "ABT 1850" and Cancel would return "abt
        // 1850", so the value tells which of the two the close box did.
        auto valid = date("abt 1850");
        valid->close();
        EXPECT_FALSE(valid->isLoaded());
        EXPECT_EQ(valid->value(), closeIsOk ? "ABT 1850" : "abt 1850");
        // The close box differs from OK here: a date that would be refused does not hold the
        // dialog open, whichever way the preference is set.
        auto refused = date("BET 1860 AND 1850");
        refused->close();
        EXPECT_FALSE(refused->isLoaded()); // closes all the same, with the text given
        EXPECT_EQ(refused->value(), "BET 1860 AND 1850");
    }
    auto d = date("");
    control<QPushButton>(d.get(), "HelpCommand")->click();
    auto a = age("");
    control<QPushButton>(a.get(), "HelpCommand")->click();
    EXPECT_EQ(desktop.calls, QStringList({"help 20100", "help 23000"}));
}

TEST_F(DateAgeDialogs, AgeIsReadRefusedAndBuilt)
{
    // Blanks round the text and missing blanks inside it are accepted on reading. Building gives
    // one fixed spacing, "< 12y 3m".
    auto a = age(" <12y3m ");
    EXPECT_EQ(control<QComboBox>(a.get(), "Combo1")->currentIndex(), int(AgeKind::LessThan));
    EXPECT_EQ(control<QLineEdit>(a.get(), "Text1(1)")->text(), "12");
    EXPECT_EQ(control<QGroupBox>(a.get(), "Frame1")->title(), "Age Formatter");
    EXPECT_EQ(ShootWindow(a.get(), "AgeForm").join(u'\n').toStdString(), "");
    control<QPushButton>(a.get(), "Command2(0)")->click();
    EXPECT_EQ(a->value(), "< 12y 3m");

    auto bare = age("");
    control<QComboBox>(bare.get(), "Combo1")->setCurrentIndex(int(AgeKind::LessThan));
    bare->acceptDialog();
    EXPECT_TRUE(bare->isLoaded()); // "<" alone is no age
    EXPECT_TRUE(control<QLabel>(bare.get(), "errlab")->isVisible());
    // "CHILD" needs no number, so the number fields are hidden and the OK that was refused a
    // moment ago is accepted.
    control<QComboBox>(bare.get(), "Combo1")->setCurrentIndex(int(AgeKind::Child));
    EXPECT_FALSE(control<QLineEdit>(bare.get(), "Text1(1)")->isVisible());
    bare->acceptDialog();
    EXPECT_EQ(bare->value(), "CHILD");

    auto words = age("12 years");
    EXPECT_EQ(control<QLabel>(words.get(), "errlab")->text(),
              "\"12 years\" is not a valid Age format");
    // OK is disabled from the start for an age that cannot be read, which leaves Cancel to return
    // the words as they came.
    EXPECT_FALSE(control<QPushButton>(words.get(), "Command2(0)")->isEnabled());
    EXPECT_EQ(ShootWindow(words.get(), "AgeForm-unreadable").join(u'\n').toStdString(), "");
    words->cancelDialog();
    EXPECT_EQ(words->value(), "12 years");
}

// A date dialog opened from a stacked dialog (the age dialog stands in for the event editor)
// closes the whole chain when OK is released with Shift or the right button, as the preferences
// allow; with the preference off the chain stays.
TEST_F(DateAgeDialogs, DateOkReleasedWithShiftOrRightButtonClosesTheChain)
{
    // Each preference allows only its own gesture. The third row has Shift with its preference
    // off, and the last has both preferences on but a plain left click; neither may close the
    // chain.
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        qint16 right, shift;
        bool cascades;
    } cases[] = {{Qt::LeftButton, Qt::ShiftModifier, 0, 1, true},
                 {Qt::RightButton, Qt::NoModifier, 1, 0, true},
                 {Qt::LeftButton, Qt::ShiftModifier, 0, 0, false},
                 {Qt::LeftButton, Qt::NoModifier, 1, 1, false}};
    for (const auto& c : cases) {
        editor->settings.CascadeCloseRight = c.right;
        editor->settings.CascadeCloseShift = c.shift;
        auto parent = age("5y");
        DateDialog dates(*windows, "1850", parent.get());
        // Armed before openChild, which blocks until the date dialog has closed.
        whenModalShown<DateDialog>(
            [&](DateDialog* d) {
                QPushButton* ok = d->findChild<QPushButton*>("Command2(0)");
                QTest::mouseClick(ok, c.button, c.modifiers, QPoint(5, 5));
                if (d->isLoaded())
                    d->pressOk(); // a release that only armed nothing: close it here
            },
            window.get());
        parent->openChild(dates);
        EXPECT_EQ(dates.value(), "1850");
        // The date is accepted in every case; what differs is whether the parent went with it.
        EXPECT_EQ(parent->isLoaded(), !c.cascades) << c.button << c.right << c.shift;
        if (parent->isLoaded())
            parent->unload();
        // Checked after both outcomes, since a flag left set would carry over into the next dialog
        // closed.
        EXPECT_FALSE(editor->formStack.CascadeOK);
    }
}

TEST_F(DateAgeDialogs, DateDialogTakesTheSchemeColoursAndLightsItsButtons)
{
    auto d = date("1850");
    const ColourScheme colours = SetRTWVColors(editor->settings.InterfaceContrast);
    EXPECT_EQ(ColourFromQColor(d->palette().color(QPalette::Window)), colours.FormBackColor);
    QWidget* frame = control<QWidget>(d.get(), "DateFields");
    EXPECT_EQ(ColourFromQColor(frame->palette().color(QPalette::Window)), colours.NeutralColor);
    // The helper finds the button as a QPushButton; the cast is needed to reach the colours that
    // PictureButton adds.
    auto* ok = static_cast<PictureButton*>(control<QPushButton>(d.get(), "Command2(0)"));
    // No real mouse moves offscreen, so the enter, leave and move events are made by hand and sent
    // straight to the widgets. The leave alone does not put the light out; the move over the frame
    // does.
    QEnterEvent in(QPointF(2, 2), ok->mapToGlobal(QPointF(2, 2)), ok->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(ok, &in);
    QEvent out(QEvent::Leave);
    QCoreApplication::sendEvent(ok, &out);
    EXPECT_EQ(ok->backColor(), ButtonHoverColor); // lit until the mouse reaches the window
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), frame->mapToGlobal(QPointF(1, 1)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(frame, &move);
    EXPECT_TRUE(ok->hasFaceColor());

    // An interpreted date's label ends in the interface language's colon.
    auto phrase = date("INT 1850 (harvest)");
    EXPECT_EQ(control<QLabel>(phrase.get(), "Label1")->text(), "From:");
    // The language must be set before the dialog is made. French puts a no-break space before the
    // colon, which is what the label's ending is checked for.
    editor->display.setGuiLanguage(QStringLiteral("French"));
    auto french = date("INT 1850 (harvest)");
    EXPECT_TRUE(control<QLabel>(french.get(), "Label1")->text().endsWith(u"\u00A0:"));
    editor->display.setGuiLanguage(QStringLiteral("English (US)"));
}

} // namespace
} // namespace rw::testing
