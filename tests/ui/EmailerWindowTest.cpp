/*
 * Runs EmailerWindow against a recording shell and a recording desktop, then reads back the
 * messages, calls and emails they collected. The fixture supplies the support settings and two
 * small files in a temporary folder. Two tests enter through the program's own routes, an error
 * report and the menu command, where the window is modal and a callback registered beforehand has
 * to operate it. The others build the window directly, show it modeless and click or send events
 * from the test body.
 */
#include "ui/base/EmailerWindow.h"

#include "../core/RecordingShell.h"
#include "ModalDriver.h"
#include "support/RecordingDesktopServices.h"

#include "core/ErrorReporter.h"
#include "core/RunContext.h"
#include "platform/Colours.h"
#include "platform/Email.h"
#include "ui/base/Controls.h"
#include "ui/base/WindowChecks.h"

#include <QCheckBox>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace rw;

namespace {

// GoogleTest builds a new fixture for each test, so a test may clear a setting or swap the shell
// without touching the next one.
class EmailerWindowTest : public ::testing::Test {
protected:
    EmailerWindowTest()
    {
        context.setShell(shell);
        SupportEmailSettings& email = context.errorReporter().sources().supportEmail;
        email.supportAddress = QStringLiteral("help@example.org");
        // With this program not to be found, a window that works without the recording desktop has
        // to fall back on the save folder.
        email.mailProgram = QStringLiteral("no-such-mail-program");
        // The folder is only named here, not created; savedMessage() reads a missing folder as one
        // without files.
        email.saveFolder = dir.filePath(QStringLiteral("outbox"));
        // The paths are given as callbacks, so they are worked out when the window or reporter
        // asks, not at this point.
        email.currentGedFile = [this] { return dir.filePath(QStringLiteral("family.ged")); };
        email.settingsFile = [this] { return dir.filePath(QStringLiteral("rtps.ini")); };
        write(QStringLiteral("family.ged"), "0 HEAD\r\n0 TRLR\r\n");
        write(QStringLiteral("rtps.ini"), "INFI=family.ged\r\n");
        context.errorReporter().sources().quoteMarks = [] {
            return std::pair{QStringLiteral("\u201C"), QStringLiteral("\u201D")};
        };
    }
    // The fatal assertion needs a function returning void, which a constructor is not. When it
    // fails it leaves only this function, and the caller carries on.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Gives the bytes of the one file in the outbox. No file, several files or a file that cannot
    // be opened all give an empty result.
    QByteArray savedMessage()
    {
        const QStringList saved =
            QDir(dir.filePath(QStringLiteral("outbox"))).entryList(QDir::Files);
        if (saved.size() != 1)
            return {};
        QFile file(dir.filePath(QStringLiteral("outbox/") + saved[0]));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // findChild searches the whole tree below the window, so controls inside frames are found as
    // well. It gives null when no child has both this object name and this type.
    template <typename Control> static Control* control(QWidget* window, const char* name)
    {
        return window->findChild<Control*>(QString::fromLatin1(name));
    }

    RunContext context{
        {Program::Rootpress, QStringLiteral("Rootpress"), QStringLiteral("rootpress")}};
    test::RecordingShell shell;
    RecordingDesktopServices desktop;
    FormRegistry forms;
    QTemporaryDir dir;
    QObject timers;
};

TEST_F(EmailerWindowTest, TheFirstErrorOpensTheWindowWhichSendsReportGedcomAndSettings)
{
    // The emailer has to be in place before report() is called below, since that call is what
    // opens the window.
    InstallErrorEmailer(forms, context, desktop);
    bool driven = false;
    // Registered before the error is reported: the modal window opens and closes within report(),
    // so the test body gets no turn while it is up.
    whenModalShown<EmailerWindow>(
        [&](EmailerWindow* window) {
            // Shows afterwards that the callback ran; otherwise the expectations inside it could
            // be skipped without a failure.
            driven = true;
            EXPECT_EQ(window->objectName(), QStringLiteral("RTPSEmailer"));
            EXPECT_EQ(window->windowTitle(),
                      QStringLiteral("Program Error Notification - Email RTPS Support"));
            auto* check = control<QCheckBox>(window, "Check1");
            // A failure here returns from the lambda only, and the test goes on after report().
            ASSERT_TRUE(check);
            EXPECT_TRUE(check->isVisible());
            EXPECT_TRUE(
                control<Label>(window, "Label3")
                    ->text()
                    .endsWith(QStringLiteral(
                        "placed on the clipboard for you to paste (Ctrl-V) into the text.")));
            EXPECT_TRUE(control<Label>(window, "Label2")
                            ->text()
                            .contains(QStringLiteral(
                                "you may click on the \u201CCreate eMail\u201D button, below.")));
            EXPECT_EQ(control<Label>(window, "Label1(4)")->text(), QStringLiteral("Claws Mail"));
            EXPECT_EQ(ShootWindow(window, QStringLiteral("emailer-error")), QStringList{});
            // Ticked before the click, because the click sends the message and closes the window.
            // The tick is what brings the two attachments expected below.
            check->setChecked(true);
            QTest::mouseClick(control<PictureButton>(window, "Command1"), Qt::LeftButton);
        },
        &timers);
    context.errorReporter().report(13, QStringLiteral("Type mismatch"),
                                   QStringLiteral("Rtpsdatafile:Load"), 10040);

    ASSERT_TRUE(driven);
    EXPECT_FALSE(forms.isLoaded(QStringLiteral("RTPSEmailer")));
    // The report's own message, then the window's hand-off to the desktop's mail program and
    // the message that says so, over the window.
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].title, QStringLiteral("Unexpected Program Error"));
    // Two calls in this order: the email handed over, then the message box about it. That box goes
    // through the desktop, which is why the shell holds just the one message from the report.
    ASSERT_EQ(desktop.calls.size(), 2);
    EXPECT_EQ(desktop.calls[0], u"email help@example.org [rootpress - Runtime Error]");
    EXPECT_TRUE(desktop.calls[1].startsWith(u"message [Email Created]"));
    ASSERT_EQ(desktop.emails.size(), 1u);
    EXPECT_TRUE(desktop.emails[0].body.contains(u"Type mismatch"));
    const QStringList attached = desktop.emails[0].attachments;
    ASSERT_EQ(attached.size(), 2) << "the GEDCOM file first, the settings file second";
    EXPECT_TRUE(attached[0].endsWith(u"family.ged"));
    EXPECT_TRUE(attached[1].endsWith(u"rtps.ini"));
    EXPECT_TRUE(savedMessage().isEmpty()) << "nothing saved when the mail program took it";
}

