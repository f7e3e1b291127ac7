#include "platform/TextFile.h"
#include "support/FaultInjection.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

using namespace rw;

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Exactly length characters of short numbered lines, the last one ended by LF.
QString filler(qsizetype length, int& number)
{
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        QString line = QStringLiteral("%1 NOTE filler text of a line").arg(++number);
        line.truncate(qMax<qsizetype>(0, length - text.size() - 1));
        text += line + u'\n';
    }
    return text;
}

QByteArray encoded(const QString& text, TextEncoding encoding)
{
    // No byte-order mark, so the chunks start at the file's first byte.
    return EncodeText(text, encoding).mid(ByteOrderMark(encoding).size());
}

struct ReadResult {
    QStringList lines;
    qint64 bytesRead = 0;
    QString error;
};

ReadResult readAll(const QString& path, TextEncoding encoding)
{
    TextFileReader reader;
    reader.setReadAhead(true);
    ReadResult result;
    if (!reader.open(path, encoding)) {
        result.error = reader.errorString();
        return result;
    }
    QStringView line;
    while (reader.readLine(line))
        result.lines.append(line.toString());
    result.bytesRead = reader.bytesRead();
    result.error = reader.errorString();
    return result;
}

class TextReadAheadTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("ahead.txt")); }

    // Writes text and reads it back on the worker; the lines must be those of SplitLines.
    void expectSameLines(const QString& text, TextEncoding encoding, const char* what)
    {
        const QByteArray bytes = encoded(text, encoding);
        writeBytes(path(), bytes);
        const ReadResult result = readAll(path(), encoding);
        EXPECT_TRUE(result.error.isEmpty()) << what;
        EXPECT_EQ(result.bytesRead, bytes.size()) << what;
        const QStringList expected = SplitLines(text);
        ASSERT_EQ(result.lines.size(), expected.size()) << what;
        for (qsizetype i = 0; i < expected.size(); ++i)
            ASSERT_EQ(result.lines[i], expected[i]) << what << " line " << i;
    }
};

TEST_F(TextReadAheadTest, BreaksAndCharactersCutByEveryKindOfBlockEdge)
{
    // The first block is read by the taker, the later ones by the worker: each piece sits across
    // the first, second and third chunk edges, starting a few bytes before each.
    struct Case {
        const char* what;
        TextEncoding encoding;
        QString piece;
        std::initializer_list<int> shifts; // bytes before the edge where the piece starts
    };
    const Case cases[] = {
        {"CR LF pair", TextEncoding::Utf8, QStringLiteral("\r\n"), {1, 2}},
        {"lone CR", TextEncoding::Ansi, QStringLiteral("\rx"), {1}},
        {"three-byte UTF-8", TextEncoding::Utf8, QString::fromUtf8("€"), {1, 2}},
        {"four-byte UTF-8", TextEncoding::Utf8, QString::fromUtf8("😀"), {1, 2, 3}},
        {"UTF-16LE surrogate pair", TextEncoding::Utf16LE, QString::fromUtf8("😀"), {2}},
        {"UTF-16BE surrogate pair", TextEncoding::Utf16BE, QString::fromUtf8("😀"), {2}},
        {"UTF-16 CR LF pair", TextEncoding::Utf16LE, QStringLiteral("\r\n"), {2}},
        {"line across the edge", TextEncoding::Ansi, QStringLiteral("a long line"), {5}},
    };
    for (const Case& c : cases) {
        const int unit =
            c.encoding == TextEncoding::Utf16LE || c.encoding == TextEncoding::Utf16BE ? 2 : 1;
        for (const int shift : c.shifts) {
            QString text;
            int number = 0;
            for (int edge = 1; edge <= 3; ++edge) {
                const qsizetype at = (edge * TextChunkBytes - shift) / unit; // in characters
                text +=
                    filler(at - 1 - text.size(), number) + u'A' + c.piece + QStringLiteral("B\n");
            }
            text += filler(TextChunkBytes / unit, number) + QStringLiteral("last, unbroken");
            expectSameLines(text, c.encoding, c.what);
        }
    }
}

TEST_F(TextReadAheadTest, FileOfExactlyOneChunkAndJustOver)
{
    int number = 0;
    const QString chunk = filler(TextChunkBytes, number); // ends with LF
    QString endsInCr = chunk;
    endsInCr.back() = u'\r';
    const struct {
        const char* what;
        QString text;
    } cases[] = {
        {"one chunk", chunk},
        {"one chunk ending in CR", endsInCr},
        {"CR then LF in the next chunk", endsInCr + u'\n'},
        {"one byte over", chunk + u'z'},
        {"one chunk without a final break", chunk.first(chunk.size() - 1)},
    };
    for (const auto& c : cases)
        expectSameLines(c.text, TextEncoding::Ansi, c.what);
}

