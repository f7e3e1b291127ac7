/*
 * Holds the reading, writing and appending of text files, and the code pages beneath them, to
 * exact bytes and exact lines. Most tests put chosen bytes in a temporary folder, read them back
 * and compare both the text and what was detected about it. Whole-file reading, the chunked reader
 * and SplitLines are checked against the same lists of lines, so a change to the line-break rules
 * has to reach all three. Where the reader's line end is checked, the lines are drained first.
 */
#include "platform/TextFile.h"
#include "support/FaultInjection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rw;

namespace {

// A file that cannot be opened gives empty bytes, just like an empty one, so a comparison proves
// that the file exists only when the expected bytes are not empty.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bytes are flushed and the file closed when the local QFile is destroyed, so a caller may
// open the path as soon as this returns. A failed assertion leaves only this helper, not the test
// that called it.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Leaves the reader at its end, so what a caller asks it next, such as lineEnd(), is asked with
// the whole file consumed.
QStringList readAllLines(TextFileReader& reader)
{
    QStringList lines;
    QString line;
    while (reader.readLine(line))
        lines.append(line);
    return lines;
}

TEST(CodePage, AnsiIsTheConfiguredWindowsCodePageNotTheLocale)
{
    const CodePage ansi;
    EXPECT_EQ(ansi.name(), "windows-1252");
    // Byte 80 is what tells windows-1252 from Latin-1: the first has the euro sign there, the
    // second a control character. E9 and FF are the same letters in both.
    EXPECT_EQ(ansi.toUnicode("\x80\xE9\xFF"), QString::fromUtf8("€éÿ"));
    EXPECT_EQ(ansi.fromUnicode(QString::fromUtf8("€éÿ")), QByteArray("\x80\xE9\xFF"));
    // What 1252 cannot hold becomes "?", as on Windows.
    EXPECT_EQ(ansi.fromUnicode(QString::fromUtf8("a漢b")), QByteArray("a?b"));
    EXPECT_FALSE(ansi.canEncode(QString::fromUtf8("漢")));

    const CodePage easternEurope("ANSI", "windows-1250");
    EXPECT_EQ(easternEurope.toUnicode("\x8A"), QString::fromUtf8("Š"));
    // An unknown name is reported through isValid(), not by an exception from the constructor.
    EXPECT_FALSE(CodePage("no-such-code-page").isValid());
}

TEST(CodePage, EveryByteOf1252SurvivesTheRoundTrip)
{
    QByteArray all;
    // The range takes in 81, 8D, 8F, 90 and 9D, to which windows-1252 assigns no character.
    // Decoding has to give each of them a character of its own, or encoding could not bring the
    // byte back.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const CodePage ansi;
    EXPECT_EQ(ansi.fromUnicode(ansi.toUnicode(all)), all);
}

TEST(CodePage, StreamDecoderJoinsACharacterCutBetweenPieces)
{
    const CodePage shiftJis("Shift_JIS");
    ASSERT_TRUE(shiftJis.isValid());
    const QByteArray bytes = shiftJis.fromUnicode(QString::fromUtf8("日本"));
    CodePageDecoder decoder(shiftJis);
    QString text;
    // The two characters are the bytes 93 FA 96 7B. The first call hands over 93 alone, a lead
    // byte, and its false says that more follows, so the decoder has to hold that byte back. The
    // second call brings FA 96 7B, with true for the end of the input.
    decoder.decode(bytes.constData(), 1, false, text);
    decoder.decode(bytes.constData() + 1, bytes.size() - 1, true, text);
    EXPECT_EQ(text, QString::fromUtf8("日本"));
}

TEST(ByteOrderMark, OnlyAWholeMarkCounts)
{
    struct Case {
        QByteArray start;
        TextEncoding encoding;
        int length;
    };
    // A QByteArray made from a bare literal ends at the first NUL, so the UTF-16 rows hold FF FE
    // 78 and FE FF. The mark alone decides; no whole character has to follow it.
    const Case cases[] = {
        {"\xEF\xBB\xBFx", TextEncoding::Utf8, 3},
        {"\xFF\xFEx\0", TextEncoding::Utf16LE, 2},
        {"\xFE\xFF\0x", TextEncoding::Utf16BE, 2},
        {"\xEF\xBBx", TextEncoding::Ansi, 0}, // "ï»x"
        {"\xEF", TextEncoding::Ansi, 0},      // "ï"
        {"\xFFx", TextEncoding::Ansi, 0},     // "ÿx"
        {"", TextEncoding::Ansi, 0},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that the length is written even when there is no mark: left
        // alone, it would fail the rows that expect 0.
        int length = -1;
        EXPECT_EQ(DetectByteOrderMark(c.start, &length), c.encoding) << c.start.toHex().constData();
        EXPECT_EQ(length, c.length);
    }
}

class TextFileTest : public ::testing::Test {
protected:
    // Each test gets a fixture of its own, so the folder starts empty and is removed with its
    // contents when the test ends.
    QTemporaryDir dir;
    QString path(const QString& name = QStringLiteral("text.txt")) const
    {
        return dir.filePath(name);
    }
};

TEST_F(TextFileTest, RoundTripInEveryEncodingAndLineEnd)
{
    const TextEncoding encodings[] = {TextEncoding::Ansi, TextEncoding::Utf8,
                                      TextEncoding::Utf16LE};
    const struct {
        QString separator;
        LineEnd end;
    } breaks[] = {{"\r\n", LineEnd::CrLf}, {"\n", LineEnd::Lf}, {"\r", LineEnd::Cr}};
    // The empty second line puts two separators side by side, which must stay two breaks, as in CR
    // LF CR LF. Every letter here exists in windows-1252, so the ANSI rounds lose nothing to "?".
    const QStringList lines = {QString::fromUtf8("0 HEAD"), QString(),
                               QString::fromUtf8("1 NAME Zoë /Ångström/"),
                               QString::fromUtf8("ïÿ€")};
    for (TextEncoding encoding : encodings) {
        for (const auto& lineBreak : breaks) {
            // A separator at the very end closes the last line and does not open another: with or
            // without it the text has the same four lines.
            for (bool finalBreak : {true, false}) {
                const QString text = lines.join(lineBreak.separator) +
                                     (finalBreak ? lineBreak.separator : QString());
                ASSERT_TRUE(WriteTextFile(path(), text, encoding));

                const auto whole = ReadTextFile(path());
                ASSERT_TRUE(whole.has_value());
                EXPECT_EQ(whole->text, text);
                EXPECT_EQ(whole->encoding, encoding);
                // The writer puts a mark before UTF-8 and UTF-16 and none before ANSI, and the
                // reader, opened below without an encoding, has to find the same one.
                EXPECT_EQ(whole->byteOrderMark, encoding != TextEncoding::Ansi);
                EXPECT_EQ(whole->lineEnd, lineBreak.end);
                EXPECT_EQ(SplitLines(text), lines);

                TextFileReader reader;
                ASSERT_TRUE(reader.open(path()));
                EXPECT_EQ(reader.encoding(), encoding);
                EXPECT_EQ(readAllLines(reader), lines)
                    << int(encoding) << " " << int(lineBreak.end);
                EXPECT_EQ(reader.lineEnd(), lineBreak.end);
            }
        }
    }
}

TEST_F(TextFileTest, AnsiFileStartingWithMarkLikeLettersLosesNothing)
{
    // None of these is a whole mark: EF is followed by a letter in the first, and the second holds
    // two of the three UTF-8 mark bytes. The last two end before a third byte could settle it.
    for (const QByteArray& bytes :
         {QByteArray("\xEFnfant\r\n\xFFvonne"), QByteArray("\xEF\xBB"), QByteArray("\xEF")}) {
        writeBytes(path(), bytes);
        const auto whole = ReadTextFile(path());
        ASSERT_TRUE(whole.has_value());
        EXPECT_EQ(whole->encoding, TextEncoding::Ansi);
        // Encoding the text again must give the very bytes of the file, so a partial mark that was
        // swallowed would show as missing bytes.
        EXPECT_EQ(EncodeText(whole->text, TextEncoding::Ansi), bytes);
    }
}

TEST_F(TextFileTest, ReaderCopesWithBreaksAndCharactersAcrossChunks)
{
    // Long enough to span several read chunks; every line has a multi-byte character and the
    // line ends mix, so CR LF pairs and UTF-8 sequences fall on chunk edges somewhere.
    QStringList lines;
    QString text;
    const QString ends[] = {"\r\n", "\n", "\r"};
    for (int i = 0; i < 60000; ++i) {
        lines.append(QString::fromUtf8("%1 Ł😀").arg(i));
        // The ends take turns, and a CR is followed by the digit of the next line, so it can never
        // pair with an LF. In UTF-8 with its mark the file comes to 788,893 bytes, just over three
        // chunks of 262,144. The last line, 59999, ends in a lone CR, which must not produce an
        // empty line after it.
        text += lines.back() + ends[i % 3];
    }
    for (TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE}) {
        ASSERT_TRUE(WriteTextFile(path(), text, encoding));
        TextFileReader reader;
        ASSERT_TRUE(reader.open(path()));
        EXPECT_EQ(readAllLines(reader), lines);
        // Each line end occurs 20,000 times, so counting alone could not pick one; CR LF is the
        // one the file begins with.
        EXPECT_EQ(reader.lineEnd(), LineEnd::CrLf);
        EXPECT_EQ(reader.bytesRead(), reader.size());
    }
}

