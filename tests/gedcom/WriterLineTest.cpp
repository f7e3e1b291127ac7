// The line writer: line form, CONT and CONC splitting at the limits, and the five character sets.
#include "gedcom/charset/Ansel.h"
#include "gedcom/writer/GedcomWriter.h"
#include "platform/CodePage.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

using namespace rw;

namespace {

QStringList Lines(const QString& text)
{
    EXPECT_TRUE(text.isEmpty() || text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

QStringList Write(auto&& f)
{
    GedcomWriter w;
    f(w);
    return Lines(w.takeText());
}

// The value of a line "level tag value".
QString ValueOf(const QString& line)
{
    const qsizetype first = line.indexOf(u' ');
    const qsizetype second = line.indexOf(u' ', first + 1);
    return second < 0 ? QString() : line.mid(second + 1);
}

TEST(WriterLineTest, LinesHaveNoTrailingBlankAndEndInCrLf)
{
    GedcomWriter w;
    w.WriteGEDCOMRecord(1, u"NOTE");
    w.writeRecordLine(u"N3", u"NOTE");
    w.writePointer(1, u"FAMC", u"F12");
    w.WriteGEDCOMRecord(0, u"TRLR");
    EXPECT_EQ(w.lineCount(), 4);
    EXPECT_EQ(w.lastLine(), u"0 TRLR");
    EXPECT_EQ(w.takeText(), QStringLiteral("1 NOTE\r\n0 @N3@ NOTE\r\n1 FAMC @F12@\r\n0 TRLR\r\n"));
}

// A value and the lines it is written as.
struct LinesCase {
    QString value;
    QStringList lines;
};

TEST(WriterLineTest, EveryKindOfLineBreakStartsACont)
{
    const LinesCase cases[] = {
        {QStringLiteral("Mill House\r\nHigh Street"), {"1 ADDR Mill House", "2 CONT High Street"}},
        {QStringLiteral("a\rb\nc"), {"1 ADDR a", "2 CONT b", "2 CONT c"}},
        {QStringLiteral("a\r\n"), {"1 ADDR a", "2 CONT"}},
        {QStringLiteral("a\n\nb"), {"1 ADDR a", "2 CONT", "2 CONT b"}},
    };
    for (const LinesCase& c : cases)
        EXPECT_EQ(Write([&](GedcomWriter& w) { w.WriteGEDCOMRecord(1, u"ADDR", c.value); }),
                  c.lines)
            << c.value.toStdString();
}

// A reader trims the value of a record line: blanks that close it go on a CONC line, with as
// little of the text before them as keeps both lines free of a blank at the cut.
TEST(WriterLineTest, ARecordLineKeepsItsClosingBlanksOnAConcLine)
{
    const LinesCase cases[] = {
        {QStringLiteral("a "), {"0 @N1@ NOTE", "1 CONC a "}},
        {QStringLiteral("Old mill  "), {"0 @N1@ NOTE Old mil", "1 CONC l  "}},
        {QStringLiteral("x y "), {"0 @N1@ NOTE x", "1 CONC  y "}},
        {QStringLiteral("   "), {"0 @N1@ NOTE", "1 CONC    "}},
        {QStringLiteral("a \r\nb "), {"0 @N1@ NOTE", "1 CONC a ", "1 CONT b "}},
        {QStringLiteral("cafe\u0301 "), {"0 @N1@ NOTE caf", "1 CONC e\u0301 "}},
        {QStringLiteral("no blank"), {"0 @N1@ NOTE no blank"}},
    };
    for (const LinesCase& c : cases)
        EXPECT_EQ(Write([&](GedcomWriter& w) {
                      w.writeLongText(0, u"@N1@ NOTE", c.value, LongTextForm::Standard);
                  }),
                  c.lines)
            << c.value.toStdString();
}

TEST(WriterLineTest, CheckFormatsDoublesEveryAtSignAndNothingElse)
{
    EXPECT_EQ(CheckFormats(u"a@b@@c"), u"a@@b@@@@c");
    EXPECT_EQ(CheckFormats(u"Zoë\r\n"), u"Zoë\r\n");
    EXPECT_EQ(Write([](GedcomWriter& w) { w.writeChecked(2, u"PAGE", u"p@12"); }),
              QStringList{"2 PAGE p@@12"});
}

TEST(WriterLineTest, LongTextIsCutBetweenWordsNearAHundredCharacters)
{
    QString paragraph;
    while (paragraph.size() < 250)
        paragraph += QStringLiteral("word%1 ").arg(paragraph.size());
    paragraph = paragraph.trimmed();
    const QStringList lines =
        Write([&](GedcomWriter& w) { w.writeLongText(1, u"NOTE", paragraph); });
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("1 NOTE ")));
    EXPECT_LE(ValueOf(lines[0]).size(), 100);
    QString joined = ValueOf(lines[0]);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("2 CONC ")));
        EXPECT_FALSE(ValueOf(lines[i]).startsWith(u' '));
        EXPECT_FALSE(ValueOf(lines[i - 1]).endsWith(u' '));
        joined += ValueOf(lines[i]);
    }
    EXPECT_EQ(joined, paragraph);
}

