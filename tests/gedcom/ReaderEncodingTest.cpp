// Every character set and line end that GEDCOM files come in, with and without a final line
// break, reads into the same records.
#include "ReaderTestSupport.h"

#include "platform/FileEncoding.h"
#include "platform/TextFile.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

namespace rw::test {
namespace {

QString Fixture(const char* name)
{
    return rw::test::FixturePath("/gedcom/") + QString::fromLatin1(name);
}

// One row of the suite: the same test body runs once for each file listed in the instantiation
// below.
struct EncodingCase {
    const char* file;
    TextEncoding encoding; // what the main pass reads
    // True for files that hold the unaccented spellings, such as "Koln" for "Köln". It only
    // chooses the expected texts; the records and their counts are the same for both kinds.
    bool asciiOnly;
};

class ReaderEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(ReaderEncoding, ReadsTheSameRecords)
{
    const EncodingCase c = GetParam();
    ReaderRun run;
    ASSERT_TRUE(run.read(Fixture(c.file))) << run.refusal.toStdString();
    EXPECT_EQ(run.encoding, c.encoding);
    SlotTables& s = run.slot();
    // The counts are asserted, not merely expected, because the lines below index rows directly.
    // Rows are numbered from 1, so a count of 2 means rows 1 and 2.
    ASSERT_EQ(s.IndiRecords.count(), 2);
    ASSERT_EQ(s.FamRecords.count(), 1);
    EXPECT_TRUE(run.load.TrailerSeen) << "the last line, without a final break, arrives";