TEST_F(TextFileTest, BreakAndCharacterExactlyOnTheChunkEdge)
{
    // The reader takes the file 256 KiB at a time; put a CR LF pair and a two-byte character
    // across that edge, a little either side.
    const qsizetype chunk = 256 * 1024;
    // With shift -1 the CR is byte 262142 and the LF 262143, both inside the first chunk. With 0
    // the CR is the chunk's last byte and the LF opens the next. With 1 the whole pair lies in the
    // second chunk.
    for (qsizetype shift = -1; shift <= 1; ++shift) {
        const QString head(chunk - 1 + shift, u'a');
        writeBytes(path(), head.toLatin1() + "\r\nb");
        TextFileReader ansi;
        ASSERT_TRUE(ansi.open(path()));
        EXPECT_EQ(readAllLines(ansi), (QStringList{head, "b"}));
        EXPECT_EQ(ansi.lineEnd(), LineEnd::CrLf);

        // The two bytes of the letter take the places that CR and LF had above, counted from
        // behind the three-byte mark.
        const QString wide = head + QString::fromUtf8("é\r\nz");
        writeBytes(path(), QByteArray("\xEF\xBB\xBF") + wide.toUtf8());
        TextFileReader utf8;
        ASSERT_TRUE(utf8.open(path()));
        EXPECT_EQ(readAllLines(utf8), (QStringList{head + QString::fromUtf8("é"), "z"}));
    }
}

