/*
 * Checks the import options from single values in memory to the bytes of the options file and
 * back. The file tests work in a temporary folder, write a file through SaveImportINI or as raw
 * bytes, read it again and compare whole ImportOptions values. ReadImportINI changes just the
 * options it finds in the file, so what the struct held before matters, while LoadImportOptions
 * starts from the defaults and writes an incomplete or bad file anew. The editor and the report
 * program have different keys and a different default for PUNT, so most of these functions can be
 * told the owner.
 */
#include "gedcom/ImportOptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rw;

namespace {

// googletest builds a new object for each test, so each one starts with an empty folder that is
// deleted together with the object.
class ImportOptionsFile : public ::testing::Test {
protected:
    // QTemporaryDir reports a failure through isValid() and does not throw. A fatal failure in
    // SetUp keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path() const { return dir.filePath(QString::fromLatin1(ImportOptionsFileName)); }
    // Opening for writing alone empties an existing file, so a second call in the same test
    // replaces the content. The file is closed at the end of the function, which puts the bytes on
    // disk before the code under test reads them.
    void writeBytes(const QByteArray& bytes) const
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened gives the same empty array as an empty file.
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

// Values for the round trips, most of them unlike the defaults. IGNT is left empty because the
// editor's file has no line it could come back from.
ImportOptions changedOptions()
{
    ImportOptions options;
    options.AJPD = 1;
    options.ATTR = 0;
    options.RPIN = 0;
    options.PUNT = 1;
    options.NOCO = 1;
    options.IETC = 5;
    options.UNWC = 1;
    options.CVPS = 1;
    options.CVSL = 1;
    options.SUNC = 1;
    options.SPCO = 1;
    options.HTMS = 1;
    options.HTKF = 1;
    options.PSNT = QStringLiteral(" _TEXT _MEMO ");
    options.IEVS = 1;
    // The folder has an equals sign, a letter outside ASCII and a blank at its end. It survives a
    // round trip only if the line is cut at its first equals sign and the value is not trimmed.
    options.PMEF = QString::fromUtf8("/home/ann/Médias=old ");
    return options;
}

// A reset spares three options: CVPS, CVSL and PMEF keep what they held, and the rest go back to
// the defaults.
TEST(ImportOptions, DefaultsLeaveTheSourceOptionsAndTheMediaFolder)
{
    ImportOptions options = changedOptions();
    SetDefaultImportOpts(options);
    ImportOptions expected;
    expected.CVPS = 1;
    expected.CVSL = 1;
    expected.PMEF = changedOptions().PMEF;
    EXPECT_EQ(options, expected);
    EXPECT_EQ(ImportOptions().ATTR, 1);
    EXPECT_EQ(ImportOptions().RPIN, 1);
    EXPECT_EQ(ImportOptions().IETC, 1);
    // A default import in the editor loses nothing; the report program keeps no such lines.
    EXPECT_EQ(ImportOptions().PUNT, 1);
    SetDefaultImportOpts(options, ImportOptionsOwner::ReportProgram);
    EXPECT_EQ(options.PUNT, 0);
}

// The rows work on one and the same struct, so their order matters. A refused value must leave the
// one taken before it: IETC takes " 5 " as 5, refuses 6 and still reads 5. Keys are
// case-sensitive, and an unknown key reads back as an empty text. PSNT and PMEF keep their blanks,
// and an empty PSNT is stored as two.
TEST(ImportOptions, ValuesByKey)
{
    ImportOptions options;
    const struct {
        const char* key;
        const char* value;
        bool taken;
        const char* stored;
    } cases[] = {
        {"IETC", " 5 ", true, "5"}, {"IETC", "6", false, "5"},
        {"HTMS", "1", true, "1"},   {"HTMS", "2", false, "1"},
        {"HTMS", "-1", false, "1"}, {"HTMS", "x", false, "1"},
        {"HTMS", "", false, "1"},   {"PSNT", " _TEXT  _memo ", true, " _TEXT  _memo "},
        {"PSNT", "", true, "  "},   {"PMEF", " C:\\Pics ", true, " C:\\Pics "},
        {"htms", "0", false, ""},   {"IGNT", "_UID CHAN", true, "_UID CHAN"},
        {"ZZZZ", "1", false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            SetImportOptionValue(options, QString::fromLatin1(c.key), QString::fromLatin1(c.value)),
            c.taken)
            << c.key << "=" << c.value;
        EXPECT_EQ(ImportOptionValue(options, QString::fromLatin1(c.key)),
                  QString::fromLatin1(c.stored))
            << c.key << "=" << c.value;
    }
}

TEST_F(ImportOptionsFile, WrittenAsUtf16LinesInTheFileOrder)
{
    ImportOptions options;
    options.PSNT = QStringLiteral(" _TEXT ");
    ASSERT_TRUE(SaveImportINI(path(), options));
    const QString expected = QStringLiteral(
        "AJPD=0\r\nATTR=1\r\nRPIN=1\r\nPUNT=1\r\nNOCO=0\r\nIETC=1\r\nUNWC=0\r\nCVPS=0\r\n"
        "CVSL=0\r\nSUNC=0\r\nSPCO=0\r\nHTMS=0\r\nHTKF=0\r\nPSNT= _TEXT \r\nIEVS=0\r\nPMEF=\r\n");
    const QByteArray written = bytes();
    ASSERT_TRUE(written.startsWith("\xFF\xFE"));
    // The two bytes of the byte order mark are skipped, and the rest is halved because fromUtf16
    // counts 16-bit units.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(written.constData() + 2),
                                 (written.size() - 2) / 2),
              expected);
    // Nothing but the options file may be left in the folder after a save.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"rtwvimp.ini"}));
}

