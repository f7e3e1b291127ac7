/*
 * Checks how a media file is judged before it is opened: real documents pass, whatever could run
 * is held back, and folders, devices and absent files get their own answers. Each file is written
 * into a temporary folder with a name or content chosen to mislead.
 */
#include "media/MediaOpening.h"

#include "TestPictures.h"

#include "platform/PixelBuffer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rw;

TEST(MediaOpening, OnlyDocumentsAreHandedToTheDesktop)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString photo = dir.filePath("ann.jpg");
    ASSERT_TRUE(SaveImageAsJpeg(test::CornerMarked(20, 20), photo));
    const QString pdf = write("will.pdf", "%PDF-1.4\n");
    // The name promises plain text; the first line makes it a script.
    const QString script = write("notes.txt", "#!/bin/sh\nrm -rf ~\n");
    const QString launcher = write("photo.desktop", "[Desktop Entry]\nExec=sh -c true\n");
    // The literal is split because E is a hexadecimal digit and would otherwise be read as part of
    // the \x7F escape.
    const QString program = write("scan.jpg", QByteArray("\x7F"
                                                         "ELF",
                                                         4) +
                                                  QByteArray(60, '\0'));
    const QString windows = write("letter.exe", "MZ\x90");
    const QString marked = write("census.png", "not really a picture");
    // Neither name nor content is that of a program here, so the execute permission alone has to
    // decide.
    QFile::setPermissions(marked, QFile::permissions(marked) | QFileDevice::ExeOwner);
    ASSERT_TRUE(QDir(dir.path()).mkdir("album"));

    EXPECT_EQ(CheckMediaToOpen(photo), MediaOpenCheck::Document);
    EXPECT_EQ(CheckMediaToOpen(pdf), MediaOpenCheck::Document);
    for (const QString& runnable : {script, launcher, program, windows, marked})
        EXPECT_EQ(CheckMediaToOpen(runnable), MediaOpenCheck::Executable) << runnable.toStdString();
    EXPECT_EQ(CheckMediaToOpen(dir.filePath("album")), MediaOpenCheck::NotAFile);
    // It exists but is not a regular file, which is told apart from a missing one.
    EXPECT_EQ(CheckMediaToOpen(QStringLiteral("/dev/null")), MediaOpenCheck::NotAFile);
    EXPECT_EQ(CheckMediaToOpen(dir.filePath("gone.jpg")), MediaOpenCheck::Missing);
    EXPECT_EQ(CheckMediaToOpen(QString()), MediaOpenCheck::Missing);
}