TEST_F(TextFileTest, ForcedEncodingSkipsAnyWholeMark)
{
    // The size is given because the UTF-16 bytes, 61 00 0A 00 62 00, contain NULs that would end a
    // bare literal. The mark is that of another encoding and three bytes long: if it were kept,
    // every following pair would be cut in the wrong place.
    writeBytes(path(), QByteArray("\xEF\xBB\xBF") + QByteArray("a\0\n\0b\0", 6));
    TextFileReader reader;
    ASSERT_TRUE(reader.open(path(), TextEncoding::Utf16LE));
    EXPECT_EQ(readAllLines(reader), (QStringList{"a", "b"}));
}

TEST_F(TextFileTest, TruncatedUnicodeEndsInAReplacementNotSilence)
{
    // The literal is in two pieces because a and b are hex digits and would otherwise be taken
    // into the escape before them. E2 82 are the first two of the three bytes of the euro sign.
    writeBytes(path(), QByteArray("\xEF\xBB\xBF"
                                  "ab\xE2\x82"));
    TextFileReader reader;
    ASSERT_TRUE(reader.open(path()));
    const QStringList lines = readAllLines(reader);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("ab")));
    // Only the start and the end are checked, which leaves open how many replacement characters
    // stand for the two bytes.
    EXPECT_TRUE(lines[0].endsWith(QChar(0xFFFD)));
}

TEST_F(TextFileTest, EmptyAndMissingFiles)
{
    writeBytes(path(), {});
    TextFileReader reader;
    ASSERT_TRUE(reader.open(path()));
    // The line starts out filled to show that a failed readLine empties it and leaves no earlier
    // text behind.
    QString line = "x";
    EXPECT_FALSE(reader.readLine(line));
    EXPECT_TRUE(line.isEmpty());

    EXPECT_FALSE(reader.open(path("missing.txt")));
    EXPECT_FALSE(reader.errorString().isEmpty());
    QString error;
    EXPECT_FALSE(ReadTextFile(path("missing.txt"), CodePage(), &error).has_value());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(TextFileTest, FailedWriteLeavesTheOldFileAndNoDebris)
{
    const QString target = path("keep.txt");
    writeBytes(target, "old contents");
    WriteResult result;
    {
        // The inner block confines the limit to the write, so the checks below run after it has
        // been lifted.
        const rw::testing::FileSizeLimit nothingWritten(0);
        result = WriteTextFile(target, "new", TextEncoding::Utf8);
    }
    EXPECT_EQ(result.status, WriteResult::Failed);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(readBytes(target), "old contents");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"keep.txt"});
}