    const NameRecord& name = s.NameRecords[1];
    EXPECT_EQ(name.Given.toString(), c.asciiOnly ? u"Zoe" : u"Zo\u00eb");
    EXPECT_EQ(name.Rare->Nickname.toString(), u"Zo");
    EXPECT_EQ(name.Surname.toString(), c.asciiOnly ? u"Muller-Aero" : u"M\u00fcller-\u00c6r\u00f8");
    EXPECT_EQ(name.Rare->Suffix.toString(), u"Jr.");
    // Row numbers start at 1, so a place row of 0 would point at no record; the assertion stops
    // the test before it is used as an index.
    const Row place = s.EventRecords[1].PlaceRow;
    ASSERT_GT(place, 0);
    EXPECT_EQ(s.PlaceDetailRecords[place].Place.toString(),
              c.asciiOnly ? u"Koln, Deutschland" : u"K\u00f6ln, Deutschland");
    ASSERT_EQ(s.NoteRecords.count(), 1);
    // The break inside a note is CR LF whatever line end the file uses, so the LF and CR files
    // must give this very text too.
    EXPECT_EQ(s.NoteRecords[1].Text.toString(),
              c.asciiOnly ? u"Premiere ligne\r\ndeuxieme ligne suite"
                          : u"Premi\u00e8re ligne\r\ndeuxi\u00e8me ligne suite");
    EXPECT_EQ(s.FamRecords[1].HusbandId.toString(), u"I2");
    EXPECT_EQ(s.FamRecords[1].WifeId.toString(), u"I1");
}

// The ASCII and ANSEL files are listed as Ansi like the code page files, so the encoding check
// cannot tell these apart. For them the accented letters in the records prove that the right
// character set was applied.
INSTANTIATE_TEST_SUITE_P(
    Files, ReaderEncoding,
    ::testing::Values(EncodingCase{"ascii-crlf.ged", TextEncoding::Ansi, true},
                      EncodingCase{"ascii-lf-nofinal.ged", TextEncoding::Ansi, true},
                      EncodingCase{"ansel-crlf.ged", TextEncoding::Ansi, false},
                      EncodingCase{"ansel-cr-nofinal.ged", TextEncoding::Ansi, false},
                      EncodingCase{"ansi-crlf.ged", TextEncoding::Ansi, false},
                      EncodingCase{"ansi-lf.ged", TextEncoding::Ansi, false},
                      EncodingCase{"ansi-cr-nofinal.ged", TextEncoding::Ansi, false},
                      EncodingCase{"utf8-bom-crlf.ged", TextEncoding::Utf8, false},
                      EncodingCase{"utf8-bom-lf-nofinal.ged", TextEncoding::Utf8, false},
                      EncodingCase{"utf8-nobom-lf.ged", TextEncoding::Utf8, false},
                      EncodingCase{"utf8-nobom-cr-nofinal.ged", TextEncoding::Utf8, false},
                      EncodingCase{"utf16le-bom-crlf.ged", TextEncoding::Utf16LE, false},
                      EncodingCase{"utf16le-bom-lf-nofinal.ged", TextEncoding::Utf16LE, false},
                      EncodingCase{"utf16le-nobom-crlf.ged", TextEncoding::Utf16LE, false},
                      EncodingCase{"utf16be-bom-lf.ged", TextEncoding::Utf16BE, false},
                      EncodingCase{"utf16be-bom-cr-nofinal.ged", TextEncoding::Utf16BE, false}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "ansi-cr-nofinal.ged" loses its last four characters and becomes
        // "ansi_cr_nofinal", so a new file needs a three-letter extension.
        QString name = QString::fromLatin1(info.param.file);
        name.chop(4);
        name.replace(u'-', u'_');
        return name.toStdString();
    });

struct FileEncodingCase {
    const char* bytes;
    // Given separately because some cases contain zero bytes, where a length taken from the C
    // string would stop too early.
    int size;
    FileEncodingCode code;
};

TEST(ReaderEncodingCodes, FirstBytesAndFirstLineEndDecide)
{
    // Without a complete mark, the first line end found from the fourth byte on decides. In
    // "ab\r\nc" the CR is the third byte, so only the LF is seen and counts as a lone end. In
    // "abcd\r\nx\ny" the CR LF comes first and the later LF changes nothing. Input with no line
    // end in the scanned part falls back to CR LF.
    const FileEncodingCase cases[] = {
        {"", 0, EncodingAnsiCrLf},
        {"ab", 2, EncodingAnsiCrLf},
        {"\xFF\xFE\0\0", 4, EncodingUtf16LEBom},
        {"\xFE\xFF\0a", 4, EncodingUtf16BEBom},
        {"\xEF\xBB\xBF"
         "0 HEAD\r\n",
         11, EncodingUtf8Bom},
        {"\xEF\xBB"
         "a\r\n",
         5, EncodingAnsiCrLf},
        {"ab\r\nc", 5, EncodingAnsiLoneEnd}, // byte 3 takes no part in the scan
        {"abcd\r\nx\ny", 9, EncodingAnsiCrLf},
        {"abcd\nx", 6, EncodingAnsiLoneEnd},
        {"abcd\rx", 6, EncodingAnsiLoneEnd},
        {"abcd\r", 5, EncodingAnsiLoneEnd},
        {"abcdef", 6, EncodingAnsiCrLf},
    };
    ReaderRun run;
    for (const FileEncodingCase& c : cases) {
        // The bytes are shown in hex, since marks and zero bytes would not print legibly in a
        // failure message.
        SCOPED_TRACE(QByteArray(c.bytes, c.size).toHex().toStdString());
        EXPECT_EQ(GetFileEncoding(run.write(QByteArray(c.bytes, c.size))), c.code);
    }
    // A file that cannot be opened gets the same answer as an empty one.
    EXPECT_EQ(GetFileEncoding(run.dir.filePath(QStringLiteral("missing.ged"))), EncodingAnsiCrLf);
}

// DOS files declare the IBM PC character set: code page 437, where 0x82 is "é" (in the Windows
// page it is a low quotation mark).
TEST(ReaderEncodingCodes, IbmPcFilesReadInCodePage437)
{
    struct Case {
        const char* charSet;
        const char16_t* surname;
        bool notice;
    } cases[] = {
        {"IBMPC", u"Frémont", true},      {"IBM-PC", u"Frémont", true},
        {"ibmpc", u"Frémont", true},      {"IBM WINDOWS", u"Fr\u201Amont", false},
        {"ANSI", u"Fr\u201Amont", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charSet);
        ReaderRun run;
        // Starting from a QByteArray makes each + join bytes; two plain literals could not be
        // added. The escape \x82 ends before "mont" because "m" is no hex digit.
        const QByteArray bytes = QByteArray("0 HEAD\r\n1 CHAR ") + c.charSet +
                                 "\r\n0 @I1@ INDI\r\n1 NAME Jean /Fr\x82mont/\r\n0 TRLR\r\n";
        ASSERT_TRUE(run.read(run.write(bytes)));
        EXPECT_EQ(run.name(1).Surname.toString(), QString::fromUtf16(c.surname));
        // Exactly one notice for the IBM PC names, in either case of letters, and none for the
        // Windows ones.
        EXPECT_EQ(EnglishOf(run.load.notices).filter(u"code page 437").size(), c.notice ? 1 : 0)
            << EnglishOf(run.load.notices).join(u'|').toStdString();
    }
}

TEST(ReaderEncodingCodes, AnAnsiFileStartingWithMarkLettersLosesNothing)
{
    // "ï" is EF and "ÿ" is FF: only a whole byte-order mark counts as one.
    TextFileReader reader{CodePage()};
    ASSERT_TRUE(reader.open(Fixture("ansi-starts-with-i-diaeresis.txt")));
    QString line;
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, u"\u00efa");
    ASSERT_TRUE(reader.readLine(line));
    EXPECT_EQ(line, u"\u00ffb");
    // Two lines are all there is: the end is reported by the return value, not by a further empty
    // line.
    EXPECT_FALSE(reader.readLine(line));
}

} // namespace
} // namespace rw::test