TEST_F(TextReadAheadTest, LineLongerThanSeveralChunks)
{
    int number = 0;
    const QString text = filler(TextChunkBytes + 7, number) +
                         QString(TextChunkBytes * 7 / 2, u'x') + QStringLiteral("\r\n") +
                         filler(TextChunkBytes, number);
    expectSameLines(text, TextEncoding::Utf8, "long line");
}

TEST_F(TextReadAheadTest, ClosingEarlyStopsTheWorkerAndTheReaderOpensAgain)
{
    int number = 0;
    const QString text = filler(12 * TextChunkBytes, number);
    writeBytes(path(), text.toLatin1());
    TextFileReader reader;
    reader.setReadAhead(true);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(reader.open(path(), TextEncoding::Ansi));
        // Past the first block, so the worker runs, then stop halfway.
        QStringView line;
        qint64 taken = 0;
        while (reader.bytesRead() < 2 * TextChunkBytes && reader.readLine(line))
            ++taken;
        EXPECT_GT(taken, 0);
        reader.close();
        EXPECT_FALSE(reader.isOpen());
        EXPECT_FALSE(reader.readLine(line));
    }
    EXPECT_EQ(readAll(path(), TextEncoding::Ansi).lines, SplitLines(text));

    // Going away while the worker is ahead is as safe as closing.
    auto unfinished = std::make_unique<TextFileReader>();
    unfinished->setReadAhead(true);
    ASSERT_TRUE(unfinished->open(path(), TextEncoding::Ansi));
    QStringView line;
    while (unfinished->bytesRead() <= TextChunkBytes && unfinished->readLine(line)) {
    }
    unfinished.reset();
}

TEST_F(TextReadAheadTest, ReadErrorEndsTheFileAsAFailure)
{
    // Reading the process's own memory from offset 0 fails with an I/O error.
    const ReadResult result = readAll(QStringLiteral("/proc/self/mem"), TextEncoding::Ansi);
    EXPECT_TRUE(result.lines.isEmpty());
    EXPECT_FALSE(result.error.isEmpty());
}

// The flag is set for the blocks that hold a character from U+0000 to U+0005 (NUL and the marks
// the project file gives a meaning), and only for them.
TEST_F(TextReadAheadTest, OnlyABlockHoldingALowControlMayHaveLinesWithOne)
{
    for (const char control : {'\0', '\x02', '\x05', '\x06', '\t'}) {
        SCOPED_TRACE(int(control));
        const bool flags = control <= '\x05';
        int number = 0;
        const QString clean = filler(2 * TextChunkBytes, number);
        const QString text = clean + QLatin1Char('x') + QLatin1Char(control) +
                             QStringLiteral("y\n") + filler(TextChunkBytes, number);
        writeBytes(path(), text.toLatin1());
        TextFileReader reader;
        reader.setReadAhead(true);
        ASSERT_TRUE(reader.open(path(), TextEncoding::Ansi));
        QStringView line;
        qsizetype read = 0;
        bool controlLineFlagged = false;
        while (reader.readLine(line)) {
            read += line.size() + 1;
            if (line.contains(QLatin1Char(control))) {
                controlLineFlagged = reader.lineMayHoldLowControl();
            } else if (read < TextChunkBytes) {
                EXPECT_FALSE(reader.lineMayHoldLowControl());
            }
        }
        EXPECT_EQ(controlLineFlagged, flags);
    }
}

// Exits with 0 when the file reads the same with no thread to be had.
[[noreturn]] void ReadWithoutRoomForAThread(const QString& path, const ReadResult& expected)
{
    const rw::testing::NoRoomForThreads noThreads;
    const ReadResult result = readAll(path, TextEncoding::Utf8);
    std::_Exit(result.lines == expected.lines && result.bytesRead == expected.bytesRead &&
                       result.error.isEmpty()
                   ? 0
                   : 1);
}

// Where no thread can be started the reader reads each block itself, with the same lines.
TEST_F(TextReadAheadTest, WithoutAThreadTheReaderReadsTheBlocksItself)
{
    if (rw::testing::AddressSpaceInUse() == 0)
        GTEST_SKIP() << "no /proc/self/status";
    if (rw::testing::UnderSanitizer)
        GTEST_SKIP() << "the sanitizers need room in the address space that the limit takes";
    int number = 0;
    const QString path = dir.filePath("two-chunks.txt");
    writeBytes(path,
               encoded(filler(TextChunkBytes + TextChunkBytes / 2, number), TextEncoding::Utf8));
    const ReadResult expected = readAll(path, TextEncoding::Utf8);
    ASSERT_GT(expected.lines.size(), 1000);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ReadWithoutRoomForAThread(path, expected), ::testing::ExitedWithCode(0), "");
}

} // namespace