TEST_F(TextFileTest, WriteIntoMissingFolderFails)
{
    // The writer does not create folders on the way to its target.
    const WriteResult result = WriteTextFile(path("no/such/folder/x.txt"), "x", TextEncoding::Ansi);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.message.isEmpty());
}

} // namespace

namespace {

// Copies the code units in the machine's own byte order, so the result is UTF-16LE only on a
// little-endian machine. No mark is added; callers put FF FE in front themselves.
QByteArray utf16le(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

} // namespace

TEST(TextFileLines, WholeFilesInEveryEncoding)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lines.txt");
    const struct {
        const char* name;
        QByteArray bytes;
        FileEncodingCode code;
    } files[] = {
        {"UTF-8", QByteArray("\xEF\xBB\xBF") + "first\r\n\r\nl\xC3\xA4st", EncodingUtf8Bom},
        {"UTF-16LE", QByteArray("\xFF\xFE") + utf16le(QStringLiteral("first\r\n\r\nl\u00E4st")),
         EncodingUtf16LEBom},
        {"ANSI", QByteArray("first\r\n\r\nl\xE4st"), EncodingAnsiCrLf},
        {"ANSI, lone ends", QByteArray("first\n\rl\xE4st\n"), EncodingAnsiLoneEnd},
        // No mark, as Linux editors write UTF-8: valid UTF-8 is read as UTF-8.
        {"UTF-8 without a mark", QByteArray("first\n\nl\xC3\xA4st\n"), EncodingAnsiLoneEnd},
    };
    for (const auto& file : files) {
        writeBytes(path, file.bytes);
        const TextFileLines kept = ReadTextFileLines(path, false);
        ASSERT_TRUE(kept.read) << file.name;
        // The code does not always tell how the bytes were decoded: the row without a mark is read
        // as UTF-8 and still carries the ANSI code for lone ends. In the row with LF CR, the two
        // are separate breaks with an empty line between them.
        EXPECT_EQ(kept.encoding, file.code) << file.name;
        EXPECT_EQ(kept.lines, QStringList({"first", "", QStringLiteral("l\u00E4st")})) << file.name;
        // With true the empty lines are left out, so the three lines become two.
        EXPECT_EQ(ReadTextFileLines(path, true).lines,
                  QStringList({"first", QStringLiteral("l\u00E4st")}))
            << file.name;
    }
    // Only a mark, or nothing at all: no lines. A missing file cannot be read.
    writeBytes(path, "\xEF\xBB\xBF");
    EXPECT_TRUE(ReadTextFileLines(path, false).lines.isEmpty());
    EXPECT_FALSE(ReadTextFileLines(dir.filePath("missing.txt"), false).read);

    QStringList many;
    for (int i = 0; i < 450; ++i)
        many << QString::number(i);
    writeBytes(path, many.join("\r\n").toLatin1());
    EXPECT_EQ(ReadTextFileLines(path, true).lines, many);
}

TEST(TextFileLines, AppendingKeepsTheFilesEncodingAndItsLastLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("places.txt");
    // The letter É shows which encoding was chosen: C9 00 in UTF-16LE, C3 89 in UTF-8, C9 in ANSI.
    // A file of plain ASCII, such as "A", would be valid as UTF-8 too, but it counts as ANSI and
    // gets C9, as does an empty one. Each added line ends in CR LF, and an open last line is first
    // given its own.
    const struct {
        const char* name;
        QByteArray before;
        QByteArray after;
    } files[] = {
        {"UTF-16LE", QByteArray("\xFF\xFE") + utf16le("A\r\n"),
         QByteArray("\xFF\xFE") + utf16le(QStringLiteral("A\r\n!\r\n\u00C9 1\r\n!\r\nB\r\n"))},
        {"UTF-8",
         QByteArray("\xEF\xBB\xBF"
                    "A\r\n"),
         QByteArray("\xEF\xBB\xBF"
                    "A\r\n!\r\n\xC3\x89 1\r\n!\r\nB\r\n")},
        {"ANSI", QByteArray("A\r\n"), QByteArray("A\r\n!\r\n\xC9 1\r\n!\r\nB\r\n")},
        // A last line without its line end stays whole.
        {"UTF-16LE, open last line", QByteArray("\xFF\xFE") + utf16le("A"),
         QByteArray("\xFF\xFE") + utf16le(QStringLiteral("A\r\n!\r\n\u00C9 1\r\n!\r\nB\r\n"))},
        {"ANSI, open last line", QByteArray("A"), QByteArray("A\r\n!\r\n\xC9 1\r\n!\r\nB\r\n")},
        {"empty", QByteArray(), QByteArray("!\r\n\xC9 1\r\n!\r\nB\r\n")},
        // UTF-8 without a mark stays UTF-8; ANSI bytes that are no UTF-8 stay ANSI.
        {"UTF-8 without a mark", QByteArray("\xC3\x89 0\r\n"),
         QByteArray("\xC3\x89 0\r\n!\r\n\xC3\x89 1\r\n!\r\nB\r\n")},
        {"ANSI, a letter above 127", QByteArray("\xC9 0\r\n"),
         QByteArray("\xC9 0\r\n!\r\n\xC9 1\r\n!\r\nB\r\n")},
    };
    for (const auto& file : files) {
        writeBytes(path, file.before);
        ASSERT_TRUE(AppendTextFileLines(path, {"!", QStringLiteral("\u00C9 1"), "!", "B"}))
            << file.name;
        EXPECT_EQ(readBytes(path), file.after) << file.name;
    }
    // A file that does not exist is created, without a mark.
    const QString created = dir.filePath("new.txt");
    ASSERT_TRUE(AppendTextFileLines(created, {"X"}));
    EXPECT_EQ(readBytes(created), QByteArray("X\r\n"));
}

