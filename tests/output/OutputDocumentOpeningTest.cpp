// The opening of a report's output document: its file names, the overwrite question and the
// files that an opening which does not go ahead leaves behind (none, and the earlier report as
// it was).
#include "../core/RecordingShell.h"

#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "output/OutputFileNames.h"
#include "output/OutputSettings.h"
#include "output/pdf/OutputDocumentOpening.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

TEST(OutputDocumentNames, AutomaticVolumeAndSavedNames)
{
    // Number 0 without separate volumes adds nothing to the name; number 2 with them adds "_2" and
    // then "_v1".
    EXPECT_EQ(AutomaticOutputPath(QStringLiteral("/d/Alpha Beta"), 0, false, QStringLiteral("pdf")),
              QStringLiteral("/d/Alpha Beta.pdf"));
    EXPECT_EQ(AutomaticOutputPath(QStringLiteral("/d/Alpha Beta"), 2, true, QStringLiteral("pdf")),
              QStringLiteral("/d/Alpha Beta_2_v1.pdf"));
    // Just the last volume number changes: "_2" before it stays, and below, the whole 12 becomes
    // 13 while "v_vol" in the folder is untouched.
    EXPECT_EQ(VolumeOutputPath(QStringLiteral("/d/Alpha Beta_2_v1.pdf"), 3, QStringLiteral("pdf")),
              QStringLiteral("/d/Alpha Beta_2_v3.pdf"));
    EXPECT_EQ(VolumeOutputPath(QStringLiteral("/d/v_vol/A_v12.pdf"), 13, QStringLiteral("pdf")),
              QStringLiteral("/d/v_vol/A_v13.pdf"));

    struct Case {
        const char* chosen;
        bool separate;
        const char* extension;
        const char* name;
    };
    // A chosen extension is recognised in either case and kept for a single file, but written
    // afresh after a volume mark. The mark itself is recognised in lower case: "x_v1" gets no
    // second one, "x_V1" does. An ending that is not the extension, as in "my.book", is part of
    // the name.
    const Case cases[] = {
        {"x.PDF", false, "pdf", "x.PDF"},
        {"x.PDF", true, "pdf", "x_v1.pdf"},
        {"x_V1.PDF", true, "pdf", "x_V1_v1.pdf"},
        {"x_v1.pdf", true, "pdf", "x_v1.pdf"},
        {"x", false, "doc", "x.doc"},
        {"my.book", false, "pdf", "my.book.pdf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SavedOutputName(QString::fromUtf8(c.chosen), c.separate,
                                  QString::fromLatin1(c.extension)),
                  QString::fromUtf8(c.name))
            << c.chosen;
    EXPECT_EQ(SavedOutputName(QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b"), false,
                              QStringLiteral("pdf")),
              QStringLiteral("ab.pdf"));
}

// Gives each test its own temporary folder, run context and opening state. target is declared last
// and so destroyed first, while the context, settings and folder it was opened with still exist.
class OutputDocumentOpening : public ::testing::Test {
protected:
    OutputDocumentOpening()
    {
        context.setShell(shell);
        context.flags().processActive = true;
        settings.page.paperSize = 2;
        state.subjectName = QStringLiteral("Alpha Beta");
        state.reportsFolder = folder.path();
    }

    QString inFolder(const QString& name) const { return folder.filePath(name); }

    // A failed assertion here ends this helper, not the test that called it.
    void writeEarlier(const QString& path)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the earlier report");
    }

    // A file that cannot be opened and an empty one both give an empty array.
    QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Hidden files are listed too, so a working file left under a dot name would show up in the
    // comparisons.
    QStringList files() const
    {
        return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    qint16 open(const SavePathQuestion& ask = {})
    {
        return InitPDF_Word(context, settings, state, target, ask);
    }

    // One page with a line of text, and the end of the document.
    void finish()
    {
        // Dereferences target without a check, so finish may be called only after open has
        // returned OutputDocumentOpened.
        AttPrimitives out(context, settings, *target);
        out.AttSetFont(QStringLiteral("Arial"));
        out.AttSetFontSize(10);
        out.AttActionPrintOut(QStringLiteral("Alpha Beta was born in 1900."));
        out.AttActionEndDoc();
        target.reset();
    }

    QTemporaryDir folder;
    test::RecordingShell shell;
    RunContext context;
    OutputSettings settings;
    OutputDocumentState state;
    std::unique_ptr<PdfTarget> target;
};

