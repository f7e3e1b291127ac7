// Reading a GEDCOM file into lines and saving it again: every outside file comes back byte for
// byte, an edit changes only its own line's bytes, and what cannot be read or written is refused
// in words with the old file and the old document kept.
#include "TextEditSupport.h"

#include "support/FaultInjection.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "support/TestdataFiles.h"
#include "textedit/GedFileSaver.h"

#include <gtest/gtest.h>

namespace rw::textedit::test {
namespace {

// Replaces a line the way an edit does: a new line before it, the old one deleted.
LineNo ReplaceLine(GedDocument& doc, LineNo row, const QString& text)
{
    // The text is stored as a new row first; the old row's number goes along as the second
    // argument and stays valid for the two steps that follow.
    const LineNo made = doc.appendLine(text, row);
    // Linking before the old row gives the new text the old line's place in list order. Without
    // this step the new row would exist in the document but not in the list.
    doc.linkBefore(made, row);
    // The old record is marked, not taken out here, so its offsets into the file can still be
    // looked up by row.
    doc.line(row).Deleted = true;
    return made;
}

// The row of the n-th line in list order, from 1.
LineNo NthLine(const GedDocument& doc, int n)
{
    LineNo row = doc.first();
    // The count is lowered before the test, so n = 1 takes no step and n = 3 takes two. A list
    // shorter than n ends the loop with row 0, which stands for "no line".
    while (--n > 0 && row)
        row = doc.next(row);
    return row;
}

TEST(ReadSave, EveryOutsideFileOpensAndSavesByteForByte)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = rw::test::TestdataGedcomFiles();
    // Without this guard a short or empty file list would let the loop below pass having checked
    // next to nothing.
    ASSERT_GT(files.size(), 20);
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        GedDocument doc;
        const GedReadResult read = GedFileReader::Read(path, doc);
        ASSERT_TRUE(read) << read.message.join(u'\n').toStdString();
        // The bytes are compared, not the lines, so a lost mark, a changed line end or a wrongly
        // encoded letter shows up even where the text would look the same.
        EXPECT_EQ(SavedBytes(doc, doc.encoding(), nullptr), TempGed::contents(path));
    }
}

// Everything a reading leaves in the document, as text, so that two readings compare whole.
std::string Described(const GedReadResult& read, const GedDocument& doc)
{
    // The outcome is written first, so that two readings that end differently can be told apart
    // even when neither left a document to describe.
    QString out = QStringLiteral("status %1 line %2 %3\n")
                      .arg(int(read.status))
                      .arg(read.refusedLine)
                      .arg(read.message.join(u'|'));
    // A reading that did not succeed is described by its status, line and message alone.
    if (!read)
        return out.toStdString();
    // The line end is written as hex digits because CR and LF would be invisible, or break the
    // output, in a failure message.
    out += QStringLiteral("lines %1 of %2, end %3, encoding %4, text %5\n")
               .arg(doc.fileLineCount())
               .arg(doc.lineCount())
               .arg(QString::fromLatin1(doc.fileLineEnd().toHex()))
               .arg(int(doc.encoding()))
               .arg(doc.fileText().toString());
    // The loop begins at row 0, the "no line" row, and goes up to the line count itself, so the
    // last row is included and a stray write to row 0 is noticed too.
    for (LineNo row = 0; row <= doc.lineCount(); ++row) {
        const GedLineRec& r = doc.line(row);
        // Offsets and lengths are enough here: the whole file text was written above, so equal
        // offsets into equal texts mean equal lines. PrevLine and NextLine make the list order
        // part of the comparison.
        out += QStringLiteral("%1: %2+%3 raw %4 end %5 level %6 tag %7+%8 links %9/%10 %11\n")
                   .arg(row)
                   .arg(r.textStart)
                   .arg(r.textLength)
                   .arg(r.rawStart)
                   .arg(r.endBytes)
                   .arg(r.level)
                   .arg(r.tagStart)
                   .arg(r.tagLength)
                   .arg(r.PrevLine)
                   .arg(r.NextLine)
                   .arg(r.canonical);
    }
    return out.toStdString();
}

