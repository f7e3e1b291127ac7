/*
 * Tests building a mail message with attachments and handing it to the desktop, either through a
 * mail program or as a saved .eml file. Each test starts from the same message and two attachment
 * files in a temporary folder. The message bytes are judged by an independent parser, and the
 * hand-over by small shell scripts that stand in for the mail program and either record their
 * arguments or fail.
 */
#include "platform/Email.h"

#include "platform/Process.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace rw {
namespace {

// Parses a message with python's own mail parser and writes what it found into outFolder:
// "headers.txt" (To, Subject, body) and each attachment as "<n>-<file name>".
const char* const ParseWithPython = R"(
import email, email.policy, os, sys
msg = email.message_from_bytes(open(sys.argv[1], 'rb').read(), policy=email.policy.default)
out = sys.argv[2]
body = msg.get_body(preferencelist=('plain',)).get_content()
with open(os.path.join(out, 'headers.txt'), 'w', encoding='utf-8', newline='') as f:
    f.write(str(msg['To']) + '\n' + str(msg['Subject']) + '\n' + body)
for n, part in enumerate(msg.iter_attachments()):
    with open(os.path.join(out, '%d-%s' % (n, part.get_filename())), 'wb') as f:
        f.write(part.get_content())
if msg.defects:
    sys.exit('defects: %r' % msg.defects)
)";

// A file that cannot be opened reads as empty bytes, just like an empty file.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT here leaves only this function; the calling test goes on. The file is closed on
// return, so its bytes can be read or run at once.
void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

struct EmailFiles : ::testing::Test {
    // Fills 10240 bytes so that each block of 256 holds every byte value once, since 7 is odd, and
    // each block starts one higher: byte 0 is 0, byte 1 is 7, byte 256 is 1. NUL, CR and LF are
    // thus among the attached bytes, and a changed line end would show.
    EmailFiles()
    {
        for (int i = 0; i < 256 * 40; ++i)
            binary += static_cast<char>((i * 7 + i / 256) & 0xFF);
        // The space and the umlaut make the attachment's name need quoting and encoding in the
        // message.
        gedcom = dir.filePath(QStringLiteral("Müller family.ged"));
        settings = dir.filePath(QStringLiteral("rtps.ini"));
        Write(gedcom, "0 HEAD\r\n1 CHAR UTF-8\r\n" + binary);
        Write(settings, "INFI=/home/x/Müller family.ged\n");
    }

    // The subject and body hold characters beyond ASCII, and the body has a CRLF inside, so both
    // header and body encoding are put to work.
    EmailMessage message() const
    {
        return {QStringLiteral("support@example.org"),
                QStringLiteral("someone@example.org"),
                QStringLiteral("rootpress - Runtime Error – Ünïcode"),
                QStringLiteral("Location: Rtpsdatafile:CanRecover\r\nError: \u201CPath\u201D (76)"),
                {gedcom, settings}};
    }

    // Declared before the paths, which are built from it; the folder and all files in it go when
    // the fixture is destroyed.
    QTemporaryDir dir;
    QByteArray binary;
    QString gedcom;
    QString settings;
};