TEST(WriterLineTest, LongTextParagraphsAndRunsWithoutBlanks)
{
    const QString run(130, u'x');
    EXPECT_EQ(Write([&](GedcomWriter& w) { w.writeLongText(1, u"NOTE", run); }),
              QStringList{"1 NOTE " + run});
    EXPECT_EQ(Write([](GedcomWriter& w) { w.writeLongText(1, u"NOTE", u"one\r\n\r\ntwo"); }),
              (QStringList{"1 NOTE one", "2 CONT", "2 CONT two"}));
    EXPECT_TRUE(Write([](GedcomWriter& w) { w.writeLongText(1, u"NOTE", u""); }).isEmpty());
    EXPECT_EQ(Write([](GedcomWriter& w) { w.writeLongText(1, u"NOTE", u"at @ home"); }),
              QStringList{"1 NOTE at @@ home"});
}

// The cutting rule walked as it is stated: the window of 100 characters widened by 25 until it
// holds a blank, then back from its end to a place with no blank on either side that parts no
// character, else to the last place that parts none.
std::vector<qsizetype> ReferenceCuts(QStringView p)
{
    const qsizetype len = p.size();
    auto blank = [&](qsizetype i) { return i >= 1 && i <= len && p[i - 1] == u' '; };
    auto safe = [&](qsizetype i) {
        if (i <= 1 || i > len)
            return true;
        const QChar next = p[i - 1];
        return !next.isLowSurrogate() && !next.isMark() && !(next == u'@' && p[i - 2] == u'@');
    };
    std::vector<qsizetype> cuts;
    for (qsizetype start = 1;;) {
        qsizetype off = start + 100;
        while (!p.mid(start - 1, off - start).contains(u' ')) {
            off += 25;
            if (off > len)
                break;
        }
        if (off > len)
            return cuts;
        qsizetype a = off;
        while (a > start && (blank(a) || blank(a - 1) || blank(a + 1) || !safe(a)))
            --a;
        if (a <= start) {
            a = off;
            while (a > start + 1 && !safe(a))
                --a;
        }
        cuts.push_back(a - 1);
        start = a;
    }
}

// Texts of words, long runs without a blank, runs of blanks, marks, surrogate pairs and "@"
// (short ones and ones long enough for the cut places' table) cut as the rule says.
TEST(WriterLineTest, LongTextCutsFollowTheRuleAsStated)
{
    const QString pieces[] = {QStringLiteral("word"),    QStringLiteral(" "),
                              QStringLiteral("e\u0301"), QStringLiteral("\U0001F600"),
                              QStringLiteral("@"),       QString(60, u'x'),
                              QString(7, u' '),          QString(40, QChar(0x301)),
                              QString(30, u'@')};
    quint32 seed = 95;
    auto random = [&](quint32 n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 400; ++round) {
        QString text;
        const quint32 length = round % 2 ? 3000 : 300;
        while (text.size() < length)
            text += pieces[random(std::size(pieces))];
        EXPECT_EQ(LongTextCuts(text), ReferenceCuts(text)) << "round " << round;
    }
}

TEST(WriterLineTest, FamilyTreeGspFormHasOnlyContLinesMarkedWithGt)
{
    QString paragraph;
    while (paragraph.size() < 250)
        paragraph += QStringLiteral("word ");
    const QStringList lines = Write([&](GedcomWriter& w) {
        w.writeLongText(1, u"NOTE", paragraph.trimmed(), LongTextForm::GtContinued);
    });
    ASSERT_GE(lines.size(), 3);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].startsWith(QStringLiteral("2 CONT ")));
        EXPECT_TRUE(lines[i - 1].endsWith(u'>'));
    }
}

// A line of the text's own that ends in ">" before another line reads back joined with it in
// that form: the writer counts them, with the first, for the export to tell.
TEST(WriterLineTest, LinesOfTextEndingInGtAreCounted)
{
    GedcomWriter w;
    w.writeLongText(1, u"NOTE", u">>\r\n>> quoted\r\nplain>\r\n \r\nend>",
                    LongTextForm::GtContinued);
    w.WriteGEDCOMRecord(1, u"ADDR", u"<Mill>\r\nHigh Street");
    EXPECT_EQ(w.linesEndingInGt(), 2);
    EXPECT_EQ(w.firstLineEndingInGt(), u">>");
}