// A large Unicode file is read in pieces side by side: each piece must give exactly the lines,
// texts, faults and line ends that one thread reading the whole file gives, whatever the line
// ends around the pieces' edges, and the reading on one thread takes over where a piece cannot
// be decoded as promised.
TEST(ReadSave, ReadingInPiecesGivesWhatOneThreadReads)
{
    // The sample mixes letters of one, two and four bytes, blanks before the level, doubled blanks
    // and blanks at the end. A small piece can reach its size in the middle of such a letter,
    // where cutting would spoil it.
    const QByteArray utf8 =
        Lines({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Jos\xC3\xA9 /Mu\xC3\xB1oz/",
               "2 NOTE \xF0\x9D\x84\x9E clef", "  1 SEX M", "1 NOTE a  b ", "0 @N1@ NOTE  spaced ",
               "1 CONT \xC4\xB1 and \xC5\xBF", "0 TRLR"});
    QByteArray mixedEnds = "\xEF\xBB\xBF";
    const char* ends[] = {"\r\n", "\n", "\r", "\n\r", "\n\n", "\r\r"};
    // With i % 6 the sixty lines go through the six ends in turn, so each end is used ten times.
    for (int i = 0; i < 60; ++i)
        mixedEnds += QByteArray("1 NOTE line ") + QByteArray::number(i) + ends[i % 6];
    mixedEnds = "0 HEAD\n1 CHAR UTF-8\n" + mixedEnds + "0 TRLR";
    // Writes the text as UTF-16 by hand: the mark, then the two bytes of each unit in the order
    // asked for. The letter U+00E9 becomes 00 E9 big-endian and E9 00 little-endian; the clef,
    // beyond 16 bits, is two units in the QString and so gives four bytes.
    const auto wide = [](const QByteArray& text, bool bigEndian) {
        const QString decoded = QString::fromUtf8(text);
        QByteArray out = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
        for (const QChar c : decoded) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            // The length 1 is given because the high byte is 0 for plain letters, and a QByteArray
            // made from a C string would end there.
            out += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1}
                             : QByteArray{&lo, 1} + QByteArray{&hi, 1};
        }
        return out;
    };
    QByteArray jumpAtEdge = Lines({"0 HEAD", "1 CHAR UTF-8"});
    for (int i = 0; i < 40; ++i)
        jumpAtEdge += "1 NOTE filler line\r\n";
    // The step from level 1 to level 3 is the fault. It stands far behind the first pieces, so the
    // line number reported must count the lines of the pieces before it.
    const QByteArray jumpLate = jumpAtEdge + "3 NOTE too deep\r\n0 TRLR\r\n";
    QByteArray invalid = utf8;
    // The bytes FF and FE occur nowhere in valid UTF-8, so the piece that holds them cannot be
    // decoded in the normal way.
    invalid.insert(invalid.indexOf("clef"), "\xFF\xFE");

    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8 with every kind of letter", "\xEF\xBB\xBF" + utf8},
        {"every line end", mixedEnds},
        {"UTF-16 little-endian", wide(mixedEnds.mid(0), false)},
        {"UTF-16 big-endian", wide(utf8, true)},
        {"no line end at the end", utf8 + "1 NOTE last"},
        {"a level jump", jumpLate},
        {"invalid UTF-8", invalid},
    };
    TempGed temp;
    // The smallest pieces, 8 bytes, are shorter than most sample lines, so a piece may hold no
    // line end at all; at 500 bytes many lines share one piece.
    for (const auto& c : cases)
        for (const qsizetype piece : {8, 37, 64, 500}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const QString path = temp.write(c.bytes);
            GedDocument whole, pieces;
            // The last member of the control is the piece size. The reading with 0 serves as the
            // reference for the same file read in pieces.
            const GedReadResult one = GedFileReader::Read(path, whole, {nullptr, {}, 0});
            const GedReadResult many = GedFileReader::Read(path, pieces, {nullptr, {}, piece});
            EXPECT_EQ(Described(many, pieces), Described(one, whole));
        }
    // The comparison above would also pass if both readings were wrong in the same way, so here
    // the outcome itself is fixed. The document is a temporary that lives until the call has
    // returned, as nothing in it is looked at.
    const GedReadResult jump = GedFileReader::Read(
        temp.write(jumpLate), *std::make_unique<GedDocument>(), {nullptr, {}, 16});
    EXPECT_EQ(jump.status, GedReadResult::Refused);
    EXPECT_EQ(jump.refusedLine, 43);

    // Every outside file in Unicode, in small pieces.
    for (const QString& path : rw::test::TestdataGedcomFiles()) {
        GedDocument whole, pieces;
        const GedReadResult one = GedFileReader::Read(path, whole, {nullptr, {}, 0});
        // The charset is known only after a reading, so the file is read once before it can be
        // passed over. The one-byte charsets are no part of this comparison.
        if (whole.charset() == LineCharset::Ansi || whole.charset() == LineCharset::Ansel)
            continue;
        SCOPED_TRACE(path.toStdString());
        const GedReadResult many = GedFileReader::Read(path, pieces, {nullptr, {}, 4096});
        EXPECT_EQ(Described(many, pieces), Described(one, whole));
    }
}

