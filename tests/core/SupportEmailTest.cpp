/*
 * Tests the support email from its window texts to the finished message. The fixture gives a run
 * context a shell that records messages instead of showing them, and points the email settings
 * into a temporary folder. With the mail program cleared, sending ends in a message file in the
 * outbox folder, which saved() reads back.
 */
#include "core/SupportEmail.h"

#include "RecordingShell.h"
#include "core/ErrorReporter.h"
#include "core/RunContext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace rw {
namespace {

struct SupportEmailRun : ::testing::Test {
    SupportEmailRun()
    {
        context.setShell(shell);
        email().supportAddress = QStringLiteral("help@example.org");
        email().mailProgram.clear();
        email().saveFolder = dir.filePath(QStringLiteral("outbox"));
        email().currentGedFile = [this] { return ged; };
        // This path is handed out but the file is never written, which is the case of the missing
        // settings file.
        email().settingsFile = [this] { return dir.filePath(QStringLiteral("rtps.ini")); };
        QFile file(ged);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0 HEAD\n");
    }
    SupportEmailSettings& email() { return context.errorReporter().sources().supportEmail; }
    QByteArray saved()
    {
        const QDir outbox(email().saveFolder);
        const QStringList files = outbox.entryList(QDir::Files);
        QFile file(outbox.filePath(files.value(0)));
        // Anything but exactly one file in the outbox gives an empty result, so a message written
        // twice fails the checks on its contents too.
        return files.size() == 1 && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    RunContext context{
        {Program::Rootpress, QStringLiteral("Rootpress"), QStringLiteral("rootpress")}};
    test::RecordingShell shell;
    QTemporaryDir dir;
    // Built from dir, so it must stay declared after it.
    QString ged = dir.filePath(QStringLiteral("family.ged"));
};

TEST_F(SupportEmailRun, WithoutAReportLanguageTheTextsHaveNoQuoteMarks)
{
    const EmailerTexts texts =
        EmailerWindowTexts(context, EmailerMode::ErrorReport, context.textLookup());
    EXPECT_TRUE(texts.howToCreate.contains(
        QStringLiteral("click on the Create eMail button, below.\r\n\r\n")));
    EXPECT_TRUE(
        texts.byHand.contains(QStringLiteral("create a new email to help@example.org.\r\n\r\n")));
    EXPECT_TRUE(texts.attachCheckShown);
}

TEST_F(SupportEmailRun, TheModeDecidesSubjectTextAndAttachment)
{
    const auto report =
        SupportEmailFor(context, EmailerMode::ErrorReport, QStringLiteral("body"), true);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->subject, QStringLiteral("rootpress - Runtime Error"));
    EXPECT_EQ(report->text, QStringLiteral("body"));
    EXPECT_EQ(report->attachment, ged);
    // The last argument asks for the attachment; without it even an error report goes without the
    // family file.
    EXPECT_TRUE(SupportEmailFor(context, EmailerMode::ErrorReport, QStringLiteral("body"), false)
                    ->attachment.isEmpty());
    // An ordinary email drops both the text and the attachment it was given, and leaves the
    // subject to the user.
    const auto ordinary =
        SupportEmailFor(context, EmailerMode::Ordinary, QStringLiteral("ignored"), true);
    EXPECT_EQ(ordinary->subject, QStringLiteral("<PLEASE ENTER A SUBJECT HERE>"));
    EXPECT_TRUE(ordinary->text.isEmpty());
    EXPECT_TRUE(ordinary->attachment.isEmpty());
    // For mode 2 there is no email at all, rather than one with empty fields.
    EXPECT_FALSE(SupportEmailFor(context, EmailerMode(2), QString(), false));
}

TEST_F(SupportEmailRun, ASavedMessageIsToldWithItsPathAndAMissingSettingsFileIsLeftOut)
{
    // Set by the callback, which must have run by the time the call returns.
    bool hidden = false;
    EXPECT_TRUE(EmailRTPS(context, QStringLiteral("help@example.org"), QStringLiteral("s"),
                          QStringLiteral("t"), ged, [&] { hidden = true; }));
    EXPECT_TRUE(hidden);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].title, QStringLiteral("Email Created"));
    EXPECT_TRUE(shell.messages[0].text.contains(email().saveFolder + QLatin1Char('/')));
    const QByteArray message = saved();
    EXPECT_TRUE(message.contains("filename=\"family.ged\""));
    EXPECT_FALSE(message.contains("rtps.ini"));
}

} // namespace
} // namespace rw