TEST_F(ImportOptionsFile, ReadsBackEveryValue)
{
    const ImportOptions saved = changedOptions();
    ASSERT_TRUE(SaveImportINI(path(), saved));
    ImportOptions read;
    const ImportIniRead result = ReadImportINI(path(), read);
    EXPECT_EQ(read, saved);
    EXPECT_TRUE(result.found);
    EXPECT_FALSE(result.needsRewrite());

    // An empty PSNT reads back as two blanks and then stays so.
    ImportOptions empty;
    ASSERT_TRUE(SaveImportINI(path(), empty));
    ReadImportINI(path(), empty);
    EXPECT_EQ(empty.PSNT, QStringLiteral("  "));
    ASSERT_TRUE(SaveImportINI(path(), empty));
    ReadImportINI(path(), empty);
    EXPECT_EQ(empty.PSNT, QStringLiteral("  "));
}

// The literal is split after \xE9 because the hex escape would otherwise take in the d that
// follows.
TEST_F(ImportOptionsFile, FilesOfOutsideEditorsAndPartialFiles)
{
    // ANSI with lone LF ends, a lower-case key, an unknown key and a repeated key.
    writeBytes("htms=1\nHTMS=1\nIGNT=_X\n\nPMEF=C:\\M\xE9"
               "dias\nHTMS=0\nHTKF=1\n");
    ImportOptions options;
    // The file has no CVPS line, so this value must still be there after the read. Of the two HTMS
    // lines the later one wins.
    options.CVPS = 1;
    const ImportIniRead result = ReadImportINI(path(), options);
    EXPECT_EQ(options.HTMS, 0);
    EXPECT_EQ(options.HTKF, 1);
    EXPECT_EQ(options.PMEF, QString::fromUtf8("C:\\Médias"));
    EXPECT_EQ(options.CVPS, 1);
    EXPECT_EQ(options.ATTR, 1);
    EXPECT_TRUE(result.problems.isEmpty());
    EXPECT_TRUE(result.needsRewrite()); // incomplete

    // A UTF-8 file with its byte order mark is read as well, and a PSNT without blanks at its ends
    // is given them.
    writeBytes("\xEF\xBB\xBFIETC=3\r\nPSNT=_MEMO\r\n");
    ReadImportINI(path(), options);
    EXPECT_EQ(options.IETC, 3);
    EXPECT_EQ(options.PSNT, QStringLiteral(" _MEMO "));
}

TEST_F(ImportOptionsFile, BadFilesGiveTheDefaultsAndAreWrittenAnew)
{
    // The binary rows give their length because a zero byte would otherwise end the text early.
    // The last one stops in the middle of a 16-bit character.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"garbage", QByteArray("\x00\x01\xFF\xFEzz\x00=\x00", 10)},
        {"bad values", "IETC=9\r\nHTMS=yes\r\nSPCO=1\r\nATTR=70000\r\n"},
        {"half a character", QByteArray("\xFF\xFE"
                                        "A\x00J",
                                        5)},
    };
    for (const auto& c : cases) {
        writeBytes(c.bytes);
        ImportIniRead read;
        const ImportOptions options = LoadImportOptions(path(), &read);
        ImportOptions expected;
        // A bad line costs only its own key, so SPCO is still taken. The problems hold the refused
        // lines as written, in file order.
        if (QByteArray(c.what) == "bad values") {
            expected.SPCO = 1;
            EXPECT_EQ(read.problems, QStringList({"IETC=9", "HTMS=yes", "ATTR=70000"}));
        }
        EXPECT_EQ(options, expected) << c.what;
        ImportOptions reread;
        // This second read shows that LoadImportOptions has replaced the bad file with a complete
        // one.
        const ImportIniRead again = ReadImportINI(path(), reread);
        EXPECT_FALSE(again.needsRewrite()) << c.what;
        expected.PSNT = QStringLiteral("  "); // how an empty PSNT reads back
        EXPECT_EQ(reread, expected) << c.what;
    }
}