TEST_F(OutputDocumentOpening, AnsweringNoKeepsTheEarlierReportAndMakesNoFile)
{
    const QString path = inFolder(QStringLiteral("Alpha Beta.pdf"));
    writeEarlier(path);
    shell.answerYesNo = MessageResult::No;
    EXPECT_EQ(open(), OutputDocumentDeclined);
    EXPECT_TRUE(state.OutputDocAbandoned);
    EXPECT_FALSE(target);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_EQ(shell.messages[0].text, QStringLiteral("Overwrite existing file?"));
    EXPECT_EQ(shell.messages[0].title, QStringLiteral("File Exists"));
    EXPECT_EQ(contents(path), QByteArray("the earlier report"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("Alpha Beta.pdf")});

    // Yes: the report replaces it once it is complete.
    shell.answerYesNo = MessageResult::Yes;
    // The declined opening left this flag set; it is cleared so that the second opening starts as
    // a new one.
    state.OutputDocAbandoned = false;
    ASSERT_EQ(open(), OutputDocumentOpened);
    EXPECT_TRUE(state.OutputDocBegun);
    EXPECT_EQ(state.OutputDocFile, path);
    EXPECT_EQ(state.ReportBasePath, inFolder(QStringLiteral("Alpha Beta")));
    EXPECT_EQ(contents(path), QByteArray("the earlier report")); // not yet
    finish();
    EXPECT_TRUE(contents(path).startsWith("%PDF-"));
    // Nothing but the report remains, so whatever the writing needed beside it is gone once the
    // document has ended.
    EXPECT_EQ(files(), QStringList{QStringLiteral("Alpha Beta.pdf")});
}

TEST_F(OutputDocumentOpening, HostModeAndFurtherVolumesReplaceWithoutAsking)
{
    const QString hostPath = inFolder(QStringLiteral("host result.pdf"));
    writeEarlier(hostPath);
    state.hostMode = true;
    state.OutputDocFile = hostPath;
    ASSERT_EQ(open(), OutputDocumentOpened);
    EXPECT_EQ(state.OutputDocFile, hostPath);
    finish();
    EXPECT_TRUE(contents(hostPath).startsWith("%PDF-"));

    // Resetting the state also drops what the fixture's constructor set, so the subject and the
    // folder are given again.
    state = {};
    state.subjectName = QStringLiteral("Alpha Beta");
    state.reportsFolder = folder.path();
    state.VolumesActive = state.SeparateVolumeFiles = true;
    state.volumeCount = 2;
    state.AltNameSeq = 2;
    // The file on disk is volume 2 while volume 1 is being opened: the question must look ahead to
    // the later volumes of the set.
    writeEarlier(inFolder(QStringLiteral("Alpha Beta_2_v2.pdf")));
    shell.answerYesNo = MessageResult::Yes;
    ASSERT_EQ(open(), OutputDocumentOpened);
    EXPECT_EQ(state.OutputDocFile, inFolder(QStringLiteral("Alpha Beta_2_v1.pdf")));
    // Messages add up over the test, so a count of one also shows that the host opening before it
    // asked nothing.
    ASSERT_EQ(shell.messages.size(), 1u); // a volume file exists
    EXPECT_EQ(shell.messages[0].text, QStringLiteral("Overwrite existing file(s)?"));
    finish();
    // Volume 2 replaces the existing file on the strength of the answer given for volume 1; the
    // message count below stays at one.
    state.VolumeNumber = 2;
    ASSERT_EQ(open(), OutputDocumentOpened);
    EXPECT_EQ(state.OutputDocFile, inFolder(QStringLiteral("Alpha Beta_2_v2.pdf")));
    EXPECT_EQ(shell.messages.size(), 1u);
    finish();
    EXPECT_TRUE(contents(state.OutputDocFile).startsWith("%PDF-"));
}

