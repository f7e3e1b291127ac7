/*
 * Writes small string files to a temporary folder and loads them, to pin down how GuiStrings
 * reads, numbers and looks up its entries. The fixture's helpers build a line, encode it and store
 * it under a new name; the test loads the returned path and queries the table. Several tests load
 * repeatedly into one table and rely on each load replacing the last. Since a failed lookup
 * answers with the English text, a lost entry shows as an untranslated text and not as an error.
 */
#include "i18n/GuiStrings.h"

#include "core/ProgramError.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rw {
namespace {

// Separates the quoted English text from the quoted translation on a line. One inside the
// translation stays part of it, as the "Bell" entry below shows.
const QChar Bell(0x0007);

// Writes a string file: a UTF-16LE mark (unless bytes are given whole) and the lines as written.
class StringFileTest : public ::testing::Test {
protected:
    QString write(const QString& text, const QByteArray& mark = "\xFF\xFE")
    {
        // size() counts UTF-16 units, hence two bytes for each. They are copied in the machine's
        // own byte order, which agrees with the default mark on a little-endian machine.
        return writeBytes(mark +
                          QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    }
    QString writeBytes(const QByteArray& bytes)
    {
        // The counter gives each file its own name, so a path returned earlier in the test keeps
        // its content. The file is closed, and so written out, when the method returns.
        const QString path = dir_.filePath(QStringLiteral("file%1.str").arg(++files_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Adds only the outer quotes; a caller must double the quotes inside a text itself.
    static QString entry(const QString& english, const QString& translation)
    {
        return u'"' + english + u'"' + Bell + u'"' + translation + u'"';
    }

    QTemporaryDir dir_;
    int files_ = 0;
    GuiStrings strings_;
};

TEST_F(StringFileTest, LooksUpTranslationsExactlyAndFallsBackToTheEnglishText)
{
    EXPECT_EQ(strings_.GuiStr(QStringLiteral("Male")), QStringLiteral("Male")); // nothing loaded
    // The first line has no separator and is passed over as a heading. The line ends are mixed on
    // purpose of the check: CRLF, a bare LF, and none after the last entry.
    strings_.LoadGUIStringFile(write(
        QStringLiteral("German interface texts\r\n") + entry("Male", "M\u00e4nnlich") + "\r\n" +
        entry("Say \"\"hi\"\"", "Sag \"\"hallo\"\"") + "\n" + entry("Empty", "") + "\r\n" +
        entry("Male", "zweites") + "\r\n" + entry("Bell", "a" + QString(Bell) + "b") + "\r\n" +
        entry("Year 2020", "Jahr 2020") + "\r\n" + entry("No line end", "Kein Zeilenende")));

    struct Case {
        QString english;
        QString shown;
    };
    // A lookup is exact in letter case and spaces. An entry with an empty translation shows as
    // empty; only a text without an entry falls back to English.
    const Case cases[] = {
        {"Male", "M\u00e4nnlich"}, // the first of two lines with one English text
        {"male", "male"},
        {"Male ", "Male "},
        {"Say \"hi\"", "Sag \"hallo\""},
        {"Empty", ""},
        {"Bell", "a" + QString(Bell) + "b"},
        {"Year 2020", "Jahr 2020"},
        {"No line end", "Kein Zeilenende"},
        {"Unknown text", "Unknown text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(strings_.GuiStr(c.english), c.shown) << c.english.toStdString();

    // Seven entries: the second "Male" is counted though lookups never reach it, and the heading
    // is not, so "Empty" has number 3.
    EXPECT_EQ(strings_.GuiTextCount(), 7);
    EXPECT_EQ(strings_.GetEnglishTableInd("Male"), 1);
    EXPECT_EQ(strings_.GetEnglishTableInd("Empty"), 3);
    // The stored text keeps its doubled quotes as in the file, while GuiStr takes and gives single
    // ones.
    EXPECT_EQ(strings_.englishText(2), QStringLiteral("Say \"\"hi\"\""));
}

TEST_F(StringFileTest, ReloadingReplacesEverythingAndAMissingFileLeavesEnglish)
{
    strings_.LoadGUIStringFile(write(entry("Yes", "Ja")));
    EXPECT_EQ(strings_.GuiStr("Yes"), QStringLiteral("Ja"));
    strings_.LoadGUIStringFile(write(entry("No", "Nein")));
    EXPECT_EQ(strings_.GuiStr("Yes"), QStringLiteral("Yes"));
    EXPECT_EQ(strings_.GuiStr("No"), QStringLiteral("Nein"));
    // A missing file raises no error, but it still empties the table, so "Nein" from the load
    // before is gone.
    strings_.LoadGUIStringFile(dir_.filePath("missing.str"));
    EXPECT_EQ(strings_.GuiTextCount(), 0);
    EXPECT_EQ(strings_.GuiStr("No"), QStringLiteral("No"));
}

TEST_F(StringFileTest, LoadsLargeFilesInFull)
{
    QString text;
    for (int i = 1; i <= 2500; ++i)
        text += entry(QStringLiteral("Text %1").arg(i), QStringLiteral("Texte %1").arg(i)) + "\r\n";
    strings_.LoadGUIStringFile(write(text));
    EXPECT_EQ(strings_.GuiTextCount(), 2500);
    EXPECT_EQ(strings_.GuiStr("Text 2500"), QStringLiteral("Texte 2500"));
    EXPECT_EQ(strings_.GetEnglishTableInd("Text 1001"), 1001);
}

TEST_F(StringFileTest, ReadsOtherByteOrderMarksInTheirEncoding)
{
    const QString line = entry("Yes", "Oui");
    strings_.LoadGUIStringFile(write(line, QByteArray())); // no mark: UTF-16LE
    EXPECT_EQ(strings_.GuiStr("Yes"), QStringLiteral("Oui"));
    strings_.LoadGUIStringFile(writeBytes("\xEF\xBB\xBF" + line.toUtf8()));
    EXPECT_EQ(strings_.GuiStr("Yes"), QStringLiteral("Oui"));
}

TEST_F(StringFileTest, AMalformedLineStopsTheLoadAndKeepsTheEntriesBeforeIt)
{
    // In each line the separator stands too near an end to have a quoted text on both sides.
    const QString malformed[] = {
        QString(Bell) + "\"x\"",        // separator first
        "\"" + QString(Bell) + "\"x\"", // second
        "\"x\"" + QString(Bell) + "\"", // second to last
        "\"x\"" + QString(Bell),        // last
    };
    for (const QString& bad : malformed) {
        const QString path = write(entry("Before", "Vorher") + "\r\n" + bad + "\r\n" +
                                   entry("After", "Nachher") + "\r\n");
        try {
            strings_.LoadGUIStringFile(path);
            FAIL() << "no error for " << bad.toStdString();
        } catch (const ProgramError& error) {
            EXPECT_EQ(error.number(), MalformedStringFileError);
            EXPECT_TRUE(error.description().contains(path));
            EXPECT_TRUE(error.description().contains("line 2"));
        }
        EXPECT_EQ(strings_.GuiStr("Before"), QStringLiteral("Vorher"));
        // The load stopped before this entry, so its English text comes back.
        EXPECT_EQ(strings_.GuiStr("After"), QStringLiteral("After"));
    }
}

TEST_F(StringFileTest, EmptyAndOddFilesGiveEmptyTables)
{
    // No bytes, a mark with no text after it, and half a mark: none of them is an error.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\xFF\xFE"), QByteArray("\xFF")}) {
        strings_.LoadGUIStringFile(writeBytes(bytes));
        EXPECT_EQ(strings_.GuiTextCount(), 0);
    }
}

TEST_F(StringFileTest, AFileInAnotherEncodingIsReportedAndLeavesEveryTextInEnglish)
{
    // Saved as UTF-8 without its mark, the file reads as UTF-16 text with no separator in it.
    const QString path = writeBytes(QString(entry("Yes", "Oui") + "\r\n").toUtf8());
    try {
        strings_.LoadGUIStringFile(path);
        FAIL() << "no error for a file without entries";
    } catch (const ProgramError& error) {
        EXPECT_EQ(error.number(), MalformedStringFileError);
        EXPECT_TRUE(error.description().contains(path));
    }
    // Unlike the empty files above, a file with text but no entry is an error, and it leaves the
    // table empty.
    EXPECT_EQ(strings_.GuiTextCount(), 0);
    EXPECT_EQ(strings_.GuiStr("Yes"), QStringLiteral("Yes"));
}

} // namespace
} // namespace rw