TEST(ReadSave, AnEditChangesOnlyItsLineInEveryEncodingAndLineEnd)
{
    RW_NEEDS_TESTDATA();
    // One file of each encoding and line end; the third line (a level-1 line after the CHAR
    // line) is the one edited.
    const char* const names[] = {"eichmann/LTERCR.GED",      "eichmann/LTERLF.GED",
                                 "eichmann/LTERLFCR.GED",    "eichmann/LTERCRLF.GED",
                                 "eichmann/UHLBOMCL.GED",    "eichmann/ULHBOMCL.GED",
                                 "eichmann/ULHCL.GED",       "programs/kennedy.ged",
                                 "programs/cp1252-crlf.ged", "eichmann/ANSEL.GED"};
    TempGed temp;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString path = rw::test::TestdataPath("/") + QString::fromLatin1(name);
        GedDocument doc;
        ASSERT_TRUE(GedFileReader::Read(path, doc));
        const QByteArray before = TempGed::contents(path);
        const LineNo third = NthLine(doc, 3);
        // The new text is a level-1 line, so the line it replaces must be one too; otherwise the
        // levels around it could stop fitting and the edited file might not open again.
        ASSERT_EQ(doc.level(third), 1);
        // A copy, not a reference: the offsets and the length of the line end are needed after the
        // edit has changed the document.
        const GedLineRec old = doc.line(third);
        const qint32 oldLength = doc.rawLength(third);
        ReplaceLine(doc, third, QStringLiteral("1 NOTE \u00e9dited"));
        const QByteArray after = SavedBytes(doc, doc.encoding(), nullptr);

        // The expected line is the new text in the file's charset plus the old line's own end, cut
        // from the original bytes. With a raw length of 20 and an end of 2 bytes, the end is taken
        // from offset 18 of the line. The counts are in bytes, so CR LF in UTF-16 is 4.
        const QByteArray newLine =
            EncodeLine(u"1 NOTE \u00e9dited", doc.charset()) +
            before.sliced(old.rawStart + oldLength - old.endBytes, old.endBytes);
        QByteArray expected = before;
        // Starting from the original bytes and exchanging one stretch states the rule strictly:
        // whatever lies before and after the line must come out unchanged.
        expected.replace(old.rawStart, oldLength, newLine);
        EXPECT_EQ(after, expected);

        // The editor and the suite's reader both take the edited file.
        const QString saved = temp.write(after, QString::fromLatin1(name).section(u'/', 1));
        GedDocument again;
        ASSERT_TRUE(GedFileReader::Read(saved, again));
        // Reading the letter back shows that it was written in the charset the reader finds for
        // the saved file, not just in some charset.
        EXPECT_EQ(again.constructRec(NthLine(again, 3)), QStringLiteral("1 NOTE \u00e9dited"));
        QString refusal;
        EXPECT_TRUE(SuiteReaderAccepts(saved, &refusal)) << refusal.toStdString();
    }
}

// Code and charset are checked apart because neither follows from the other: EncodingAnsiCrLf goes
// with the charset Ansi in one case and with Ansel in another.
struct EncodingCase {
    const char* what;
    QByteArray bytes;
    FileEncodingCode code;
    LineCharset charset;
    const char* secondLine; // as shown
};