TEST(Utf8Validity, WellFormedOnly)
{
    // The three overlong rows all spell 2F, the slash, in more bytes than it needs. ED A0 80 would
    // be U+D800 and F4 90 80 80 would be U+110000, one past the limit. In the row cut short, the
    // lead byte is the eighth and last, so a check that takes eight bytes at a time must still
    // miss its continuation.
    const struct {
        QByteArray bytes;
        bool valid;
    } cases[] = {
        {"plain ASCII, longer than eight bytes", true},
        {"J\xC3\xBCrgen M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x98\x80", true},
        {"J\xFCrgen", false},        // Latin-1
        {"\xC0\xAF", false},         // overlong "/"
        {"\xE0\x80\xAF", false},     // overlong, three bytes
        {"\xF0\x80\x80\xAF", false}, // overlong, four bytes
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"abcdefg\xC3", false},      // cut short
        {"\xC3\xA9\xA9", false},     // a stray continuation byte
        {"", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidUtf8(c.bytes), c.valid) << c.bytes.toHex().constData();
}

// With a second encoding, each line is read in the encoding it is most likely written in and
// the lines read otherwise are told, across chunk edges and with every line end.
TEST_F(TextFileTest, SecondEncodingTakesEachLineInItsLikelyEncoding)
{
    const QByteArray latin1 = "1 NAME J\xFCrgen /M\xFCller/";
    const QByteArray utf8 = "1 NAME J\xC3\xBCrgen /M\xC3\xBCller/";
    const QString name = QString::fromUtf8("1 NAME Jürgen /Müller/");
    struct Case {
        TextEncoding encoding;
        QByteArray odd;     // the line written in the other encoding
        QByteArray fitting; // the same line in the file's encoding
    };
    const Case cases[] = {{TextEncoding::Utf8, latin1, utf8}, {TextEncoding::Ansi, utf8, latin1}};
    for (const Case& c : cases) {
        for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
            // Enough lines for several chunks, the odd ones now and then.
            QByteArray bytes;
            QStringList expected;
            std::vector<int> odd;
            for (int i = 0; i < 40000; ++i) {
                const bool isOdd = i % 9973 == 5;
                bytes += (isOdd ? c.odd : c.fitting) + end;
                // Both spellings must decode to the same name. Read in the wrong encoding, the
                // UTF-8 bytes C3 BC would come out as two characters, "Ã¼".
                expected << name;
                if (isOdd)
                    odd.push_back(i);
            }
            writeBytes(path(), bytes);
            TextFileReader reader;
            reader.setSecondEncoding(true);
            ASSERT_TRUE(reader.open(path(), c.encoding));
            QString line;
            std::vector<int> second;
            QStringList lines;
            for (int i = 0; reader.readLine(line); ++i) {
                lines << line;
                // The answer belongs to the line just returned, so it has to be asked before the
                // next readLine.
                if (reader.lineInSecondEncoding())
                    second.push_back(i);
            }
            EXPECT_EQ(lines, expected) << int(c.encoding);
            EXPECT_EQ(second, odd) << int(c.encoding) << " " << end.toHex().constData();
        }
    }
}
