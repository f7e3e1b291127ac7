// The logical lines of a GEDCOM input as the read loop hands them to the parser: the same lines,
// look-ahead and line numbers whether a worker builds them in batches or the caller's thread
// does, at every batch edge, across a second header that names another writing program, for
// values longer than a batch, and a source dropped while its worker is ahead.
#include "ReaderTestSupport.h"

#include "gedcom/LogicalLineSource_p.h"
#include "gedcom/ParserText_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace rw::test {
namespace {

struct Taken {
    qint64 lineNumber = 0;
    int level = 0;
    TagKey key = 0;
    QString tag, value, nextTag, nextValue;
    bool operator==(const Taken&) const = default;
};

struct Lines {
    std::vector<Taken> taken; // the last line of the file at the end
    bool notGedcom = false;
    bool fontMarker = false;
};

Taken TakenOf(const LogicalLineView& v)
{
    return {v.lineNumber,
            v.level,
            v.key,
            v.tag.toString(),
            v.value.toString(),
            v.nextTag.toString(),
            v.nextValue.toString()};
}

// The limits that keep every line on the caller's thread.
LineStageLimits HereOnly()
{
    LineStageLimits limits;
    limits.minRemainingBytes = std::numeric_limits<qint64>::max();
    return limits;
}

LineStageLimits Worker(int batchLines, qsizetype batchUnits = 1 << 16, int depth = 2)
{
    return LineStageLimits{0, batchLines, batchUnits, depth};
}

// Every logical line of the file, with the writing program set as the parser sets it: from the
// SOUR line of a header record (a level-0 HEAD, or a cross-reference line whose value is HEAD).
Lines TakeAll(const QString& path, const LineStageLimits& limits, LineRules rules = {},
              TextEncoding encoding = TextEncoding::Utf8, CodePage codePage = CodePage())
{
    GedcomInput input(std::move(codePage));
    EXPECT_TRUE(input.open(path, encoding));
    qint16 program = rules.program;
    LogicalLineSource source(input, rules, program, limits);
    Lines out;
    TagKey record = 0;
    LogicalLineView line;
    while (source.next(line)) {
        out.taken.push_back(TakenOf(line));
        if (line.level == 0)
            record = line.tag.contains(u'@') ? TagKeyOf(line.value) : line.key;
        else if (line.level == 1 && line.key == Tk("SOUR") && record == Tk("HEAD"))
            program = line.value == u"Reunion"  ? qint16(ProgramReunion)
                      : line.value == u"FTM"    ? qint16(ProgramFTM)
                      : line.value == u"Disgen" ? qint16(ProgramDisgen)
                                                : program;
    }
    out.notGedcom = source.notGedcom();
    if (source.last(line))
        out.taken.push_back(TakenOf(line));
    out.fontMarker = source.fontMarkerSeen();
    return out;
}

void ExpectSameLines(const Lines& expected, const Lines& got, const char* what)
{
    EXPECT_EQ(got.notGedcom, expected.notGedcom) << what;
    EXPECT_EQ(got.fontMarker, expected.fontMarker) << what;
    ASSERT_EQ(got.taken.size(), expected.taken.size()) << what;
    for (size_t i = 0; i < got.taken.size(); ++i) {
        const Taken& e = expected.taken[i];
        ASSERT_TRUE(got.taken[i] == e)
            << what << ": logical line " << i << " closed by line " << e.lineNumber << " ("
            << e.tag.toStdString() << " " << e.value.left(60).toStdString() << "): got "
            << got.taken[i].lineNumber << " " << got.taken[i].tag.toStdString() << " "
            << got.taken[i].value.left(60).toStdString() << " / next "
            << got.taken[i].nextTag.toStdString() << " " << got.taken[i].nextValue.toStdString();
    }
}

// A file that meets every way the lines are joined and rewritten, with a second header (as a
// cross-reference record whose HEAD comes only with its CONC line) that names Reunion and a
// third that names FTM, so the lines after them follow other rules than those before.
QString MixedFile()
{
    QString longValue;
    for (int i = 0; i < 400; ++i)
        longValue += QStringLiteral("2 CONC part %1 of a note longer than any batch, \r\n").arg(i);
    return Ged({"0 HEAD",
                "1 SOUR TEST",
                "1 CHAR UTF-8",
                "0 @I1@ INDI",
                "1 NAME Ann /Lee/",
                "1 NOTE first",
                "2 CONT second",
                "2 CONC  third",
                "",
                "   ",
                "a line without level",
                "1 BIRT",
                "2 DATE @#DHEBREW@ 1 TSH 5700",
                "2 _AFTSUN y",
                "1 ALIA Annie",
                "1 _ATTR Tall",
                "1 NOTE \u00bbB\u00bb bold",
                "1 EMAIL a@@b.org",
                "1 NOTE <i>wrapped>",
                "2 CONT line",
                "2 CONT  ",
                "2 CONC joined",
                "1 NOTE RTWV_PRESERVED_TAG [Other]",
                "2 CONT 1 _X kept",
                "2 CONT 2 _Y as lines",
                "0 @N1@ NOTE",
                "1 CONT before Reunion",
                "0 @M1@ OBJE",
                "1 BLOB",
                "2 CONT abc",
                "2 CONT def",
                "0 @H2@ HE",
                "1 CONC AD",
                "1 SOUR Reunion",
                "0 @N2@ NOTE",
                "1 CONT after Reunion",
                "1 CONT more"}) +
           QStringLiteral("0 @I2@ INDI\r\n1 NOTE\r\n") + longValue +
           Ged({"1 ALIA Before FTM", "0 HEAD", "1 SOUR FTM", "0 @I3@ INDI", "1 ALIA After FTM",
                "1 NOTE last", "2 CONT of the file"}) +
           QString(3000, u'x') + QStringLiteral("\r\n0 TRLR");
}

// The rules of the load: the defaults, and the options that join and rename lines.
std::vector<LineRules> RuleVariants()
{
    std::vector<LineRules> variants(4);
    variants[0].fontMarkers = true;
    variants[1].options.UNWC = 1;
    variants[2].options.SUNC = 1;
    variants[2].options.SPCO = 1;
    variants[3].options.PSNT = QStringLiteral(" ALIA _ATTR ");
    variants[3].options.ATTR = 0;
    return variants;
}

TEST(LogicalLineSource, TheWorkerGivesTheLinesOfTheCallersThreadAtEveryBatchEdge)
{
    ReaderRun run;
    const QString path = run.write(MixedFile().toUtf8());
    for (const LineRules& rules : RuleVariants()) {
        const Lines here = TakeAll(path, HereOnly(), rules);
        ASSERT_GT(here.taken.size(), 20u);
        EXPECT_EQ(here.fontMarker, rules.fontMarkers);
        const int all = int(here.taken.size());
        for (int batchLines : {1, 2, 3, 5, 8, all - 1, all})
            for (qsizetype batchUnits : {qsizetype(16), qsizetype(1) << 16})
                for (int depth : {1, 3})
                    ExpectSameLines(here,
                                    TakeAll(path, Worker(batchLines, batchUnits, depth), rules),
                                    QStringLiteral("batch of %1 lines, %2 units, depth %3")
                                        .arg(batchLines)
                                        .arg(batchUnits)
                                        .arg(depth)
                                        .toStdString()
                                        .c_str());
    }

    LineRules rules;
    const Lines here = TakeAll(path, HereOnly(), rules);
    // The rules the second header brings hold for the lines after it.
    auto valueOf = [&](const char* tag, const char* start) {
        for (const Taken& t : here.taken)
            if (t.tag == QLatin1String(tag) && t.value.startsWith(QLatin1String(start)))
                return t.value;
        return QString();
    };
    EXPECT_EQ(valueOf("@N1@", "NOTE"), QStringLiteral("NOTE\r\nbefore Reunion"));
    EXPECT_EQ(valueOf("@N2@", "NOTE"), QStringLiteral("NOTEafter Reunion\r\nmore"));
    EXPECT_EQ(valueOf("ALIA", "Before"), QStringLiteral("Before FTM"));
    EXPECT_EQ(valueOf("NAME", "After"), QStringLiteral("After FTM"));
}

// Each logical line carries the number of the physical line it starts at, blank and joined
// lines counted, read here and by the worker alike.
TEST(LogicalLineSource, LookAheadAndTheLineNumbersTheyStartAt)
{
    ReaderRun run;
    const QString path = run.write(Ged({"0 HEAD", "1 CHAR UTF-8", "", "0 @I1@ INDI", "1 NAME Ann",
                                        "2 CONC  Lee", "1 _ATTR x", "0 TRLR"})
                                       .toUtf8());
    const std::vector<Taken> expected = {
        {1, 0, Tk("HEAD"), "HEAD", "", "CHAR", "UTF-8"},
        {2, 1, Tk("CHAR"), "CHAR", "UTF-8", "@I1@", "INDI"},
        {4, 0, TagKeyOf(u"@I1@"), "@I1@", "INDI", "NAME", "Ann"},
        {5, 1, Tk("NAME"), "NAME", "Ann Lee", "_ATTR", "x"},
        {7, 1, Tk("EVEN"), "EVEN", "x", "TRLR", ""},
        {8, 0, Tk("TRLR"), "TRLR", "", "", ""},
    };
    for (const LineStageLimits& limits : {HereOnly(), Worker(1, 1, 1)}) {
        Lines lines = TakeAll(path, limits);
        EXPECT_TRUE(lines.taken == expected) << "worker: " << (limits.minRemainingBytes == 0);
    }
}

// ANSEL marks stand before their letters, so a mark that ends one CONC line modifies the first
// letter of the next: the value is converted only once it is whole.
TEST(LogicalLineSource, AnselValuesAreConvertedWhole)
{
    ReaderRun run;
    QByteArray bytes = "0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n";
    for (int i = 0; i < 50; ++i)
        bytes += "1 NAME Ren\xe2\r\n2 CONC e /M\xe8\r\n2 CONC uller/\r\n1 NOTE \xc3\r\n";
    bytes += "0 TRLR\r\n";
    const QString path = run.write(bytes);
    LineRules rules;
    rules.ansel = true;
    const CodePage latin1(QStringLiteral("ISO-8859-1"));
    const Lines here = TakeAll(path, HereOnly(), rules, TextEncoding::Ansi, latin1);
    ASSERT_GE(here.taken.size(), 4u);
    EXPECT_EQ(here.taken[3].value, QString::fromUtf8("René /Müller/"));
    for (int batchLines : {1, 2, 7})
        ExpectSameLines(
            here, TakeAll(path, Worker(batchLines, 8), rules, TextEncoding::Ansi, latin1), "ANSEL");
}

// The report uses the characters below U+0020 as marks in its own texts: a value from the file
// keeps none of them but the tab and the line breaks, however it is split over CONC lines; nor
// DEL, which means nothing in a text and would reach file names built from it.
TEST(LogicalLineSource, ValuesKeepNoControlCharacterButTabAndLineBreaks)
{
    ReaderRun run;
    QByteArray bytes = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n"
                       "1 NAME Ada\x07 /Love\x1Flace/\r\n"
                       "2 NOTE a\tb\r\n3 CONT Lon\x01\x01";
    bytes += "\r\n3 CONC don, Eng\x03\x03land\x7F\r\n";
    bytes += "1 OCCU ";
    for (char c = 1; c < 0x20; ++c)
        bytes += c == '\n' || c == '\r' ? 'x' : c;
    bytes += "\r\n0 TRLR\r\n";
    const Lines lines = TakeAll(run.write(bytes), HereOnly());
    ASSERT_GE(lines.taken.size(), 6u);
    EXPECT_EQ(lines.taken[3].value, QStringLiteral("Ada /Lovelace/"));
    EXPECT_EQ(lines.taken[4].value, QStringLiteral("a\tb\r\nLondon, England"));
    EXPECT_EQ(lines.taken[5].value, QStringLiteral("\txx"));
}

// A line's look-ahead is the next line as it opened, also where that line changes as it closes
// (Disgen's partnership types become events, stray controls leave its value, doubled at signs
// become single, a tag is read as another), at every batch edge.
TEST(LogicalLineSource, TheLookAheadIsTheNextLineAsItOpened)
{
    ReaderRun run;
    QByteArray bytes = "0 HEAD\r\n1 SOUR Disgen\r\n1 CHAR UTF-8\r\n0 @F1@ FAM\r\n";
    for (int i = 0; i < 20; ++i)
        bytes += "1 MARR -Sambo\r\n2 TYPE x\r\n2 DATE 1900\r\n1 NOTE a\x01-b@@c\r\n"
                 "2 CONC d\r\n1 _ATTR tall\r\n1 NOTE plain\r\n2 CONT more\r\n";
    bytes += "0 TRLR\r\n";
    const QString path = run.write(bytes);
    const Lines here = TakeAll(path, HereOnly());
    ASSERT_GE(here.taken.size(), 10u);
    const auto at = [&](const char* tag) {
        return std::find_if(here.taken.begin(), here.taken.end(),
                            [&](const Taken& t) { return t.tag == QLatin1String(tag); });
    };
    const auto even = at("EVEN");
    ASSERT_NE(even, here.taken.end());
    EXPECT_EQ(even->value, QStringLiteral("Sambo"));
    EXPECT_EQ(std::prev(even)->nextTag, QStringLiteral("MARR"));
    EXPECT_EQ(std::prev(even)->nextValue, QStringLiteral("-Sambo"));
    const auto note = std::find_if(here.taken.begin(), here.taken.end(),
                                   [](const Taken& t) { return t.value.startsWith(u"a-b"); });
    ASSERT_NE(note, here.taken.end());
    EXPECT_EQ(note->value, QStringLiteral("a-b@cd"));
    EXPECT_EQ(std::prev(note)->nextValue, QStringLiteral("a\x01-b@@c"));
    for (int batchLines : {1, 2, 3, 5, 1000})
        ExpectSameLines(here, TakeAll(path, Worker(batchLines)), "changed as they close");
}

// The eight-at-a-time test for a stray control character against a plain one, at every length
// and place.
TEST(ParserText, StrayControlsAreFoundAtEveryPlace)
{
    for (char16_t c : {u'\0', u'\x01', u'\x07', u'\x08', u'\t', u'\n', u'\r', u'\x1F', u' ',
                       u'\x7F', u'\x8001', u'\xFFFF'}) {
        for (int size = 1; size <= 20; ++size) {
            for (int at = 0; at < size; ++at) {
                QString text(size, u'a');
                text[at] = QChar(c);
                const bool plain = std::any_of(text.cbegin(), text.cend(), [](QChar ch) {
                    return IsStrayControl(ch.unicode());
                });
                ASSERT_EQ(HoldsStrayControl(text), plain)
                    << "U+" << int(c) << " at " << at << " of " << size;
            }
        }
    }
    EXPECT_FALSE(HoldsStrayControl(QStringView()));
}

TEST(LogicalLineSource, WhatIsNoGedcomFileIsToldWithoutLines)
{
    ReaderRun run;
    for (const char* text : {"1 NAME no header\r\n0 TRLR\r\n", "", "\r\n  \r\n"}) {
        const Lines lines = TakeAll(run.write(text), Worker(1));
        EXPECT_EQ(lines.notGedcom, text[0] == '1') << text;
        EXPECT_TRUE(lines.taken.empty()) << text;
    }
}

// A source dropped while its worker waits for room (Cancel) stops the worker and joins it at
// once, and one dropped before its worker has started does so as well.
TEST(LogicalLineSource, DroppedWhileTheWorkerIsAheadItStopsAtOnce)
{
    ReaderRun run;
    QString text = Ged({"0 HEAD", "1 CHAR UTF-8"});
    for (int i = 1; i <= 100000; ++i)
        text += QStringLiteral("0 @I%1@ INDI\r\n1 NAME Person %1\r\n").arg(i);
    const QString path = run.write(text.toUtf8());
    for (int taken : {0, 5, 5000}) {
        GedcomInput input;
        ASSERT_TRUE(input.open(path, TextEncoding::Utf8));
        const qint16 program = NoSourceProgram;
        {
            LogicalLineSource source(input, LineRules{}, program, Worker(64, 1 << 16, 1));
            LogicalLineView line;
            for (int i = 0; i < taken; ++i)
                ASSERT_TRUE(source.next(line));
            if (taken > 0) {
                EXPECT_EQ(line.lineNumber, taken);
            }
        }
        // The worker was held a batch or two ahead, far from the end of the file.
        EXPECT_LT(input.bytesRead(), input.size() / 4) << taken;
        input.close();
    }
}

// Individuals of three lines each, CR LF ended, of a little over size units.
QString People(int from, qsizetype size)
{
    QString text;
    for (int i = from; text.size() < size; ++i)
        text += QStringLiteral("0 @I%1@ INDI\r\n1 NAME Person%1 /Family/\r\n1 SEX F\r\n").arg(i);
    return text;
}

// A file large enough for the worker, with a second header in its middle that names Reunion
// (whose notes start with a CONT line) and a line that skips a level after it: the note follows
// the second header's program, and the notice names the line by its number.
TEST(ReaderLineStage, ALargeFileFollowsASecondHeaderAndNamesItsLines)
{
    ReaderRun run;
    const QString before = Ged({"0 HEAD", "1 SOUR TEST", "1 CHAR UTF-8"}) + People(1, 3 << 19) +
                           Ged({"0 @N1@ NOTE", "1 CONT as written"});
    const QString second = Ged({"0 HEAD", "1 SOUR Reunion", "0 @N2@ NOTE", "1 CONT first",
                                "1 CONT second", "0 @I0@ INDI", "3 NOTE skipped"});
    const QString text = before + second + People(900000, 3 << 19) + Ged({"0 TRLR"});
    ASSERT_TRUE(run.read(run.write(text.toUtf8())));
    const SlotTables& s = run.slot();
    EXPECT_EQ(s.NoteRecords[run.store.GetNTableInd(u"N1")].Text.toString(),
              QStringLiteral("\r\nas written"));
    EXPECT_EQ(s.NoteRecords[run.store.GetNTableInd(u"N2")].Text.toString(),
              QStringLiteral("first\r\nsecond"));
    const qsizetype skipLine = (before + second).count(u'\n');
    EXPECT_TRUE(
        EnglishOf(run.load.notices)
            .contains(
                QStringLiteral("Line %1: level 3 follows level 0; the levels between are missing.")
                    .arg(skipLine)))
        << EnglishOf(run.load.notices).join(u'|').left(300).toStdString();
    EXPECT_EQ(s.IndiRecords.count(),
              before.count(u"INDI") + text.mid(before.size()).count(u"INDI"));
}

} // namespace
} // namespace rw::test