TEST(ReadSave, EncodingComesFromTheMarkTheNulPatternOrTheCharLine)
{
    // Puts a zero byte after each letter, so "1" becomes 31 00. This is right for ASCII text only,
    // which is all the cases below pass in.
    auto utf16le = [](const char* text) {
        QByteArray out;
        for (const char* p = text; *p; ++p)
            out += QByteArray(1, *p) + QByteArray(1, '\0');
        return out;
    };
    // The cases without a mark show the order of evidence: zero bytes between the letters mean
    // UTF-16, a CHAR line within the header names the charset, and failing both the text is ANSI.
    // A lone LF and a lone CR share one code.
    const EncodingCase cases[] = {
        {"ANSI, CR LF", Lines({"0 HEAD", "1 NOTE \xe9t\xe9", "0 TRLR"}), EncodingAnsiCrLf,
         LineCharset::Ansi, "1 NOTE \u00e9t\u00e9"},
        {"ANSI, LF: the same code page, not ASCII",
         Lines({"0 HEAD", "1 NOTE \xe9t\xe9", "0 TRLR"}, "\n"), EncodingAnsiLoneEnd,
         LineCharset::Ansi, "1 NOTE \u00e9t\u00e9"},
        {"ANSI, CR", Lines({"0 HEAD", "1 NOTE \xe9", "0 TRLR"}, "\r"), EncodingAnsiLoneEnd,
         LineCharset::Ansi, "1 NOTE \u00e9"},
        {"CHAR UTF-8 without a mark", Lines({"0 HEAD", "1 CHAR UTF-8", "0 TRLR"}), EncodingUtf8Bom,
         LineCharset::Utf8, "1 CHAR UTF-8"},
        {"CHAR ANSEL", Lines({"0 HEAD", "1 CHAR ANSEL", "0 TRLR"}), EncodingAnsiCrLf,
         LineCharset::Ansel, "1 CHAR ANSEL"},
        {"a CHAR line after the header is not seen",
         Lines({"0 HEAD", "0 @I1@ INDI", "1 CHAR UTF-8", "0 TRLR"}), EncodingAnsiCrLf,
         LineCharset::Ansi, "0 @I1@ INDI"},
        {"UTF-8 mark", "\xEF\xBB\xBF" + Lines({"0 HEAD", "1 NOTE \xc3\xa9", "0 TRLR"}),
         EncodingUtf8Bom, LineCharset::Utf8, "1 NOTE \u00e9"},
        {"UTF-16LE without a mark", utf16le("0 HEAD\r\n1 NOTE x\r\n0 TRLR\r\n"), EncodingUtf16LEBom,
         LineCharset::Utf16LE, "1 NOTE x"},
        {"UTF-16LE mark", "\xFF\xFE" + utf16le("0 HEAD\r\n1 NOTE y\r\n"), EncodingUtf16LEBom,
         LineCharset::Utf16LE, "1 NOTE y"},
    };
    TempGed temp;
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.what);
        GedDocument doc;
        ASSERT_TRUE(GedFileReader::Read(temp.write(c.bytes), doc));
        EXPECT_EQ(doc.encoding(), c.code);
        // Compared as numbers so that a failure prints the values plainly.
        EXPECT_EQ(int(doc.charset()), int(c.charset));
        EXPECT_EQ(doc.constructRec(NthLine(doc, 2)), QString::fromUtf8(c.secondLine));
        // Files without a mark get the codes EncodingUtf8Bom and EncodingUtf16LEBom as well, yet
        // saving in the document's own encoding must not add a mark they did not have. The code
        // alone therefore cannot decide whether one is written.
        EXPECT_EQ(SavedBytes(doc, doc.encoding(), nullptr), c.bytes);
    }
}

TEST(ReadSave, LinesSplitAtTheFirstTwoBlanksAndKeepTheirValue)
{
    TempGed temp;
    GedDocument doc;
    // Blanks before the level are dropped and the tag is shown in capitals, while the value keeps
    // its case: "0 @i1@   indi  " is shown as "0 @I1@ indi". The NAME value keeps its extra blank
    // in front and the one at its end; the value on the level-0 line loses both.
    ASSERT_TRUE(GedFileReader::Read(
        temp.write(Lines({"0 HEAD", "   1 NAME  Anna /Berg/ ", "2  DATE 1 JAN 1900",
                          "0 @i1@   indi  ", "1 name", "0  @I2@ INDI", "0 TRLR"})),
        doc));
    EXPECT_EQ(LiveLines(doc), (QStringList{"0 HEAD", "1 NAME  Anna /Berg/ ", "2 DATE 1 JAN 1900",
                                           "0 @I1@ indi", "1 NAME", "0 @I2@ INDI", "0 TRLR"}));
    // In "2  DATE 1 JAN 1900" the first blank ends the level and the second ends a tag of no
    // letters, so DATE becomes part of the value.
    const LineNo date = NthLine(doc, 3);
    EXPECT_TRUE(doc.tagView(date).isEmpty()) << "two blanks leave the tag empty";
    EXPECT_EQ(doc.data(date), u"DATE 1 JAN 1900") << "and the value keeps all of the rest";
}