TEST_F(ImportOptionsFile, MissingFileIsNoErrorAndIsWritten)
{
    ImportOptions options;
    options.HTMS = 1;
    // Reading a missing file changes nothing, so HTMS keeps the 1 set before.
    const ImportIniRead read = ReadImportINI(path(), options);
    EXPECT_FALSE(read.found);
    EXPECT_TRUE(read.problems.isEmpty());
    EXPECT_EQ(options.HTMS, 1);

    EXPECT_EQ(LoadImportOptions(path()), ImportOptions());
    EXPECT_TRUE(QFile::exists(path()));
    // A file that holds PUNT keeps its value, the old default among them.
    writeBytes("PUNT=0\r\n");
    EXPECT_EQ(LoadImportOptions(path()).PUNT, 0);

    // A folder that cannot hold the file leaves the options in memory as they are.
    const QString nowhere = dir.filePath("missing/folder/rtwvimp.ini");
    EXPECT_FALSE(SaveImportINI(nowhere, changedOptions()));
    EXPECT_EQ(LoadImportOptions(nowhere), ImportOptions());
}

// The report program's file: fifteen lines with IGNT where the editor has PUNT and NOCO; each
// program passes over the other's keys; a file the program wrote reads and writes back to the
// same bytes; a bad line costs only its own key.
TEST_F(ImportOptionsFile, TheReportProgramsFileHasItsOwnKeys)
{
    const auto owner = ImportOptionsOwner::ReportProgram;
    const QString canonical = QString::fromUtf8(
        "AJPD=1\r\nATTR=0\r\nRPIN=0\r\nIGNT=_UID CHAN\r\nIETC=5\r\nUNWC=1\r\nCVPS=1\r\n"
        "CVSL=1\r\nSUNC=1\r\nSPCO=1\r\nHTMS=1\r\nHTKF=1\r\nPSNT= _TEXT _MEMO \r\nIEVS=1\r\n"
        "PMEF=/home/ann/Médias=old \r\n");
    // PUNT and NOCO are both 1 in these options and still have no line in the expected text, as
    // the report program does not write them.
    ImportOptions options = changedOptions();
    options.IGNT = QStringLiteral("_UID CHAN");
    EXPECT_EQ(ImportOptionsText(options, owner), canonical);
    EXPECT_EQ(ImportOptionKeys(owner).size(), 15);

    QByteArray file("\xFF\xFE");
    // append takes a count of bytes, twice the number of 16-bit units.
    file.append(reinterpret_cast<const char*>(canonical.utf16()), canonical.size() * 2);
    writeBytes(file);
    ImportOptions read;
    const ImportIniRead result = ReadImportINI(path(), read, owner);
    EXPECT_FALSE(result.needsRewrite());
    ASSERT_TRUE(SaveImportINI(path(), read, owner));
    EXPECT_EQ(bytes(), file);

    // The editor's keys change nothing here, nor the report program's in the editor.
    writeBytes("PUNT=1\r\nNOCO=1\r\nIGNT=_X\r\n");
    ImportOptions report;
    // The report program's defaults come first because a new struct has PUNT at 1, the very value
    // in the file. Starting from 0 shows that the line was passed over.
    SetDefaultImportOpts(report, owner);
    ReadImportINI(path(), report, owner);
    EXPECT_EQ(report.PUNT, 0);
    EXPECT_EQ(report.NOCO, 0);
    EXPECT_EQ(report.IGNT, QStringLiteral("_X"));
    ImportOptions editor;
    ReadImportINI(path(), editor);
    EXPECT_EQ(editor.PUNT, 1);
    EXPECT_TRUE(editor.IGNT.isEmpty());

    writeBytes("IETC=\r\nIGNT=_UID\r\nSPCO=1\r\nHTMS=0\r\nHTKF=1\r\nPMEF=/m\r\n");
    ImportOptions partly;
    // An empty number is refused like any other bad value: IETC stays at its default of 1, and the
    // lines after it are still read.
    const ImportIniRead bad = ReadImportINI(path(), partly, owner);
    EXPECT_EQ(bad.problems, QStringList{QStringLiteral("IETC=")});
    EXPECT_EQ(partly.IETC, 1);
    EXPECT_EQ(partly.IGNT, QStringLiteral("_UID"));
    EXPECT_EQ(partly.SPCO, 1);
    EXPECT_EQ(partly.HTKF, 1);
    EXPECT_EQ(partly.PMEF, QStringLiteral("/m"));
}

} // namespace
