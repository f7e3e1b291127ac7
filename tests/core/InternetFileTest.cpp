/*
 * Downloads files from a small HTTP server on the same machine and checks what reaches the disk.
 * Each test gives the server its canned answers by path, calls retrieve, and then looks at the
 * target file, the reason for a failure and the steps shown. The target may change only after a
 * complete and acceptable answer, and a download runs only while the processActive flag is set.
 */
#include "core/InternetFile.h"

#include "../platform/LoopbackHttpServer.h"
#include "RecordingShell.h"
#include "core/RunContext.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace rw {
namespace {

using test::CannedAnswer;
using test::LoopbackHttpServer;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // The marker text keeps a file that was never written distinct from one written empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

struct InternetFileRun : test::Downloading {
    InternetFileRun()
    {
        context.setShell(shell);
        context.flags().processActive = true;
        // The short limit makes the path that gets no answer fail after half a second, so the
        // tests need not wait for a normal timeout.
        options.limits.timeoutMs = 500;
        options.showStep = [this](const QString& step) { steps << step; };
        local = dir.filePath(QStringLiteral("photo.jpg"));
    }
    bool retrieve(const QByteArray& path, QString* why = nullptr)
    {
        return RetrieveInternetFile(context, server.url(path).toString(), local, options, why);
    }

    RunContext context;
    test::RecordingShell shell;
    LoopbackHttpServer server;
    InternetFileOptions options;
    QTemporaryDir dir;
    QString local;
    QStringList steps;
};

// Neither sign is enough alone, and the tag is matched whatever its case is not something to rely
// on: "<HTML>404</HTML>" is not taken for an error page.
TEST(LooksLikeErrorPage, NeedsBothTheTagAndTheNumber)
{
    struct Case {
        QByteArray block;
        bool errorPage;
    };
    // The JPEG case passes its length, 3 + 9 = 12 bytes, because the zero byte would otherwise end
    // the text. Its literal is split so that the digits of "404" are not read as part of the \x00
    // escape.
    for (const Case& c : {Case{"<html><body>404 Not Found</body></html>", true},
                          Case{"<HTML>404</HTML>", false}, Case{"<html>no such page</html>", false},
                          Case{QByteArray("\xFF\xD8\x00"
                                          "404 bytes",
                                          12),
                               false}})
        EXPECT_EQ(LooksLikeErrorPage(c.block), c.errorPage) << c.block.toStdString();
}

TEST_F(InternetFileRun, SavesTheWholeAnswerAndShowsTheStep)
{
    QByteArray picture(10000, 'p');
    picture.replace(5000, 3, "404"); // an image may hold "404" anywhere
    server.answer("/photo.jpg", {"200 OK", picture, {}, false});
    EXPECT_TRUE(retrieve("/photo.jpg"));
    EXPECT_EQ(ReadAll(local), picture);
    // The closing empty step clears the text shown while the download ran.
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Retrieving image file from the internet..."),
                                  QString()}));
    EXPECT_TRUE(shell.messages.empty()) << "downloads report nothing";
}

TEST_F(InternetFileRun, AFailedDownloadLeavesTheOldFileAndWritesNothing)
{
    {
        QFile old(local);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    QByteArray softError(6000, ' ');
    // The page starts only 4100 bytes into the answer, so a look at the first 4096 bytes would
    // miss it. The status is "200 OK", which leaves the content as the only sign of failure.
    softError.replace(4100, 30, "<html>404 page missing</html>");
    server.answer("/gone.jpg", {"404 Not Found", "<html>404</html>", {}, false});
    server.answer("/soft.jpg", {"200 OK", softError, {}, false});
    server.answer("/slow.jpg", {"200 OK", {}, {}, true});
    for (const QByteArray path : {"/gone.jpg", "/soft.jpg", "/slow.jpg"}) {
        QString why;
        EXPECT_FALSE(retrieve(path, &why)) << path.toStdString();
        EXPECT_FALSE(why.isEmpty());
        EXPECT_EQ(ReadAll(local), QByteArray("old picture")) << path.toStdString();
    }
    // The old file is the only one in the folder, so a failed download leaves no partial file
    // behind either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("photo.jpg")});
}

TEST_F(InternetFileRun, DownloadsOnlyWhileTheOperationRuns)
{
    server.answer("/photo.jpg", {"200 OK", "bytes", {}, false});
    context.flags().processActive = false;
    EXPECT_FALSE(retrieve("/photo.jpg"));
    // With the flag off the call ends before the server is contacted.
    EXPECT_EQ(server.requests(), 0);
    EXPECT_FALSE(QFile::exists(local));

    context.flags().processActive = true;
    server.answer("/slow.jpg", {"200 OK", {}, {}, true});
    // The timer fires at 100 ms, well before the limit of 500 ms, so the download ends by
    // cancellation and not by timeout. It can fire only because events are handled while the
    // download waits.
    QTimer::singleShot(100, [this] { context.flags().processActive = false; }); // Cancel
    QString why;
    EXPECT_FALSE(retrieve("/slow.jpg", &why));
    EXPECT_EQ(why, QStringLiteral("The download was canceled."));
    EXPECT_FALSE(QFile::exists(local));
}

} // namespace
} // namespace rw
