// Add Blank Entries on descriptor files in the three encodings, byte for byte.
#include "press/DescriptorEntries.h"
#include "core/FieldSeparators.h"
#include "report/options/SectionList.h"

#include "dates/PrintQString.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// QString's upper case covers letters beyond ASCII, which turns "Ånström" into the heading
// ÅNSTRÖM.
const auto Upper = [](const QString& s) { return s.toUpper(); };

// The test framework builds a new fixture for each test, so each starts with an empty folder and
// plain file names cannot clash between tests.
class DescriptorEntries : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
    // Opened without text mode, so the line breaks reach the disk exactly as given. A failed
    // assertion here ends this helper, not the calling test.
    void write(const char* name, const QByteArray& bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    QByteArray read(const char* name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

// Puts the little-endian mark FF FE before the text's own 16-bit units, two bytes each: "["
// becomes 5B 00 on a little-endian machine.
QByteArray Utf16(const QString& text)
{
    return QByteArray("\xFF\xFE", 2) +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST_F(DescriptorEntries, GoldenFilesInEachEncodingAndASecondRunAddsNothing)
{
    // The list holds the awkward cases: Smith twice gives one heading, " Unknown" with its leading
    // blank gives none, and the double blank in "Berg,  van den" shrinks to one. New headings come
    // sorted by character code, which puts Å after Z.
    const QStringList surnames{"Zane",     "Smith", "Ånström",       "Smith",
                               " Unknown", "Abbot", "Berg,  van den"};
    // In each case the old bytes stay in front and every new entry is a "!" line followed by its
    // heading. The encoding found is kept: Å is the single byte C5 in the ANSI file and C3 85 in
    // UTF-8.
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    } cases[] = {
        // A new file: UTF-8 with its mark, so that Å survives.
        {"new.txt",
         {},
         "\xEF\xBB\xBF!\r\n[ABBOT]\r\n!\r\n[BERG, VAN DEN]\r\n!\r\n[SMITH]\r\n!\r\n[ZANE]\r\n!\r\n"
         "[\xC3\x85NSTR\xC3\x96M]\r\n"},
        // ANSI without a break after its last line, a mixed-case heading that counts, a
        // comment and a heading followed by a blank that do not.
        {"ansi.txt", "[Smith]\r\nA smith.\r\n![ZANE]\r\n[ABBOT] \r\nlast",
         "[Smith]\r\nA smith.\r\n![ZANE]\r\n[ABBOT] \r\nlast\r\n!\r\n[ABBOT]\r\n!\r\n[BERG, VAN "
         "DEN]"
         "\r\n!\r\n[ZANE]\r\n!\r\n[\xC5NSTR\xD6M]\r\n"},
        {"utf8.txt", "\xEF\xBB\xBF[SMITH]\r\n[ZANE]\r\n[ABBOT]\r\n[BERG, VAN DEN]\r\n",
         "\xEF\xBB\xBF[SMITH]\r\n[ZANE]\r\n[ABBOT]\r\n[BERG, VAN "
         "DEN]\r\n!\r\n[\xC3\x85NSTR\xC3\x96M]\r\n"},
        {"utf16.txt", Utf16("[SMITH]\r\n[ÅNSTRÖM]\r\n[ZANE]\r\n[BERG, VAN DEN]\r\n"),
         Utf16("[SMITH]\r\n[ÅNSTRÖM]\r\n[ZANE]\r\n[BERG, VAN DEN]\r\n!\r\n[ABBOT]\r\n")},
    };
    for (const Case& c : cases) {
        // A null array means that the file does not exist yet; for "new.txt" AddBlankEntries has
        // to create it.
        if (!c.before.isNull())
            write(c.name, c.before);
        const BlankEntriesOutcome first =
            AddBlankEntries(path(c.name), NameDerivationsSection, surnames, Upper);
        EXPECT_TRUE(first.error.isEmpty()) << c.name;
        EXPECT_EQ(read(c.name), c.after) << c.name;
        // The second run must recognise the headings the first one wrote, in each encoding, and
        // leave the bytes as they are.
        const BlankEntriesOutcome second =
            AddBlankEntries(path(c.name), NameDerivationsSection, surnames, Upper);
        EXPECT_EQ(second.added, 0) << c.name;
        EXPECT_EQ(read(c.name), c.after) << c.name;
        EXPECT_EQ(
            BlankEntriesMessage(second, NameDerivationsSection, [](const QString& s) { return s; }),
            QStringLiteral("No new entries."));
    }
}

TEST_F(DescriptorEntries, PlacesYearsAndCountsOfHeadings)
{
    // The coordinates sit between the separator and the comma. The heading moves them to the end
    // and drops the trailing blanks: LONDON, N51 and ENGLAND become "LONDON, ENGLAND", the
    // separator, then N51.
    const QString marked =
        QStringLiteral("LONDON") + PlaceCoordsSep + QStringLiteral("N51, ENGLAND    ");
    const QStringList places{QStringLiteral("ENGLAND    "), QStringLiteral("ENGLAND    "), marked};
    const BlankEntriesOutcome added =
        AddBlankEntries(path("places.txt"), PlaceIndexSection, places, Upper);
    // Three places give two entries, since ENGLAND is listed twice.
    EXPECT_EQ(added.added, 2);
    EXPECT_EQ(BlankEntriesMessage(added, PlaceIndexSection, [](const QString& s) { return s; }),
              QStringLiteral("Added 2 place description entries."));
    const QByteArray bytes = read("places.txt");
    EXPECT_TRUE(bytes.contains("[LONDON, ENGLAND\x07N51]\r\n")) << bytes.constData();
    // The rearranged heading of the marked place is found again on the next run.
    EXPECT_EQ(AddBlankEntries(path("places.txt"), PlaceIndexSection, places, Upper).added, 0);

    // A range counted under its mean year can come twice in one run: it is written once.
    const QStringList years{DescriptorYearText("-44"), "1855", "1860", "1855"};
    EXPECT_EQ(years.front(), QStringLiteral("44 BC"));
    EXPECT_EQ(AddBlankEntries(path("years.txt"), DateIndexSection, years, Upper).added, 3);
    // 44 BC stands before 1855, where sorting as text would put "1855" first. A new file gets the
    // UTF-8 mark even when its headings are plain ASCII.
    EXPECT_EQ(read("years.txt"),
              QByteArray("\xEF\xBB\xBF!\r\n[44 BC]\r\n!\r\n[1855]\r\n!\r\n[1860]\r\n"));

    // No items (the index switched off at loading): nothing added, nothing created.
    EXPECT_EQ(AddBlankEntries(path("death.txt"), CausesOfDeathSection, {}, Upper).added, 0);
    // A section without a descriptor file has no kind, so the pointer must be tested before its
    // file name is read.
    EXPECT_EQ(DescriptorKindOf(AtlasSection), nullptr);
    EXPECT_STREQ(DescriptorKindOf(CausesOfDeathSection)->file, "death.txt");
}

TEST_F(DescriptorEntries, AnUnreadableFileIsToldAndLeftAlone)
{
    write("occupations.txt", "[FARMER]\r\n");
    // With write permission alone, adding to the file would still be possible while its present
    // headings cannot be read. The run has to give up instead of adding blindly.
    QFile::setPermissions(path("occupations.txt"), QFileDevice::WriteOwner);
    const BlankEntriesOutcome out =
        AddBlankEntries(path("occupations.txt"), OccupationIndexSection, {"Smith"}, Upper);
    // Permissions go back before anything else, because read() below would otherwise return an
    // empty array.
    QFile::setPermissions(path("occupations.txt"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Root may read the file whatever its permission bits say, so no error arises and there is
    // nothing to check.
    if (out.error.isEmpty())
        GTEST_SKIP() << "the file stays readable (run as root)";
    EXPECT_EQ(out.added, 0);
    EXPECT_EQ(read("occupations.txt"), QByteArray("[FARMER]\r\n"));
}

} // namespace
} // namespace rw