// Line ends fall at every place of the blocks the reader scans the bytes in.
TEST(ReadSave, LinesOfEveryLengthSplitAtEachLineEnd)
{
    QStringList lines{QStringLiteral("0 HEAD")};
    // The lines grow by one letter, from 7 to 46, so their ends drift through the positions of a
    // block instead of falling on the same one again and again.
    for (int length = 0; length < 40; ++length)
        lines << QStringLiteral("1 NOTE ") + QString(length, u'x');
    lines << QStringLiteral("0 TRLR");
    for (const char* end : {"\r\n", "\n\r", "\n", "\r"}) {
        // The lines are joined, so the last one has no line end, and the saving below must not add
        // one.
        const QByteArray bytes = lines.join(QString::fromLatin1(end)).toUtf8();
        TempGed temp;
        GedDocument doc;
        ASSERT_TRUE(GedFileReader::Read(temp.write(bytes), doc)) << end;
        QStringList shown = lines;
        // This changes just the line with no x, where "1 NOTE " loses its blank at the end; the
        // other lines have no blanks at their ends.
        for (QString& line : shown)
            line = line.trimmed();
        EXPECT_EQ(LiveLines(doc), shown) << QByteArray(end).toHex().constData();
        EXPECT_EQ(SavedBytes(doc, doc.encoding(), nullptr), bytes);
    }
}

// The line is counted from 1, and the shown text is UTF-8 as the message must quote it, which need
// not be the bytes of the file.
struct RefusalCase {
    const char* what;
    QByteArray bytes;
    qint64 line;
    const char* shown;
};

TEST(ReadSave, WhatIsNoGedcomLineRefusesTheFileWithThatLine)
{
    const QByteArray longLine = "x" + QByteArray(5000, 'y');
    // The quote holds 60 letters, the x and 59 y, and then three dots. The table below keeps bare
    // pointers into this array and longLine, so both must live as long as the table is used.
    const QByteArray longShown = "x" + QByteArray(59, 'y') + "...";
    // Byte strings with NUL in them need their length spelled out, or they would end at the first
    // NUL. The binary case quotes just its first four bytes because CR LF ends its line there.
    // Level 32768 is the first that a signed 16-bit number cannot hold.
    const RefusalCase cases[] = {
        {"a level jump", Lines({"0 HEAD", "2 DATE 1900"}), 2, "2 DATE 1900"},
        {"an empty line", Lines({"0 HEAD", "", "0 TRLR"}), 2, ""},
        {"a line of blanks", Lines({"0 HEAD", "   ", "0 TRLR"}), 2, ""},
        {"a line without a blank", Lines({"0 HEAD", "TRLR"}), 2, "TRLR"},
        {"a level with a fraction", Lines({"0 HEAD", "1.5 NOTE"}), 2, "1.5 NOTE"},
        {"a level beyond 16 bits", Lines({"0 HEAD", "32768 NOTE"}), 2, "32768 NOTE"},
        {"an empty file", QByteArray(), 1, ""},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), 1, "\u2030PNG"},
        // Of a file that is no text the message quotes no raw bytes, and of a long line only
        // its start, so that the message box fits the screen.
        {"control characters", QByteArray("\xFF\xD8\xFF\xE0\0\x10JFIF\0\x01\x7F", 13), 1,
         "\u00FF\u00D8\u00FF\u00E0\uFFFD\uFFFDJFIF\uFFFD\uFFFD\uFFFD"},
        {"a long line", Lines({"0 HEAD", longLine.constData()}), 2, longShown.constData()},
    };
    TempGed temp;
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        GedDocument doc;
        const GedReadResult read = GedFileReader::Read(temp.write(c.bytes), doc);
        EXPECT_EQ(read.status, GedReadResult::Refused);
        EXPECT_EQ(read.refusedLine, c.line);
        // The size is asserted because the checks below index into the message; going on with
        // fewer parts would read past its end.
        ASSERT_EQ(read.message.size(), 3);
        EXPECT_EQ(read.message[0], u"INVALID GEDCOM FILE FORMAT:");
        EXPECT_EQ(
            read.message[1],
            QStringLiteral("     Line %1: \"%2\"").arg(c.line).arg(QString::fromUtf8(c.shown)));
        EXPECT_EQ(read.message[2],
                  u"(Probably caused by invalid newlines within data elements of the file.  "
                  u"See \"Help\" for further information)");
        EXPECT_EQ(doc.lineCount(), 0) << "nothing is taken from a refused file";
    }
}