TEST_F(EmailerWindowTest, TheAboutLinkSendsAnOrdinaryMessageWithoutAttachments)
{
    bool driven = false;
    whenModalShown<EmailerWindow>(
        [&](EmailerWindow* window) {
            driven = true;
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Create Email To RTPS Support"));
            EXPECT_FALSE(control<QCheckBox>(window, "Check1")->isVisible());
            const QString howTo = control<Label>(window, "Label2")->text();
            EXPECT_TRUE(howTo.endsWith(QStringLiteral(" button, below.\r\n\r\n")));
            EXPECT_FALSE(howTo.contains(QStringLiteral("outbox")));
            EXPECT_TRUE(control<Label>(window, "Label3")
                            ->text()
                            .endsWith(QStringLiteral(
                                "create a new email to \u201Chelp@example.org\u201D.")));
            QTest::mouseClick(control<PictureButton>(window, "Command1"), Qt::LeftButton);
        },
        &timers);
    // No mail program takes it: the desktop saves it, and the user is told where.
    desktop.emailOutcome = EmailHandOff::SavedFile;
    clickmenuemail(forms, context, desktop);
    ASSERT_TRUE(driven);
    ASSERT_EQ(desktop.emails.size(), 1u);
    EXPECT_EQ(desktop.emails[0].to, u"help@example.org");
    EXPECT_EQ(desktop.emails[0].subject, u"<PLEASE ENTER A SUBJECT HERE>");
    EXPECT_TRUE(desktop.emails[0].body.isEmpty());
    EXPECT_TRUE(desktop.emails[0].attachments.isEmpty());
    ASSERT_EQ(desktop.calls.size(), 2);
    EXPECT_TRUE(desktop.calls[1].startsWith(u"message [Email Created]"));
    EXPECT_TRUE(desktop.calls[1].contains(u"/saved/message.eml"));
    // The run's own hand-off is back once the window has gone.
    EXPECT_FALSE(context.errorReporter().sources().supportEmail.handOff);

    // Without a support address the command says none is set and opens no window.
    context.errorReporter().sources().supportEmail.supportAddress.clear();
    // The calls are cleared but the emails are not, so the count of 1 at the end still stands for
    // the first message and shows that no second one was sent.
    desktop.calls.clear();
    clickmenuemail(forms, context, desktop);
    EXPECT_EQ(desktop.calls,
              QStringList{"message [Create Email To RTPS Support] No support e-mail address is "
                          "set for this program. (0, 64)"});
    EXPECT_EQ(desktop.emails.size(), 1u);
}