// Whatever the value, no line passes 255 characters and the pieces join back to the value.
TEST(WriterLineTest, LongValuesGoOnInConcLinesWithinTheLimit)
{
    const QString emoji = QStringLiteral("\U0001F600");
    const QString accented = QStringLiteral("e\u0301");
    const QString values[] = {QString(600, u'x'), emoji.repeated(300), accented.repeated(300),
                              QString(600, u'@'), QStringLiteral("ab ").repeated(200)};
    for (const QString& value : values) {
        for (bool longText : {false, true}) {
            const QStringList lines = Write([&](GedcomWriter& w) {
                if (longText)
                    w.writeLongText(1, u"NOTE", value);
                else
                    w.WriteGEDCOMRecord(1, u"PLAC", value);
            });
            QString joined = ValueOf(lines[0]);
            for (qsizetype i = 1; i < lines.size(); ++i) {
                EXPECT_TRUE(lines[i].startsWith(QStringLiteral("2 CONC ")))
                    << lines[i].toStdString();
                const QString v = ValueOf(lines[i]);
                EXPECT_FALSE(v.front().isLowSurrogate() || v.front().isMark());
                joined += v;
            }
            for (const QString& line : lines)
                EXPECT_LE(line.size(), MaxGedcomLine);
            const QString expected = longText ? CheckFormats(value) : value;
            EXPECT_EQ(joined, expected);
        }
    }
}

// The limit counts the bytes the encoder writes: a letter with one mark is two, with two marks
// three; the CONC lines read back give the value again.
TEST(WriterLineTest, AnselLinesStayWithinTheLimitInBytes)
{
    const QString e = QString(QChar(0xE9));    // é: mark and letter
    const QString ee = QString(QChar(0x1EC7)); // ệ: two marks and the letter
    const QString cases[] = {e.repeated(400), ee.repeated(300),
                             (QStringLiteral("ab ") + ee + e).repeated(120)};
    for (const QString& text : cases) {
        SCOPED_TRACE(text.left(8).toStdString());
        GedcomWriter w(ExportCharSet::Ansel);
        w.WriteGEDCOMRecord(1, u"NOTE", text);
        QByteArray bytes;
        EncodeStats stats;
        w.encodePending(bytes, stats, CodePage());
        EXPECT_EQ(stats.replaced, 0);
        QList<QByteArray> lines = bytes.split('\n');
        ASSERT_TRUE(lines.takeLast().isEmpty());
        EXPECT_GE(lines.size(), 3);
        QString joined;
        for (const QByteArray& line : lines) {
            EXPECT_LE(line.size(), MaxGedcomLine + 1); // with its CR
            const QString read = DecodeAnsel(line.chopped(1));
            joined += read.mid(read.indexOf(u' ', 2) + 1);
        }
        EXPECT_EQ(joined, text);
    }
}

TEST(WriterLineTest, CharacterSetsGiveTheirBytes)
{
    const CodePage ansi;
    const QString text = QStringLiteral("1 NAME Zoë /Ørsted/ \u4E2D\r\n");
    struct Case {
        ExportCharSet set;
        QByteArray bytes;
        qsizetype replaced;
    };
    const Case cases[] = {
        {ExportCharSet::Ascii, "1 NAME Zoe /?rsted/ ?\r\n", 2},
        {ExportCharSet::Ansi, "1 NAME Zo\xEB /\xD8rsted/ ?\r\n", 1},
        {ExportCharSet::Utf8, text.toUtf8(), 0},
        {ExportCharSet::Ansel, EncodeAnsel(text), 1},
    };
    for (const Case& c : cases) {
        EncodeStats stats;
        EXPECT_EQ(EncodeGedcomText(text, c.set, ansi, stats), c.bytes) << int(c.set);
        EXPECT_EQ(stats.replaced, c.replaced) << int(c.set);
    }
    EncodeStats stats;
    const QByteArray utf16 = EncodeGedcomText(u"0 TRLR\r\n", ExportCharSet::Unicode, ansi, stats);
    EXPECT_EQ(utf16, QByteArray("0\0 \0T\0R\0L\0R\0\r\0\n\0", 16));
    EXPECT_EQ(ExportByteOrderMark(ExportCharSet::Utf8), QByteArray("\xEF\xBB\xBF"));
    EXPECT_EQ(ExportByteOrderMark(ExportCharSet::Unicode), QByteArray("\xFF\xFE"));
    EXPECT_TRUE(ExportByteOrderMark(ExportCharSet::Ansel).isEmpty());
}

TEST(WriterLineTest, AsciiExportHoldsOnlySevenBitBytes)
{
    EncodeStats stats;
    const QByteArray bytes = EncodeGedcomText(QStringLiteral("Åsa Müller e\u0301 \U0001F600 ﬁ"),
                                              ExportCharSet::Ascii, CodePage(), stats);
    for (char b : bytes)
        EXPECT_LT(uchar(b), 0x80);
    EXPECT_EQ(bytes, QByteArray("Asa Muller e ? fi"));
    EXPECT_EQ(stats.replaced, 1);
}

TEST(WriterLineTest, CharSetNames)
{
    for (const char* name : {"ASCII", "ANSEL", "ANSI", "UTF-8", "UNICODE"})
        EXPECT_EQ(ExportCharSetName(ExportCharSetFromName(QString::fromLatin1(name))),
                  QString::fromLatin1(name));
    EXPECT_EQ(ExportCharSetFromName(u"utf8"), ExportCharSet::Unicode);
}

} // namespace