TEST_F(OutputDocumentOpening, TheSaveDialogNamesTheFileOrEndsTheReport)
{
    state.OutputFileLocation = 3;
    QString offeredName;
    // Makes a save question that notes the name it was offered and returns a fixed answer. The
    // answer is captured by copy because the parameter is gone by the time the question is asked;
    // offeredName outlives both lambdas, so a reference will do.
    auto choose = [&](const QString& answer) {
        return [&offeredName, answer](const QString&, const QString& name) {
            offeredName = name;
            return answer;
        };
    };
    ASSERT_EQ(open(choose(inFolder(QStringLiteral("chosen")))), OutputDocumentOpened);
    EXPECT_EQ(offeredName, QStringLiteral("Alpha Beta.pdf"));
    EXPECT_EQ(state.OutputDocFile, inFolder(QStringLiteral("chosen.pdf")));
    // The document is dropped without being ended. The empty folder checked at the end of the test
    // shows that this leaves no file behind.
    target.reset();

    // An empty answer stands for a cancelled dialog: the opening fails and the file name is
    // cleared, but the run flag stays set, unlike in the case below.
    EXPECT_EQ(open(choose(QString())), OutputDocumentFailed);
    EXPECT_TRUE(state.OutputDocFile.isEmpty());
    EXPECT_TRUE(context.flags().processActive);

    // Cancelled from the File In Use choice: the run stops without a further question.
    state.OutputFileLocation = 1;
    state.PDFInUseChoice = 3;
    EXPECT_EQ(open(choose(QString())), OutputDocumentDeclined);
    EXPECT_FALSE(context.flags().processActive);
    EXPECT_TRUE(files().isEmpty());
}

// Names the file system refuses, a folder that is not there: nothing is created and the run
// stops, the reason naming the file kept for the caller, who asks about the file; it is no error
// of the program, and the reporter shows nothing.
TEST_F(OutputDocumentOpening, AFileThatCannotBeMadeFailsWithItsReason)
{
    // 300 letters are more than common file systems take in one name, and none of them is a
    // character that would be left out, so creating the file is what fails.
    state.subjectName = QString(300, u'x');
    EXPECT_EQ(open(), OutputDocumentFailed);
    EXPECT_FALSE(state.OutputDocBegun);
    EXPECT_FALSE(target);
    EXPECT_TRUE(shell.messages.empty());
    EXPECT_EQ(context.errorReporter().errorsShown(), 0u);
    EXPECT_TRUE(context.errorReporter().lastDescription().contains(QString(300, u'x')));

    // The slash, the colon and the question mark go and the blank stays, which gives "ab c".
    state.subjectName = QStringLiteral("a/b: c?");
    ASSERT_EQ(open(), OutputDocumentOpened); // the refused characters are left out
    EXPECT_EQ(state.OutputDocFile, inFolder(QStringLiteral("ab c.pdf")));
    target.reset();

    state.reportsFolder = inFolder(QStringLiteral("no such folder"));
    EXPECT_EQ(open(), OutputDocumentFailed);
    EXPECT_TRUE(files().isEmpty());
    // Once the failure is told, the run stops, whoever named the file.
    EXPECT_FALSE(context.flags().processActive);
    // Set again so that the check after the next opening sees that failure clear it, not an
    // earlier one.
    context.flags().processActive = true;
    state = {};
    state.hostMode = true;
    // In host mode the path is used as handed over, so this reaches the same failure without a
    // name being made from a subject.
    state.OutputDocFile = inFolder(QString(300, u'x') + QStringLiteral(".pdf"));
    EXPECT_EQ(open(), OutputDocumentFailed);
    EXPECT_FALSE(context.flags().processActive);
    EXPECT_FALSE(target);
    EXPECT_TRUE(files().isEmpty());
}

// The watermark is drawn from the image store's page-shaped copy, not from the picture itself.
TEST_F(OutputDocumentOpening, TheWatermarkComesFromItsPageShapedCopy)
{
    const QString picture = inFolder(QStringLiteral("crest.png"));
    const QString copy = inFolder(QStringLiteral("crest_200x283.jpg"));
    // The two images differ in size so that the listing tells them apart; their pixels do not
    // matter. 283 / 200 is about 1.415, the proportions of an A4 page.
    QImage(400, 100, QImage::Format_RGB32).save(picture, "PNG");
    QImage(200, 283, QImage::Format_RGB32).save(copy, "JPG");
    settings.watermark = picture;
    state.watermarkCopy = copy;
    ASSERT_EQ(open(), OutputDocumentOpened);
    finish();
    QProcess lister;
    // Needs the pdfimages tool on the search path; if it cannot be started, the wait returns false
    // and the test fails there.
    lister.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), state.OutputDocFile});
    ASSERT_TRUE(lister.waitForFinished(60000));
    const QString images = QString::fromUtf8(lister.readAllStandardOutput());
    // The three blanks come from the tool's width and height columns, so the match depends on the
    // layout of its listing.
    EXPECT_TRUE(images.contains(QStringLiteral("200   283"))) << images.toStdString();
    EXPECT_FALSE(images.contains(QStringLiteral("400   100"))) << images.toStdString();
}

} // namespace
} // namespace rw
