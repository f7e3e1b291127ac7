#include "../core/RecordingShell.h"
#include "ScriptedSeries.h"
#include "support/FaultInjection.h"
#include "support/Temporaries.h"

#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "output/OutputSettings.h"
#include "output/text/TextFileTarget.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <vector>

namespace rw {
namespace {

QByteArray Utf16(const QString& text)
{
    QByteArray bytes;
    for (QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QByteArray Lines(const QStringList& lines)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QString& line : lines)
        bytes += Utf16(line + QStringLiteral("\r\n"));
    return bytes;
}

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class TextFileTargetTest : public ::testing::Test {
protected:
    TextFileTargetTest()
    {
        context.setShell(shell);
        context.flags().processActive = true;
        out.hooks().showDocument = [this](const QString& path) { shown.append(path); };
    }

    QString reportPath() const { return folder.filePath(QString::fromLatin1(TextReportFileName)); }

    // The run stopped with one message, and no file is left that looks like a report.
    void ExpectStoppedByAFullDisk()
    {
        EXPECT_FALSE(context.flags().processActive);
        ASSERT_EQ(shell.messages.size(), 1u);
        EXPECT_TRUE(shell.messages[0].text.contains(QStringLiteral("disk is full")));
        EXPECT_FALSE(QFile::exists(reportPath()));
        EXPECT_TRUE(shown.isEmpty());
    }

    QTemporaryDir folder;
    test::RecordingShell shell;
    RunContext context;
    OutputSettings settings;
    TextFileTarget target;
    AttPrimitives out{context, settings, target};
    QStringList shown;
};

TEST_F(TextFileTargetTest, ScriptedSeriesWritesTheReportByteForByte)
{
    target.TextFileOpen(reportPath());
    test::RunScriptedSeries(out, 1);

    EXPECT_EQ(Contents(reportPath()),
              Lines({QStringLiteral("Rootweave Family Report"), QStringLiteral("Anna Berg [12]"),
                     QStringLiteral("Children"), QStringLiteral("--------"),
                     QStringLiteral("     Indented paragraph"), QStringLiteral("Page 1"),
                     QStringLiteral("Second page")}));
    EXPECT_EQ(shown, QStringList{reportPath()});
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(TextFileTargetTest, AnswersAsATargetWithoutLayout)
{
    target.TextFileOpen(reportPath());
    out.AttSetFontSize(12);
    EXPECT_EQ(out.AttGetFontSize(), 0);
    EXPECT_EQ(out.state().RecordedFontSize, 12);
    EXPECT_EQ(out.AttGetTextWidth(QStringLiteral("anything")), 0);
    EXPECT_EQ(out.AttGetScaleWidth(), UnboundedPageWidth);
    EXPECT_EQ(out.AttGetScaleHeight(), 0);
    EXPECT_EQ(out.AttGetCurrentY(), 0);
    EXPECT_EQ(out.AttGetPrinterPage(), 0);
    out.AttSetFontBold(true);
    EXPECT_FALSE(out.AttGetFontBold());
    EXPECT_TRUE(out.state().CurrentFontBold);
}

TEST_F(TextFileTargetTest, AnUnderlinedLineIsFollowedByDashesAsLongAsItsText)
{
    target.TextFileOpen(reportPath());
    out.AttSetFontUnderline(true);
    out.AttActionPrintOut(QStringLiteral("Berg ") + CrossRefOpen + QStringLiteral("12") +
                          CrossRefClose);
    out.AttActionPrintOutNoLF(QStringLiteral("no dashes after a held run"));
    out.AttActionPrintOut(IndentMark.toString() + QStringLiteral("x")); // PARI off: no indent
    target.TextFileClose();
    EXPECT_EQ(Contents(reportPath()),
              Lines({QStringLiteral("Berg [12]"), QStringLiteral("---------"),
                     QStringLiteral("no dashes after a held runx"), QString(27, u'-')}));
}

TEST_F(TextFileTargetTest, HeldTextJoinsTheNextLineAndIsWrittenAtTheClose)
{
    target.TextFileOpen(reportPath());
    target.TextFileWriteNoLF(QStringLiteral("a"));
    target.TextFileWriteNoLF(QStringLiteral("b"));
    target.TextFileWrite(QStringLiteral("c"));
    target.TextFileWrite(QString());
    target.TextFileWriteNoLF(QStringLiteral("held at the close"));
    target.TextFileClose();
    EXPECT_EQ(Contents(reportPath()),
              Lines({QStringLiteral("abc"), QString(), QStringLiteral("held at the close")}));
}

// The report takes its name only when complete: a killed or failed run leaves the earlier one.
TEST_F(TextFileTargetTest, OpeningAgainStartsAfreshAndKillingKeepsTheEarlierReport)
{
    target.TextFileOpen(reportPath());
    target.TextFileWrite(QStringLiteral("first report"));
    target.TextFileWriteNoLF(QStringLiteral("pending"));
    target.TextFileOpen(reportPath());
    target.TextFileWrite(QStringLiteral("second"));
    target.TextFileClose();
    EXPECT_EQ(Contents(reportPath()), Lines({QStringLiteral("second")}));

    target.TextFileOpen(reportPath());
    target.TextFileWrite(QStringLiteral("third"));
    out.AttActionKillDoc();
    EXPECT_EQ(Contents(reportPath()), Lines({QStringLiteral("second")}));
    EXPECT_TRUE(context.flags().processActive);
    EXPECT_TRUE(TemporariesOf(reportPath()).isEmpty());

    target.TextFileOpen(reportPath());
    {
        testing::FileSizeLimit full(64);
        out.AttActionPrintOut(QString(1024 * 1024, u'y'));
    }
    out.AttActionEndDoc();
    EXPECT_FALSE(context.flags().processActive);
    EXPECT_EQ(Contents(reportPath()), Lines({QStringLiteral("second")}));
    EXPECT_TRUE(TemporariesOf(reportPath()).isEmpty());
}

TEST_F(TextFileTargetTest, TenMegabytesInOneCallAreOneLine)
{
    const QString big(10 * 1024 * 1024, u'x');
    target.TextFileOpen(reportPath());
    out.AttActionPrintOut(big);
    out.AttActionEndDoc();
    EXPECT_EQ(QFileInfo(reportPath()).size(), 2 + 2 * (big.size() + 2));
    EXPECT_EQ(shown.size(), 1);
}

// Pieces after the first are written beside the report: the file holds every line in order,
// and a report opened again while a piece is on its way starts a file of its own.
TEST_F(TextFileTargetTest, ManyPiecesArriveInOrder)
{
    QStringList lines;
    for (int i = 0; i < 60000; ++i)
        lines << QStringLiteral("line %1 of the report").arg(i);
    for (int round = 0; round < 2; ++round) {
        target.TextFileOpen(reportPath());
        for (const QString& line : lines)
            out.AttActionPrintOut(line);
        if (round == 0)
            continue; // opened again with pieces handed over and not all written
        out.AttActionEndDoc();
    }
    EXPECT_EQ(Contents(reportPath()), Lines(lines));
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(shell.messages.empty());
}

// Lines made by a maker on another target are added where they were made for, with the line it
// left begun; taken back, they are gone again, from what is held and from the file alike.
TEST_F(TextFileTargetTest, PiecesOfAMakerAreAddedInOrderAndCanBeTakenBack)
{
    QStringList made;
    for (int i = 0; i < 30000; ++i) // several pieces, more than is held before writing
        made << QStringLiteral("made line %1").arg(i);
    for (const bool takeBack : {false, true}) {
        SCOPED_TRACE(takeBack);
        std::vector<MadePiece> pieces;
        RunContext makerContext;
        makerContext.flags().processActive = true;
        const std::unique_ptr<OutputTarget> maker =
            target.pieceMaker([&](MadePiece piece) { pieces.push_back(std::move(piece)); });
        AttPrimitives makerOut(makerContext, settings, *maker);
        for (const QString& line : made)
            makerOut.AttActionPrintOut(line);
        makerOut.AttActionPrintOutNoLF(QStringLiteral("begun by the maker"));
        maker->endDoc(true);
        ASSERT_GT(pieces.size(), 2u);

        target.TextFileOpen(reportPath());
        out.AttActionPrintOut(QStringLiteral("before"));
        EXPECT_EQ(target.heldLength(), 0);
        const qint64 mark = target.madeMark();
        for (MadePiece& piece : pieces)
            target.addMadePiece(std::move(piece));
        if (takeBack) {
            target.takeBackTo(mark);
            out.AttActionPrintOut(QStringLiteral("after"));
        } else {
            target.continueFrom(*maker);
            out.AttActionPrintOut(QStringLiteral(", ended by the report"));
        }
        out.AttActionEndDoc();
        QStringList expected{QStringLiteral("before")};
        if (takeBack)
            expected << QStringLiteral("after");
        else
            expected << made << QStringLiteral("begun by the maker, ended by the report");
        EXPECT_EQ(Contents(reportPath()), Lines(expected));
    }
    EXPECT_TRUE(shell.messages.empty());
    // Taken back within what is still held.
    target.TextFileOpen(reportPath());
    out.AttActionPrintOut(QStringLiteral("kept"));
    const qint64 mark = target.madeMark();
    target.addMadePiece({QString(), Utf16(QStringLiteral("dropped\r\n")), false, false, {}});
    target.takeBackTo(mark);
    out.AttActionEndDoc();
    EXPECT_EQ(Contents(reportPath()), Lines({QStringLiteral("kept")}));
}

// Long lines given whole go to the file from their own strings: what becomes of a string after
// it was given changes nothing written, lines taken back go from among them, and a string over
// characters it does not own is copied as it was given.
TEST_F(TextFileTargetTest, LinesGivenWholeAreWrittenAsGivenWhateverBecomesOfTheirStrings)
{
    for (const bool takeBack : {false, true}) {
        SCOPED_TRACE(takeBack);
        std::vector<char16_t> borrowed(100, u'b');
        const QString overBorrowed = QString::fromRawData(
            reinterpret_cast<const QChar*>(borrowed.data()), qsizetype(borrowed.size()));
        target.TextFileOpen(reportPath());
        QStringList expected;
        qint64 mark = -1;
        for (int i = 0; i < 20000; ++i) { // many pieces, long and short lines among each other
            QString line = QStringLiteral("line %1 ").arg(i).repeated(i % 7 == 0 ? 12 : 1);
            if (i % 5 == 0) {
                target.TextFileWriteNoLF(QStringLiteral("%1. ").arg(i));
                expected << QStringLiteral("%1. ").arg(i) + line;
            } else {
                expected << line;
            }
            target.writeLine(line);
            line.fill(u'!'); // the caller's string changed after it was given
            if (takeBack && i == 19990)
                mark = target.madeMark();
        }
        if (takeBack) {
            target.takeBackTo(mark); // the last nine lines go again
            expected.resize(expected.size() - 9);
        }
        target.writeLine(overBorrowed);
        borrowed.assign(borrowed.size(), u'!');
        expected << QString(100, u'b');
        out.AttActionEndDoc();
        EXPECT_EQ(Contents(reportPath()), Lines(expected));
    }
    EXPECT_TRUE(shell.messages.empty());
}

// Each way the file can fail: the error is reported once, the run stops, nothing more is
// written, and no file is left that looks like a finished report.
TEST_F(TextFileTargetTest, AFileThatCannotBeCreatedStopsTheRun)
{
    QFile plain(folder.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    target.TextFileOpen(plain.fileName() + QStringLiteral("/RTPS.txt")); // a file as folder

    EXPECT_FALSE(context.flags().processActive);
    ASSERT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(shell.messages[0].text.contains(QStringLiteral("could not be created")));
    out.AttActionPrintOut(QStringLiteral("more"));
    out.AttActionEndDoc();
    EXPECT_EQ(shell.messages.size(), 1u);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(TextFileTargetTest, AReadOnlyFolderStopsTheRun)
{
    {
        testing::NoFileOpens noOpens; // holds for every user, as permissions do not for root
        target.TextFileOpen(reportPath());
    }
    EXPECT_FALSE(context.flags().processActive);
    EXPECT_EQ(shell.messages.size(), 1u);
    out.AttActionEndDoc();
    EXPECT_FALSE(QFile::exists(reportPath()));
    EXPECT_TRUE(shown.isEmpty());

    if (geteuid() != 0) {
        shell.messages.clear();
        context.flags().processActive = true;
        const QString locked = folder.filePath(QStringLiteral("locked"));
        ASSERT_TRUE(QDir().mkpath(locked));
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        target.TextFileOpen(locked + QStringLiteral("/RTPS.txt"));
        EXPECT_FALSE(context.flags().processActive);
        EXPECT_EQ(shell.messages.size(), 1u);
    }
}

TEST_F(TextFileTargetTest, AFullDiskStopsTheRunAndLeavesNoReport)
{
    target.TextFileOpen(reportPath());
    out.AttActionPrintOut(QStringLiteral("fits"));
    {
        // More than the target keeps in memory, so that the write reaches the disk here.
        testing::FileSizeLimit full(64);
        out.AttActionPrintOut(QString(1024 * 1024, u'y'));
        out.AttActionPrintOut(QStringLiteral("never written"));
    }
    out.AttActionEndDoc();
    ExpectStoppedByAFullDisk();
}

TEST_F(TextFileTargetTest, ADiskFullInALaterPieceStopsTheRunAndLeavesNoReport)
{
    target.TextFileOpen(reportPath());
    {
        // The first piece fits; a piece written beside the report does not.
        testing::FileSizeLimit full(400 * 1024);
        for (int i = 0; i < 40000 && context.flags().processActive; ++i)
            out.AttActionPrintOut(QStringLiteral("a line of the report, number %1").arg(i));
        out.AttActionEndDoc();
    }
    ExpectStoppedByAFullDisk();
}

TEST_F(TextFileTargetTest, ADiskFullAtTheCloseLeavesNoReport)
{
    target.TextFileOpen(reportPath());
    {
        // Small lines stay in memory until the close, which is where the disk refuses them.
        testing::FileSizeLimit full(64);
        for (int i = 0; i < 20; ++i)
            out.AttActionPrintOut(QStringLiteral("line %1").arg(i));
        EXPECT_TRUE(shell.messages.empty());
        out.AttActionEndDoc();
    }
    ExpectStoppedByAFullDisk();
}

} // namespace
} // namespace rw
