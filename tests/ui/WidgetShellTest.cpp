/*
 * Checks that the shell turns its calls into Qt message boxes, override cursors, clipboard text
 * and unloaded forms. A message box blocks its caller, so each message test first arms a handler
 * with whenModalShown and then calls messageBox. The handler reads or answers the box and leaves
 * what it saw in locals, which are compared after the box has closed.
 */
#include "ModalDriver.h"

#include "ui/base/DialogPlacement.h"
#include "ui/base/Form.h"
#include "ui/base/WidgetShell.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

using namespace rw;

namespace {

// Presses the button with the given text in the next message box.
void press(const QString& buttonText, QObject* context)
{
    // Only arms the answer; the caller opens the box afterwards. The text is captured by value
    // because the handler runs after this function has returned.
    whenModalShown<QMessageBox>(
        [buttonText](QMessageBox* box) {
            for (QAbstractButton* button : box->buttons()) {
                // text() returns a copy, so stripping the mnemonic ampersand leaves the button
                // itself alone: "&No" matches "No".
                if (button->text().remove('&') == buttonText)
                    button->click();
            }
        },
        context);
}

} // namespace

TEST(WidgetShell, MessageBoxAnswersWithThePressedButtonsCode)
{
    struct Case {
        MessageButtons buttons;
        QString pressed;
        MessageResult result;
    };
    const Case cases[] = {
        {MessageButtons::Ok, "OK", MessageResult::Ok},
        {MessageButtons::YesNo, "No", MessageResult::No},
        {MessageButtons::YesNoCancel, "Cancel", MessageResult::Cancel},
        {MessageButtons::RetryCancel, "Retry", MessageResult::Retry},
        {MessageButtons::AbortRetryIgnore, "Ignore", MessageResult::Ignore},
    };
    FormRegistry forms;
    WidgetShell shell(forms);
    QObject context;
    for (const Case& c : cases) {
        // Each box needs its own answer, armed before messageBox blocks.
        press(c.pressed, &context);
        EXPECT_EQ(shell.messageBox("Text", "Title", c.buttons, MessageIcon::Question), c.result)
            << c.pressed.toStdString();
    }
}

TEST(WidgetShell, MessageBoxShowsTextTitleAndIcon)
{
    FormRegistry forms;
    WidgetShell shell(forms);
    QObject context;
    QString text, title;
    // A value the test does not expect, so a handler that never ran fails the check.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModalShown<QMessageBox>(
        [&](QMessageBox* box) {
            text = box->text();
            title = box->windowTitle();
            icon = box->icon();
            box->reject(); // Escape
        },
        &context);
    const MessageResult result =
        shell.messageBox("The disk is full.", "Error", MessageButtons::Ok, MessageIcon::Stop);
    EXPECT_EQ(text, "The disk is full.");
    EXPECT_EQ(title, "Error");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(result, MessageResult::Ok);
}

// The window manager cuts a title wider than its window: a short message keeps its title whole.
TEST(WidgetShell, AShortMessageIsAsWideAsItsTitle)
{
    FormRegistry forms;
    WidgetShell shell(forms);
    QObject context;
    int width = 0, wanted = 0;
    whenModalShown<QMessageBox>(
        [&](QMessageBox* box) {
            width = box->width();
            wanted = TitleBarWidth(*box);
            box->accept();
        },
        &context);
    shell.messageBox("3 notes checked.", "Notes Conversion Complete", MessageButtons::Ok,
                     MessageIcon::Information);
    // Zero would mean that the handler never ran, and then 0 >= 0 would let the width check pass.
    EXPECT_GT(wanted, 0);
    EXPECT_GE(width, wanted);
}

// A message often carries a path or a GEDCOM value: it is shown as text, never read as mark-up.
TEST(WidgetShell, MessageTextIsPlainTextWhateverItHolds)
{
    FormRegistry forms;
    WidgetShell shell(forms);
    QObject context;
    Qt::TextFormat format = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    whenModalShown<QMessageBox>(
        [&](QMessageBox* box) {
            format = box->textFormat();
            // This is the name QMessageBox gives its text label. Without such a label labelFormat
            // stays AutoText and the check below fails.
            if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                labelFormat = label->textFormat();
            box->reject();
        },
        &context);
    shell.messageBox("<b>/home/ann/<i>tree</i>.ged</b> &amp; <img src=x>", "Error",
                     MessageButtons::Ok, MessageIcon::Stop);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(labelFormat, Qt::PlainText);
}

TEST(WidgetShell, ScreenPointerIsOneSettingNotAStack)
{
    FormRegistry forms;
    WidgetShell shell(forms);
    shell.setScreenMousePointer(MousePointer::Hourglass);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    shell.setScreenMousePointer(MousePointer::ArrowHourglass);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BusyCursor);
    EXPECT_EQ(shell.screenMousePointer(), MousePointer::ArrowHourglass);
    // Qt stacks override cursors, so two pushes would need two restores. One Default after two
    // settings must leave no override at all.
    shell.setScreenMousePointer(MousePointer::Default);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(WidgetShell, ClipboardAndFormsGoToTheDesktop)
{
    FormRegistry forms;
    WidgetShell shell(forms);
    shell.setClipboardText("Error report");
    EXPECT_EQ(QApplication::clipboard()->text(), "Error report");

    // Both forms join the registry the shell was built with, which is how unloadAllForms reaches
    // them; the name it is given is the form to spare.
    Form main("RTWVMain", forms);
    Form report("RTPSForm", forms);
    main.load();
    report.load();
    shell.unloadAllForms("RTWVMain");
    EXPECT_TRUE(main.isLoaded());
    EXPECT_FALSE(report.isLoaded());
}