TEST_F(EmailFiles, APythonMailParserReadsTheMessageAndItsAttachmentsBackExactly)
{
    const QString python = FindProgram(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QString error;
    const QByteArray bytes = BuildMimeMessage(message(), &error);
    ASSERT_FALSE(bytes.isEmpty()) << error.toStdString();
    const QString eml = dir.filePath(QStringLiteral("message.eml"));
    Write(eml, bytes);
    const QString out = dir.filePath(QStringLiteral("parsed"));
    QDir().mkpath(out);

    // With -c the script sees the message path as sys.argv[1] and the output folder as
    // sys.argv[2]. It exits with an error when the parser notes defects, so succeeded() also
    // covers a message that is readable but malformed.
    const ProcessResult run =
        RunProcess(python, {QStringLiteral("-c"), QString::fromUtf8(ParseWithPython), eml, out});
    ASSERT_TRUE(run.succeeded()) << run.standardError.toStdString() << run.errorText.toStdString();

    EXPECT_EQ(ReadAll(out + QStringLiteral("/headers.txt")).toStdString(),
              "support@example.org\nrootpress - Runtime Error – Ünïcode\n"
              "Location: Rtpsdatafile:CanRecover\r\nError: \u201CPath\u201D (76)");
    EXPECT_EQ(ReadAll(out + QStringLiteral("/0-Müller family.ged")), ReadAll(gedcom));
    EXPECT_EQ(ReadAll(out + QStringLiteral("/1-rtps.ini")), ReadAll(settings));
    // Splitting at LF leaves the CR on each line, so a CRLF line may hold 77 bytes of text.
    for (const QByteArray& line : bytes.split('\n'))
        EXPECT_LE(line.size(), 78)
            << "lines stay within the RFC 5322 limit: " << line.toStdString();
}

TEST_F(EmailFiles, AnUnreadableAttachmentFailsTheMessage)
{
    EmailMessage withMissing = message();
    withMissing.attachments.append(dir.filePath(QStringLiteral("missing.ged")));
    QString error;
    EXPECT_TRUE(BuildMimeMessage(withMissing, &error).isEmpty());
    EXPECT_TRUE(error.contains(QStringLiteral("missing.ged")));

    EmailHandOffOptions options;
    // With no program named, the hand-over goes straight to saving, where the message cannot be
    // built.
    options.mailProgram.clear();
    options.saveFolder = dir.filePath(QStringLiteral("outbox"));
    const EmailHandOff handOff = HandEmailToDesktop(withMissing, options);
    EXPECT_EQ(handOff.outcome, EmailHandOff::Failed);
    // The folder may have been created, but it must hold no file, not even a partial message.
    EXPECT_FALSE(QDir(options.saveFolder).exists() &&
                 !QDir(options.saveFolder).entryList(QDir::Files).isEmpty());
}

TEST_F(EmailFiles, WithoutAMailProgramTheMessageIsSavedAsEml)
{
    EmailHandOffOptions options;
    options.mailProgram = QStringLiteral("no-such-mail-program-here");
    options.saveFolder = dir.filePath(QStringLiteral("outbox"));
    const EmailHandOff first = HandEmailToDesktop(message(), options);
    // The same message again, most likely within the same second, so neither the subject nor the
    // time in seconds is enough to keep the names apart.
    const EmailHandOff second = HandEmailToDesktop(message(), options);
    ASSERT_EQ(first.outcome, EmailHandOff::SavedFile) << first.error.toStdString();
    ASSERT_EQ(second.outcome, EmailHandOff::SavedFile);
    EXPECT_NE(first.savedPath, second.savedPath) << "a second message never overwrites the first";
    EXPECT_TRUE(first.savedPath.startsWith(options.saveFolder + QLatin1Char('/')));
    EXPECT_TRUE(first.savedPath.endsWith(QStringLiteral(".eml")));
    // This header asks mail programs that know it to open the file as a draft to be sent, not as
    // received mail.
    EXPECT_TRUE(ReadAll(first.savedPath).contains("X-Unsent: 1\r\n"));
}

TEST_F(EmailFiles, TheMailProgramGetsThePartsAsArgumentsNotThroughAShell)
{
    const QString record = dir.filePath(QStringLiteral("args.txt"));
    const QString fake = dir.filePath(QStringLiteral("fake-mail"));
    // Writes each argument on a line of its own to the file named by RECORD. The quoted "$@" keeps
    // an argument with spaces whole.
    Write(fake, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$RECORD\"\n");
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The program inherits this variable from the test process; it is removed again at the end.
    qputenv("RECORD", record.toLocal8Bit());

    EmailMessage tricky = message();
    // Were this passed through a shell, the substitution would run and leave a file "pwned" in the
    // working folder, which is checked below.
    tricky.subject = QStringLiteral("$(touch pwned) `id`; rm -rf x");
    tricky.body = QStringLiteral("line one");
    EmailHandOffOptions options;
    options.mailProgram = fake;
    options.saveFolder = dir.filePath(QStringLiteral("outbox"));
    const EmailHandOff handOff = HandEmailToDesktop(tricky, options);
    ASSERT_EQ(handOff.outcome, EmailHandOff::MailProgram) << handOff.error.toStdString();
    // The address comes last, after one --attach pair per file in the message's order. The record
    // is read at once, so the hand-over must not return before the program has ended.
    EXPECT_EQ(QString::fromUtf8(ReadAll(record)),
              QStringLiteral("--utf8\n--subject\n$(touch pwned) `id`; rm -rf x\n--body\nline one\n"
                             "--attach\n") +
                  gedcom + QStringLiteral("\n--attach\n") + settings +
                  QStringLiteral("\nmailto:support@example.org\n"));
    EXPECT_FALSE(QFile::exists(QStringLiteral("pwned")));
    qunsetenv("RECORD");
}

TEST_F(EmailFiles, AFailingMailProgramFallsBackToTheSavedFile)
{
    const QString fake = dir.filePath(QStringLiteral("failing-mail"));
    // This program starts well but reports failure, so the hand-over has to look at the exit code
    // and not only at whether it could be started.
    Write(fake, "#!/bin/sh\nexit 3\n");
    QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EmailHandOffOptions options;
    options.mailProgram = fake;
    options.saveFolder = dir.filePath(QStringLiteral("outbox"));
    EXPECT_EQ(HandEmailToDesktop(message(), options).outcome, EmailHandOff::SavedFile);
}

} // namespace
} // namespace rw
