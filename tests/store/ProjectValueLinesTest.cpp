// The value lines of the project files: count lines, line breaks, numbers and the three
// encodings, written into memory or a file and read back.
#include "store/ProjectValueLines.h"

#include "store/CodePageFit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <variant>

namespace rw {
namespace {

using Value = std::variant<QString, qint16, qint32, double>;

// The text as the file of encoding code can hold it: the ANSI code page's share of it in ANSI.
QString HeldIn(qint16 code, const QString& text)
{
    // The encoding is looked up from the code, not assumed from its name: a code that maps to
    // anything but ANSI returns the text untouched, and the rest goes through the filter below.
    if (ProjectTextEncoding(code) != TextEncoding::Ansi)
        return text;
    // Built once, at the first ANSI call, from the code page in force at that moment; later calls
    // reuse it, so a code page switched during the run would not be noticed here.
    static CodePageFit ansi{CodePage()};
    QString held;
    // Asks about one UTF-16 unit at a time, so an emoji is judged as two separate surrogate halves
    // and not as one character.
    for (const QChar& c : text)
        if (ansi.holds(QStringView(&c, 1)))
            held += c;
    return held;
}

// Writes the values through one writer into memory and returns the finished bytes. The default
// code gives ANSI with CR LF line ends; the tables below compare these bytes literally.
QByteArray writeAnsi(const std::vector<Value>& values, qint16 code = EncodingAnsiCrLf)
{
    ProjectLineWriter writer(code);
    writer.openInMemory();
    // The visit picks the write overload of the type held, so qint16, qint32, double and text each
    // take their own path through the writer.
    for (const Value& v : values)
        std::visit([&](const auto& x) { writer.write(x); }, v);
    EXPECT_TRUE(writer.finish());
    return writer.bytes();
}

// A run of empty values becomes one line, its length followed by \x05, and a line break inside a
// text becomes \x02 so that the value stays on one line. Because those two characters carry
// meaning in the file, the cases also cover texts that contain them as plain data.
TEST(ProjectValueLines, WritesCountLinesNumbersAndBreaks)
{
    struct Case {
        const char* what;
        std::vector<Value> values;
        QByteArray bytes;
    };
    // Literals are split after \x02 where b or c follows, because a hex escape takes in all hex
    // digits after it: "\x02b" in one piece would be the single character 2B.
    const Case cases[] = {
        {"three empties then x",
         {QString(), QString(), QString(), QStringLiteral("x")},
         "3\x05\r\nx\r\n"},
        {"one empty between values",
         {QStringLiteral("a"), QString(), QStringLiteral("b")},
         "a\r\n1\x05\r\nb\r\n"},
        {"empties at the end need the final flush",
         {QStringLiteral("a"), QString(), QString()},
         "a\r\n2\x05\r\n"},
        {"zero is a value",
         {qint32(0), qint16(-1), QString(), qint32(-123456)},
         "0\r\n-1\r\n1\x05\r\n-123456\r\n"},
        {"whole doubles as plain digits", {double(4711), double(0)}, "4711\r\n0\r\n"},
        {"CR LF inside a text",
         {QStringLiteral("a\r\nb")},
         "a\x02"
         "b\r\n"},
        {"lone breaks become the mark",
         {QStringLiteral("a\nb\rc")},
         "a\x02"
         "b\x02"
         "c\r\n"},
        {"a literal Chr(2) is left out",
         {QStringLiteral("a\x02"
                         "b")},
         "ab\r\n"},
        {"a final Chr(5) is left out", {QStringLiteral("7\x05\x05")}, "7\r\n"},
        {"only marks counts as empty",
         {QStringLiteral("\x05"), QStringLiteral("z")},
         "1\x05\r\nz\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(writeAnsi(c.values), c.bytes) << c.what;
}

TEST(ProjectValueLines, ReadsBackWhatWasWritten)
{
    const QByteArray bytes =
        writeAnsi({QStringLiteral("first"), QString(), QString(), qint32(42),
                   QStringLiteral("a\r\nb"), qint16(-1), double(99), QString()});
    ProjectLineReader reader;
    reader.openBytes(bytes, EncodingAnsiCrLf);
    QString s;
    // Starts at a value other than the expected 42, so a read that stored nothing would show.
    qint32 n = 7;
    qint16 flag = 0;
    double d = 0;
    reader.read(s);
    EXPECT_EQ(s, "first");
    reader.read(s);
    EXPECT_TRUE(s.isEmpty());
    // The run had two empties and one has been handed out, so one is still owed. The next read
    // takes that one without moving to a new line.
    EXPECT_EQ(reader.emptyRunCount(), 1);
    reader.read(s);
    EXPECT_TRUE(s.isEmpty());
    reader.read(n);
    EXPECT_EQ(n, 42);
    reader.read(s);
    EXPECT_EQ(s, "a\r\nb");
    reader.read(flag);
    EXPECT_EQ(flag, -1);
    reader.read(d);
    EXPECT_EQ(d, 99.0);
    reader.read(s);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_FALSE(reader.failed());
    // Having read the last value does not yet count as being past the end; it takes a further read
    // to set that state.
    EXPECT_FALSE(reader.pastEnd());
    // One more value than the file holds: an empty text, and the read counts as failed.
    reader.read(s);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_TRUE(reader.failed());
    EXPECT_TRUE(reader.pastEnd());
}

// A failed conversion sets failed() and leaves the caller's variable as it was. Each line is read
// once as qint16 and once as qint32, since the range decides whether it converts.
TEST(ProjectValueLines, NumbersThatDoNotConvertFailAndKeepTheTarget)
{
    struct Case {
        QByteArray line;
        bool ok16;
        bool ok32;
    };
    // The limits are tried from both sides: -32768 fits qint16, 32768 is one too many for it but
    // fits qint32, and 2147483648 is one too many for qint32. An empty line, a run of empties and
    // a text with a break mark are no numbers, while blanks around the digits are accepted.
    const Case cases[] = {
        {"12\r\n", true, true},
        {"-32768\r\n", true, true},
        {"32768\r\n", false, true},
        {"2147483648\r\n", false, false},
        {"abc\r\n", false, false},
        {"\r\n", false, false},
        {"1\x05\r\n", false, false},
        {"a\x02"
         "b\r\n",
         false, false},
        {" 7 \r\n", true, true},
    };
    for (const Case& c : cases) {
        ProjectLineReader reader;
        reader.openBytes(c.line, EncodingAnsiCrLf);
        // The 5 is a sentinel: a failed read that stored 0 or a truncated number would be caught
        // below.
        qint16 small = 5;
        reader.read(small);
        EXPECT_EQ(!reader.failed(), c.ok16) << c.line.constData();
        if (!c.ok16) {
            EXPECT_EQ(small, 5);
        }
        reader.openBytes(c.line, EncodingAnsiCrLf);
        qint32 big = 5;
        reader.read(big);
        EXPECT_EQ(!reader.failed(), c.ok32) << c.line.constData();
    }
}

// A 77 follows each awkward text as a guard. If a text took up more or fewer lines than its one
// value, the next read would meet the wrong line and the number would not be 77. The texts
// themselves are not compared, because the writer may change them.
TEST(ProjectValueLines, DirtyTextsNeverShiftTheValuesAfterThem)
{
    const QString dirty[] = {QStringLiteral("x\x05"), QStringLiteral("\n"), QStringLiteral("a\rb"),
                             QStringLiteral("\x02\x05")};
    for (qint16 code :
         {qint16(EncodingAnsiCrLf), qint16(EncodingUtf8Bom), qint16(EncodingUtf16LEBom)}) {
        ProjectLineWriter writer(code);
        writer.openInMemory();
        for (const QString& d : dirty) {
            writer.write(d);
            writer.write(qint32(77));
        }
        ASSERT_TRUE(writer.finish());
        ProjectLineReader reader;
        reader.openBytes(writer.bytes(), code);
        for (const QString& d : dirty) {
            QString text;
            qint32 n = 0;
            reader.read(text);
            reader.read(n);
            // The text is shown as hex because its control characters would be invisible in the
            // message.
            EXPECT_EQ(n, 77) << qPrintable(d.toUtf8().toHex()) << " code " << code;
        }
        EXPECT_FALSE(reader.failed());
    }
}

// Values written in shares and joined give the bytes of one writer, wherever the cuts fall: in
// a run of empty values, at either end of one, around a share that holds only empty values, in
// memory and into a file (a large share goes to the file without the join's buffer).
TEST(ProjectValueLines, SharesJoinIntoTheBytesOfOneWriter)
{
    // A fixed seed gives the same values on every run, so a failing cut can be repeated.
    std::mt19937 rng(58);
    // The empty text is listed twice and a lone \x05 also counts as empty, so three of the seven
    // entries feed runs of empties, the part that is hard to join.
    const QString texts[] = {QString(),
                             QString(),
                             QStringLiteral("Anna"),
                             QStringLiteral("Ølstykke 日本"),
                             QStringLiteral("a\r\nb"),
                             QStringLiteral("\x05"),
                             QStringLiteral("\x02x")};
    std::vector<Value> values;
    for (int i = 0; i < 120; ++i) {
        // The difference is formed in 64 bits and then cut to 32, which yields negative as well as
        // positive numbers.
        if (rng() % 5 == 0)
            values.emplace_back(qint32(qint64(rng()) - qint64(rng())));
        else
            values.emplace_back(texts[rng() % std::size(texts)]);
    }
    // The run fills indexes 120 to 128, so all the share sizes cut it; with shares of 64, the cut
    // falls just before index 128.
    for (int i = 0; i < 9; ++i) // a run longer than any share below
        values.emplace_back(QString());
    values.emplace_back(QStringLiteral("end"));
    values.emplace_back(QString());
    // Writes the values from first up to but not including last. Texts pass through HeldIn first,
    // since a character the code page lacks would make finish() report failure in ANSI.
    const auto writeAll = [](ProjectLineWriter& writer, const std::vector<Value>& from,
                             size_t first, size_t last) {
        for (size_t i = first; i < last; ++i)
            std::visit(
                [&](const auto& x) {
                    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(x)>, QString>)
                        writer.write(HeldIn(writer.encodingCode(), x));
                    else
                        writer.write(x);
                },
                from[i]);
    };
    QTemporaryDir dir;
    for (qint16 code :
         {qint16(EncodingAnsiCrLf), qint16(EncodingUtf8Bom), qint16(EncodingUtf16LEBom)}) {
        ProjectLineWriter one(code);
        one.openInMemory();
        writeAll(one, values, 0, values.size());
        ASSERT_TRUE(one.finish());
        for (size_t size : {1, 2, 3, 7, 64}) {
            ProjectLineWriter joined(code), share(code);
            joined.openInMemory();
            for (size_t first = 0; first < values.size(); first += size) {
                // The same share writer is opened anew for each portion, so nothing of the portion
                // before may remain in it.
                share.openShare();
                writeAll(share, values, first, std::min(values.size(), first + size));
                joined.appendShare(share);
            }
            ASSERT_TRUE(joined.finish());
            // Byte equality also proves that the byte order mark stands once at the start and is
            // not repeated by each share.
            EXPECT_EQ(joined.bytes(), one.bytes()) << "code " << code << ", shares of " << size;
        }
        // Into a file: a share larger than a quarter of the write buffer goes to the file as it
        // is, between values joined through the buffer.
        std::vector<Value> large(values.begin(), values.begin() + 10);
        // 400,000 units take as many bytes in ANSI and UTF-8, and twice that in UTF-16.
        large.emplace_back(QString(400'000, u'w'));
        large.insert(large.end(), values.begin(), values.end());
        ProjectLineWriter oneLarge(code);
        oneLarge.openInMemory();
        writeAll(oneLarge, large, 0, large.size());
        ASSERT_TRUE(oneLarge.finish());
        // All three encodings use this path in turn, so open() must replace what the round before
        // left there.
        const QString path = dir.filePath(QStringLiteral("joined.rtwv"));
        ProjectLineWriter toFile(code), share(code);
        ASSERT_TRUE(toFile.open(path));
        // The long text is a share of its own between two ordinary ones. What the first share left
        // in the buffer must reach the file before it, or the values would change order.
        for (auto [first, last] :
             {std::pair<size_t, size_t>{0, 10}, {10, 11}, {11, large.size()}}) {
            share.openShare();
            writeAll(share, large, first, last);
            toFile.appendShare(share);
        }
        // Finishing comes before the file is read back, since values may still sit in the write
        // buffer.
        ASSERT_TRUE(toFile.finish());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), oneLarge.bytes()) << "code " << code;
    }
}

TEST(ProjectValueLines, StorableTextKeepsTheMarksOut)
{
    EXPECT_EQ(StorableText(u"a\x02"
                           "b\x05"),
              "ab");
    // A break that is already CR LF stays one break; treating its two characters separately would
    // double it.
    EXPECT_EQ(StorableText(u"one\ntwo\rthree\r\nfour"), "one\r\ntwo\r\nthree\r\nfour");
    EXPECT_EQ(StorableText(u"plain"), "plain");
}

TEST(ProjectValueLines, EncodingsGiveTheirBytesAndMarks)
{
    const QString text = QStringLiteral("é€") + QChar(0xD83D) + QChar(0xDE00); // é € 😀
    struct Case {
        qint16 code;
        QByteArray bytes;
    };
    // The UTF-16 row passes its length because the bytes contain zeros, at which a plain literal
    // would end: 2 for the mark, 8 for four units and 4 for the line end make 14.
    const Case cases[] = {
        // ANSI has no byte for the emoji: the page's "?" stands in, and the writer fails.
        {EncodingAnsiCrLf, "\xE9\x80?\r\n"},
        {EncodingAnsiLoneEnd, "\xE9\x80?\r\n"},
        {EncodingUtf16BEBom, "\xE9\x80?\r\n"}, // written back as ANSI
        {EncodingUtf8Bom, "\xEF\xBB\xBF\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n"},
        {EncodingUtf16LEBom,
         QByteArray("\xFF\xFE\xE9\x00\xAC\x20\x3D\xD8\x00\xDE\r\x00\n\x00", 14)},
    };
    for (const Case& c : cases) {
        ProjectLineWriter writer(c.code);
        writer.openInMemory();
        writer.write(text);
        const bool ansi = ProjectTextEncoding(c.code) == TextEncoding::Ansi;
        EXPECT_EQ(writer.finish(), !ansi) << c.code;
        // The surrogate pair counts as one lost character, in step with the single "?" in the
        // bytes.
        EXPECT_EQ(writer.lostCharacters(), ansi ? 1 : 0) << c.code;
        EXPECT_EQ(writer.bytes(), c.bytes) << c.code;
        // An ANSI round trip is left out because the emoji is already a "?" there and cannot come
        // back.
        if (c.code == EncodingUtf8Bom || c.code == EncodingUtf16LEBom) {
            ProjectLineReader reader;
            reader.openBytes(writer.bytes(), c.code);
            QString back;
            reader.read(back);
            EXPECT_EQ(back, text);
        }
    }
}

// Lines ending in LF and in CR LF may be mixed in one file, and the end of the data closes the
// last line without counting as a failure.
TEST(ProjectValueLines, ReaderTakesLoneLineFeedsAndALastLineWithoutEnd)
{
    ProjectLineReader reader;
    reader.openBytes("a\nb\r\nc", EncodingAnsiLoneEnd);
    QString a, b, c;
    reader.read(a);
    reader.read(b);
    reader.read(c);
    EXPECT_EQ(a, "a");
    EXPECT_EQ(b, "b");
    EXPECT_EQ(c, "c");
    EXPECT_FALSE(reader.failed());
}

// Values of every length through a real file, several read buffers long: lines that straddle
// a buffer's end, ASCII runs longer than the decoding room before a character that is not ASCII,
// and UTF-16 units whose bytes hold 0A without being a line feed.
TEST(ProjectValueLines, LongFilesReadBackAcrossBufferEnds)
{
    // In UTF-16LE, U+0A0A is stored as 0A 0A and U+010A as 0A 01, so a search for the byte 0A
    // alone would split a line there. Breaks occur only as CR LF, the form the reader returns, so
    // texts can be compared without adjusting them first.
    const char16_t* const pieces[] = {u"Lindqvist ", u"é",       u"日本", u"\r\n", u"\u0A0A",
                                      u"\u010A",     u"\u0A00x", u"😀",    u"\t"};
    std::mt19937 rng(99);
    std::vector<Value> values;
    qsizetype units = 0;
    // Only text units count towards the limit; numbers and empties come on top.
    while (units < 1'600'000) {
        switch (rng() % 4) {
        case 0:
            values.emplace_back(qint32(qint64(rng()) - qint64(rng() / 2)));
            break;
        case 1:
            values.emplace_back(QString());
            break;
        default: {
            // Up to 2999 plain letters come first, then up to five pieces, so the first character
            // outside ASCII follows a long ASCII run at a varying distance from the buffer's end.
            QString text(int(rng() % 3000), u'a');
            for (int i = int(rng() % 6); i > 0; --i)
                text += QStringView(pieces[rng() % std::size(pieces)]);
            units += text.size();
            values.emplace_back(text);
        }
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.rtwv"));
    for (qint16 code :
         {qint16(EncodingAnsiCrLf), qint16(EncodingUtf8Bom), qint16(EncodingUtf16LEBom)}) {
        ProjectLineWriter writer(code);
        ASSERT_TRUE(writer.open(path));
        for (const Value& v : values) {
            if (const auto* text = std::get_if<QString>(&v))
                writer.write(HeldIn(code, *text));
            else
                std::visit([&](const auto& x) { writer.write(x); }, v);
        }
        ASSERT_TRUE(writer.finish());
        ProjectLineReader reader;
        ASSERT_TRUE(reader.open(path, code));
        for (size_t i = 0; i < values.size(); ++i) {
            if (const auto* number = std::get_if<qint32>(&values[i])) {
                qint32 back = 0;
                reader.read(back);
                ASSERT_EQ(back, *number) << "value " << i << " code " << code;
                continue;
            }
            const QString expected = HeldIn(code, std::get<QString>(values[i]));
            QString back;
            reader.read(back);
            // Stops at the first difference, because one shifted line would make nearly all later
            // values differ too.
            ASSERT_EQ(back, expected) << "value " << i << " code " << code;
        }
        EXPECT_FALSE(reader.failed());
    }
}

} // namespace
} // namespace rw