TEST(ReadSave, HostileFilesAreShownOrRefusedAndNeverTakeTheOldDocument)
{
    TempGed temp;
    GedDocument open;
    ASSERT_TRUE(GedFileReader::Read(temp.write(Lines({"0 HEAD", "0 TRLR"}), "old.ged"), open));

    // NUL bytes and invalid UTF-8 are shown as they decode and saved as they were.
    const QByteArray nul = Lines({"0 HEAD", "1 CHAR UTF-8", "1 NOTE a"}) +
                           QByteArray("1 NOTE \0b\r\n", 11) +
                           Lines({"1 NOTE \xff\xfe\xc3", "0 TRLR"});
    GedDocument odd;
    ASSERT_TRUE(GedFileReader::Read(temp.write(nul), odd));
    EXPECT_EQ(SavedBytes(odd, odd.encoding(), nullptr), nul);

    // A mark that lies about 8-bit text, 100,000 levels, a 200 MB line.
    QByteArray deep = "0 HEAD\r\n";
    for (int level = 1; level <= 100000; ++level)
        deep += QByteArray::number(level) + " _X\r\n";
    // After this mark the bytes count as pairs: "0 " is 30 20, which read little-endian is the
    // single letter U+2030 and no level.
    const QByteArray lyingMark = "\xFF\xFE" + Lines({"0 HEAD", "1 NOTE plain", "0 TRLR"});
    QByteArray longLine = "0 HEAD\r\n1 NOTE ";
    longLine += QByteArray(200 * 1024 * 1024, 'x');
    // The long line must stay last: the reading after the loop opens test.ged again and expects to
    // find that line in it.
    const QByteArray* const hostile[] = {&deep, &lyingMark, &longLine};
    for (const QByteArray* bytes : hostile) {
        // Each file is read over a copy of the open document, so there is something to lose, and
        // the original stays as it was for the comparison.
        GedDocument doc = open;
        const GedReadResult read = GedFileReader::Read(temp.write(*bytes), doc);
        // Both outcomes are accepted here. What is fixed is that a refusal has a message of
        // bounded length and leaves the old lines in place.
        if (!read) {
            EXPECT_FALSE(read.message.isEmpty());
            EXPECT_LE(read.message.join(u'\n').size(), 1000) << "a long line is shown cut";
            EXPECT_EQ(LiveLines(doc), LiveLines(open));
        }
    }
    GedDocument big;
    ASSERT_TRUE(GedFileReader::Read(temp.dir.filePath(QStringLiteral("test.ged")), big));
    // The level and the tag are split off, so the value is exactly the run of x, with nothing cut
    // on the way.
    EXPECT_EQ(big.data(NthLine(big, 2)).size(), 200 * 1024 * 1024);
}

TEST(ReadSave, CancelStopsTheReadAndKeepsTheOpenDocument)
{
    TempGed temp;
    GedDocument doc;
    ASSERT_TRUE(GedFileReader::Read(temp.write(Lines({"0 HEAD", "0 TRLR"}), "old.ged"), doc));
    QByteArray many = "0 HEAD\r\n";
    for (int i = 0; i < 50000; ++i)
        many += "1 NOTE line\r\n";
    // The flag is set before the reading begins, so the outcome does not depend on how fast the
    // file is read.
    std::atomic<bool> cancel{true};
    GedReadControl control;
    control.cancel = &cancel;
    EXPECT_EQ(GedFileReader::Read(temp.write(many), doc, control).status, GedReadResult::Cancelled);
    EXPECT_EQ(LiveLines(doc), (QStringList{"0 HEAD", "0 TRLR"}));

    int last = 0, calls = 0;
    // The flag is still true, so leaving the pointer in place would cancel the next reading as
    // well.
    control.cancel = nullptr;
    // The percentage must rise with each call and start above 0. Ending at 100, that allows at
    // most a hundred calls, however many lines the file has.
    control.progress = [&](int percent) {
        EXPECT_GT(percent, last);
        last = percent;
        ++calls;
    };
    ASSERT_TRUE(GedFileReader::Read(temp.dir.filePath(QStringLiteral("test.ged")), doc, control));
    EXPECT_EQ(last, 100);
    EXPECT_LE(calls, 100);
}