TEST_F(EmailerWindowTest, ErrorReportWithoutTheCheckBoxAttachesNothing)
{
    // Built without the recording desktop, so the message follows the fixture's own mail program
    // and save folder settings.
    EmailerWindow window(forms, context, EmailerMode::ErrorReport, QStringLiteral("report"));
    window.showModeless();
    QTest::mouseClick(control<PictureButton>(&window, "Command1"), Qt::LeftButton);
    EXPECT_FALSE(window.emailFailed());
    EXPECT_FALSE(window.isLoaded());
    // An attachment in a mail message normally carries its name in a filename= parameter, so its
    // absence stands for no attachment.
    EXPECT_FALSE(savedMessage().contains("filename="));
}

TEST_F(EmailerWindowTest, AFailedAttemptKeepsTheWindowOpenUntilCancel)
{
    // With no mail program to start and no folder to save in, both ways of delivering the message
    // are closed and the attempt has to fail.
    context.errorReporter().sources().supportEmail.saveFolder.clear();
    EmailerWindow window(forms, context, EmailerMode::Ordinary);
    window.showModeless();
    QTest::mouseClick(control<PictureButton>(&window, "Command1"), Qt::LeftButton);
    EXPECT_TRUE(window.emailFailed());
    // After a failure the window stays loaded, so the user can still read it; the click on
    // Command2 below is what unloads it.
    EXPECT_TRUE(window.isLoaded());
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].title, QStringLiteral("Email Creation Failure"));
    EXPECT_EQ(shell.messages[0].icon, MessageIcon::Stop);
    QTest::mouseClick(control<PictureButton>(&window, "Command2"), Qt::LeftButton);
    EXPECT_FALSE(window.isLoaded());
}

TEST_F(EmailerWindowTest, ActivatingAgainGivesTheSameTextsAndThePointerComesBack)
{
    struct PointerShell : test::RecordingShell {
        // Reports an hourglass as the pointer in force, so the window has something other than the
        // default to put back.
        MousePointer screenMousePointer() const override { return MousePointer::Hourglass; }
    } pointerShell;
    // The shell is swapped before the window is built, so that the window reads and sets its
    // pointer through this one.
    context.setShell(pointerShell);
    EmailerWindow window(forms, context, EmailerMode::ErrorReport);
    window.showModeless();
    const QString first = control<Label>(&window, "Label3")->text();
    // Hiding, showing and an explicit activation event make the window go through its activation
    // again. A text that was added to each time would no longer equal the first.
    window.hide();
    window.show();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&window, &activate);
    EXPECT_EQ(control<Label>(&window, "Label3")->text(), first);
    // The first pointer recorded is the default one set on opening; the last, after unload(), is
    // the hourglass found at the start.
    EXPECT_EQ(pointerShell.pointers.front(), MousePointer::Default);
    window.unload();
    EXPECT_EQ(pointerShell.pointers.back(), MousePointer::Hourglass);
}

TEST_F(EmailerWindowTest, ButtonsTakeTheHoverColourAndLoseItOverTheFrames)
{
    EmailerWindow window(forms, context, EmailerMode::Ordinary);
    window.showModeless();
    auto* create = control<PictureButton>(&window, "Command1");
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(create, &enter);
    EXPECT_EQ(create->backColor(), ButtonHoverColor);
    // The button gets no leave event here. Entering the frame alone has to take the hover colour
    // away, so the reset depends on the window watching its frames.
    QEnterEvent intoFrame(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(control<QGroupBox>(&window, "Frame2"), &intoFrame);
    EXPECT_TRUE(create->hasFaceColor());
}

} // namespace