namespace rw::test {
namespace {

// A line whose bytes are not valid in the character set the file is read in is read in the one
// it is most likely written in, and the notices name it; no replacement character is left.
TEST(ReaderEncodingByLine, EachLineInItsLikelyEncodingAndSaidSo)
{
    const struct {
        const char* what;
        QByteArray charSet;
        QByteArray name;  // the NAME value as the file writes it
        const char* read; // as it is read
        // Only a part of the notice has to match, so the overlong case can leave out the line
        // numbers.
        const char* notice;
    } cases[] = {
        {"Latin-1 under UTF-8", "UTF-8", "J\xFCrgen /M\xFCller/", "Jürgen /Müller/",
         "Lines that are not valid UTF-8, the character set the file is read in, were read in "
         "the code page windows-1252: 1. Line numbers: 4."},
        {"overlong UTF-8", "UTF-8", "Ann\xC0\xAF /Berg/", "AnnÀ¯ /Berg/",
         "Lines that are not valid UTF-8"},
        {"UTF-8 under ANSI", "ANSI", "J\xC3\xBCrgen /M\xC3\xBCller/", "Jürgen /Müller/",
         "Lines written in UTF-8 rather than in the code page windows-1252 the file is read in "
         "were read as UTF-8: 2. Line numbers: 4, 5."},
        {"UTF-8 under ANSEL", "ANSEL", "J\xC3\xBCrgen /M\xC3\xBCller/", "Jürgen /Müller/",
         "The header declares the character set ANSEL, but the file is written in UTF-8; it is "
         "read as UTF-8."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun run;
        ASSERT_TRUE(
            run.read(run.write("0 HEAD\r\n1 CHAR " + c.charSet + "\r\n0 @I1@ INDI\r\n1 NAME " +
                               c.name + "\r\n1 NOTE Caf\xC3\xA9\r\n0 TRLR\r\n")));
        const SlotTables& s = run.slot();
        const QString read = QString::fromUtf8(c.read);
        // Both expected parts are cut from the one string: the text up to the first blank and the
        // text between the slashes. This works only while the given name is a single word.
        EXPECT_EQ(s.NameRecords[1].Given.toString(), read.section(u' ', 0, 0));
        EXPECT_EQ(s.NameRecords[1].Surname.toString(), read.section(u'/', 1, 1));
        ASSERT_EQ(s.NoteRecords.count(), 1);
        EXPECT_EQ(s.NoteRecords[1].Text.toString(), QString::fromUtf8("Café"));
        EXPECT_EQ(EnglishOf(run.load.notices).filter(QString::fromLatin1(c.notice)).size(), 1)
            << EnglishOf(run.load.notices).join(u'\n').toStdString();
    }
}

} // namespace
} // namespace rw::test