TEST(ReadSave, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    TempGed temp;
    const QByteArray original = Lines({"0 HEAD", "1 NOTE old", "0 TRLR"});
    const QString path = temp.write(original);
    GedDocument doc;
    ASSERT_TRUE(GedFileReader::Read(path, doc));
    // The new line alone is over 4,000 bytes, well past the limit of 1,024 set below, so the save
    // cannot fit.
    ReplaceLine(doc, NthLine(doc, 2), QStringLiteral("1 NOTE ") + QString(4096, u'n'));
    GedSaveResult saved;
    {
        // The limit holds for this inner block alone. It has to be gone before the second save,
        // which is expected to succeed.
        rw::testing::FileSizeLimit limit(1024);
        saved = SaveGedFile(doc, path, doc.encoding());
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(saved.message.isEmpty());
    EXPECT_EQ(TempGed::contents(path), original);
    // The same document saves once there is room, so the failed attempt must leave it fit for
    // another try.
    EXPECT_TRUE(SaveGedFile(doc, path, doc.encoding()));
    EXPECT_NE(TempGed::contents(path), original);
}

TEST(ReadSave, AnotherEncodingRewritesTheCharLineAndRefusesWhatItCannotHold)
{
    TempGed temp;
    const QString path =
        temp.write("\xEF\xBB\xBF" + Lines({"0 HEAD", "1 CHAR UTF-8", "1 NOTE caf\xc3\xa9",
                                           "0 @I1@ INDI", "1 NAME \xc5\x81ukasz /Nowak/", "0 TRLR"},
                                          "\n"));
    GedDocument doc;
    ASSERT_TRUE(GedFileReader::Read(path, doc));

    const QString unicode = temp.dir.filePath(QStringLiteral("unicode.ged"));
    ASSERT_TRUE(SaveGedFile(doc, unicode, EncodingUtf16LEBom));
    const QByteArray bytes = TempGed::contents(unicode);
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
    GedDocument wide;
    ASSERT_TRUE(GedFileReader::Read(unicode, wide));
    EXPECT_EQ(wide.encoding(), EncodingUtf16LEBom);
    // The lines of the source are the expectation except for the second, the CHAR line, which has
    // to name the new encoding.
    QStringList expected = LiveLines(doc);
    expected[1] = QStringLiteral("1 CHAR UNICODE");
    EXPECT_EQ(LiveLines(wide), expected);
    // The two bytes of the mark are skipped, and the rest is halved because the size counts 16-bit
    // units. The source has bare LF ends, so the CR LF found here shows that the ends were
    // rewritten too.
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                   (bytes.size() - 2) / 2)
                    .endsWith(u"0 TRLR\r\n"));

    const QString ansi = temp.dir.filePath(QStringLiteral("ansi.ged"));
    const GedSaveResult refused = SaveGedFile(doc, ansi, EncodingAnsiCrLf);
    EXPECT_EQ(refused.status, GedSaveResult::Unmappable);
    EXPECT_EQ(refused.unmappableLines, std::vector<qint64>{5});
    EXPECT_TRUE(refused.message.contains(u"line 5")) << refused.message.toStdString();
    // A refused save must not leave an empty or half-written file under the new name.
    EXPECT_FALSE(QFile::exists(ansi));

    // With a plain L the document fits ANSI, so the same save now goes through.
    ReplaceLine(doc, NthLine(doc, 5), QStringLiteral("1 NAME Lukasz /Nowak/"));
    ASSERT_TRUE(SaveGedFile(doc, ansi, EncodingAnsiCrLf));
    GedDocument narrow;
    ASSERT_TRUE(GedFileReader::Read(ansi, narrow));
    EXPECT_EQ(narrow.encoding(), EncodingAnsiCrLf);
    EXPECT_EQ(narrow.constructRec(NthLine(narrow, 2)), u"1 CHAR ANSI");
    EXPECT_EQ(narrow.constructRec(NthLine(narrow, 3)), u"1 NOTE caf\u00e9");
    EXPECT_TRUE(SuiteReaderAccepts(ansi));
}

} // namespace
} // namespace rw::textedit::test
