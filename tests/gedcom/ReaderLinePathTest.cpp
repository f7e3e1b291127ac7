// The per-line path of the reader: pointer values read without their at signs, and the path of
// open structures, whose entries take each line's texts once the line is parsed.
#include "ReaderTestSupport.h"

#include "../support/StoreSnapshot.h"
#include "gedcom/LogicalLineSource_p.h"
#include "gedcom/ParserText_p.h"
#include "gedcom/Parser_p.h"

#include <gtest/gtest.h>

#include <limits>

namespace rw::test {
namespace {

QString File(std::initializer_list<const char*> body)
{
    return Ged({"0 HEAD", "1 CHAR UTF-8", "1 SOUR TEST"}) + Ged(body) + Ged({"0 TRLR"});
}

TEST(ReaderLinePath, PointerValuesWithoutTheirAtSigns)
{
    struct Case {
        const char* value;
        const char* id;        // WithoutAtSigns
        const char* trimmedId; // IdListItem, trimmed, without its ListSep
    };
    const Case cases[] = {
        {"@I1@", "I1", "I1"},
        {"I1", "I1", "I1"},
        {"@I@1@", "I1", "I1"},
        {"@I1", "I1", "I1"},
        {"@", "", ""},
        {"@@", "", ""},
        {"", "", ""},
        {" @F2@ ", " F2 ", "F2"},
        {"@ F2 @", " F2 ", "F2"},
        {"   ", "   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const QString value = QString::fromUtf8(c.value);
        QString buffer = QStringLiteral("left over from an earlier value");
        EXPECT_EQ(WithoutAtSigns(value, buffer).toString(), WithoutAtSigns(value));
        EXPECT_EQ(WithoutAtSigns(value, buffer).toString(), QString::fromUtf8(c.id));
        EXPECT_EQ(IdListItem(value, false, buffer).toString(), ListSep + QString::fromUtf8(c.id));
        EXPECT_EQ(IdListItem(value, true, buffer).toString(),
                  ListSep + QString::fromUtf8(c.trimmedId));
    }
}

TEST(ReaderLinePath, PointerFieldsOfRecords)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(
        File({"0 @I1@ INDI", "1 FAMC @F1@", "1 FAMS F2", "1 ALIA @I@9@", "1 ALIA @I8@",
              "1 ASSO @I7@", "1 SUBM @U1@", "0 @F1@ FAM", "1 HUSB  @I2@ ", "1 WIFE @I3@",
              "1 CHIL @I4@", "1 CHIL  @I5@  ", "1 CHIL I6", "0 @F2@ FAM", "1 CHIL @I1@"})));
    const SlotTables& s = run.slot();
    EXPECT_EQ(s.FamcLinkRecords[1].FamilyId.toString(), u"F1");
    EXPECT_EQ(s.FamsLinkRecords[1].FamilyId.toString(), u"F2");
    EXPECT_EQ(run.indi(1).Rare->AliasIds.toString(), u"\x07I9\x07I8");
    EXPECT_EQ(s.AssoRecords[1].AssocId.toString(), u"I7");
    EXPECT_EQ(run.indi(1).SubmIds.toString(), u"\x07U1");
    EXPECT_EQ(run.fam(1).HusbandId.toString(), u"I2");
    EXPECT_EQ(run.fam(1).WifeId.toString(), u"I3");
    EXPECT_EQ(run.fam(1).ChildIds.toString(), u"\x07I4\x07I5\x07I6");
    EXPECT_EQ(run.fam(2).ChildIds.toString(), u"\x07I1");
    EXPECT_EQ(run.fam(2).Id.toString(), u"F2");
}

TEST(ReaderLinePath, LinesSplitIntoLevelTagAndValue)
{
    struct Case {
        const char16_t* line;
        const char16_t* level;
        const char16_t* tag;
        const char16_t* value;
        int levelNumber;
    };
    const Case cases[] = {
        {u"1 NAME John /Smith/", u"1", u"NAME", u"John /Smith/", 1},
        {u"0 @I1@ INDI  ", u"0", u"@I1@", u"INDI", 0},
        {u"00 HEAD  ", u"00", u"HEAD", u" ", 0}, // only level "0" loses its blanks
        {u"2 DATE 1 JAN 1900 ", u"2", u"DATE", u"1 JAN 1900 ", 2},
        {u"12 _LONGERTAG value", u"12", u"_LONGERTAG", u"value", 12},
        {u"3 ABCDEFGH x", u"3", u"ABCDEFGH", u"x", 3},
        {u"3 ABCDEFG xxxxxxxx", u"3", u"ABCDEFG", u"xxxxxxxx", 3},
        {u"1 N\u00c4ME xxxxxxxx", u"1", u"N\u00c4ME", u"xxxxxxxx", 1},
        {u"1 N\u8000ME xxxxxxxx", u"1", u"N\u8000ME", u"xxxxxxxx", 1},
        {u"1  NAME y", u"1", u"", u"NAME y", 1},
        {u"1 SEX", u"1", u"SEX", u"", 1},
        {u"1 ", u"1", u"", u"", 1},
        {u"7", u"7", u"", u"", 7},
        {u"099 X", u"099", u"X", u"", 99},
        {u"100 CONT b", u"100", u"CONT", u"b", -1},
        {u"1a CONT e", u"1a", u"CONT", u"e", -1},
        {u"text without level", u"text", u"without", u"level", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.line).toStdString());
        const SplitLine split = SplitGedcomLine(QStringView(c.line));
        EXPECT_EQ(split.level.toString(), QString::fromUtf16(c.level));
        EXPECT_EQ(split.tag.toString(), QString::fromUtf16(c.tag));
        EXPECT_EQ(split.value.toString(), QString::fromUtf16(c.value));
        EXPECT_EQ(split.levelNumber, c.levelNumber);
        EXPECT_EQ(split.key, TagKeyOf(split.tag));
    }
    // The tag's key, whatever follows it and wherever the line ends.
    const QString tags[] = {
        QStringLiteral("CONC"),         QStringLiteral("_UID"), QStringLiteral("ABCDEFG"),
        QStringLiteral("ABCDEFGH"),     QStringLiteral("A"),    QStringLiteral("A\u0000B"),
        QStringLiteral("\u00e9T\u00e9")};
    const QString rests[] = {QString(), QStringLiteral(" x"), QStringLiteral(" xxxxxxxxxxxx")};
    for (const QString& tag : tags) {
        for (const QString& rest : rests) {
            const QString line = QStringLiteral("1 ") + tag + rest;
            SCOPED_TRACE(line.toStdString());
            EXPECT_EQ(SplitGedcomLine(line).key, TagKeyOf(tag));
        }
    }
}

// A level is a number of one to three digits up to 99; any other first word makes the line text
// of the value before it. A tag with characters outside ASCII is no known tag.
TEST(ReaderLinePath, LevelsAndTagsOfOddLines)
{
    ReaderRun run;
    run.load.options.PUNT = 1;
    ASSERT_TRUE(run.readText(
        File({"0 @N1@ NOTE a", "100 CONT b", "01 CONT c", "001 CONC d", "1a CONT e", "1 CONT",
              "0 @I1@ INDI", "1 N\u00c4ME x", "01 SEX F", "1  NAME y", "0  @I2@ INDI"})));
    const SlotTables& s = run.slot();
    EXPECT_EQ(s.NoteRecords[1].Text.toString(), u"a\r\n100 CONT b\r\ncd\r\n1a CONT e\r\n");
    EXPECT_EQ(run.indi(1).Sex.toString(), u"F");
    EXPECT_TRUE(run.indi(1).NameRows.isEmpty());
    ASSERT_GE(s.TagRecords.count(), 2);
    EXPECT_EQ(s.TagRecords[1].Lines.toString(), u"(0 @I1@ INDI)\r\n1 N\u00c4ME x");
    EXPECT_EQ(s.TagRecords[2].Lines.toString(), u"(0 @I1@ INDI)\r\n1  NAME y");
    EXPECT_EQ(s.IndiRecords.count(), 1) << "a level-0 line with an empty tag opens no record";
}

// Kept lines name every structure above them as it stood in the file: the entries of the path
// hold the texts of the line that opened them, not of a sibling that came before.
TEST(ReaderLinePath, KeptLinesNameTheStructuresAboveThem)
{
    struct Case {
        const char* what;
        std::initializer_list<const char*> body;
        const char* lines; // of the first group, line breaks as "|"
    };
    const Case cases[] = {
        {"siblings before the owner",
         {"0 @I1@ INDI", "1 NAME A /B/", "1 BIRT", "2 DATE 1900", "2 PLAC Here", "3 _X y"},
         "(0 @I1@ INDI)|(1 BIRT)|(2 PLAC Here)|3 _X y"},
        {"a second husband reads as the wife",
         {"0 @F1@ FAM", "1 HUSB @I1@", "1 HUSB @I2@", "2 _X y"},
         "(0 @F1@ FAM)|(1 WIFE @I2@)|2 _X y"},
        {"a record after another",
         {"0 @I1@ INDI", "1 SEX M", "0 @I2@ INDI", "1 SEX F", "2 _X y"},
         "(0 @I2@ INDI)|(1 SEX F)|2 _X y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReaderRun run;
        run.load.options.PUNT = 1;
        ASSERT_TRUE(run.readText(File(c.body)));
        ASSERT_GE(run.slot().TagRecords.count(), 1);
        EXPECT_EQ(run.slot().TagRecords[1].Lines.toString().replace(QStringLiteral("\r\n"),
                                                                    QStringLiteral("|")),
                  QString::fromUtf8(c.lines));
    }
}

// Reads the file into the active slot through the parser as the read loop does, from a source
// with the given limits: the lines either given in place, their texts copied only when the
// source is about to let them go, or copied one by one as they come.
void ParseFile(RecordStore& store, GedcomLoad& load, const QString& path,
               const LineStageLimits& limits, bool inPlace)
{
    if (store.ActiveSlot() == 1)
        store.ResetSlot(1);
    else
        store.ResetTables();
    GedcomInput input;
    ASSERT_TRUE(input.open(path, TextEncoding::Utf8));
    load.SourceProgramCode = NoSourceProgram;
    GedcomParser parser(store, load);
    parser.ProcessGEDData(-1, {}, {});
    LogicalLineSource lines(input, LineRulesOf(load), load.SourceProgramCode, limits);
    const auto parse = [&](const LogicalLineView& line) {
        load.lineNumber = line.lineNumber;
        load.NextTag = line.nextTag;
        load.NextValue = line.nextValue;
        if (inPlace)
            parser.ProcessLineInPlace(line.level, line.key, line.tag, line.value);
        else
            parser.ProcessGEDData(line.level, line.key, line.tag, line.value);
    };
    LogicalLineView line;
    while (lines.next(line)) {
        parse(line);
        if (!lines.keepsTexts())
            parser.ownLineTexts();
    }
    if (lines.last(line))
        parse(line);
    parser.ownLineTexts();
    parser.ProcessGEDData(99, GedcomParser::EndMarkerTag, {});
    parser.ProcessGEDData(0, GedcomParser::EndMarkerTag, {});
}

// The read loop gives the parser its lines in place: the path of open structures keeps views of
// the source's texts and copies them only before the source lets them go, at the end of a batch.
// Lines given so load as lines copied one by one, at any batch size, also where later lines read
// the texts of the structures above them (kept lines, child relationships, note areas) and where
// a line's text changes as it is read (HTML, place commas, the merge prefix).
TEST(ReaderLinePath, LinesGivenInPlaceLoadAsLinesCopied)
{
    ReaderRun run;
    const QString fixture = run.write(File({"0 @I1@ INDI",
                                            "1 NAME Anna /Berg/",
                                            "1 BIRT",
                                            "2 DATE 1 JAN 1900",
                                            "2 PLAC Oslo,Akershus,  Norway",
                                            "3 _X kept below a place",
                                            "2 _Y kept below an event",
                                            "1 _Z <b>bold</b> and <i>more</i>",
                                            "1 FAMS @F1@",
                                            "0 @I2@ INDI",
                                            "1 FAMC @F1@",
                                            "0 @F1@ FAM",
                                            "1 HUSB @I1@",
                                            "1 CHIL @I2@",
                                            "2 _FREL Adopted",
                                            "2 _MREL Natural",
                                            "1 CHIL @I3@",
                                            "2 _FREL Natural",
                                            "3 _V kept below a relationship",
                                            "0 @N1@ NOTE A note record with <i>mark-up</i>",
                                            "1 CONT and a second line",
                                            "1 _Q kept below a note record",
                                            "0 @M1@ OBJE",
                                            "1 FILE photo.jpg",
                                            "1 NOTE",
                                            "2 _AREA {1,2,3,4}",
                                            "0 @S1@ SOUR",
                                            "1 TITL A source",
                                            "1 _W kept below a source"})
                                          .toUtf8(),
                                      QStringLiteral("fixture.ged"));
    const LineStageLimits copiedHere{std::numeric_limits<qint64>::max(), 2048, 1 << 17, 8};
    // Every batch size on the fixture; the outside test data in batches of a few lines.
    const std::vector<LineStageLimits> all = {
        {0, 1, 1, 1}, {0, 2, 1 << 16, 2}, {0, 3, 8, 1}, {0, 64, 1 << 16, 2}};
    const std::vector<LineStageLimits> edges = {{0, 7, 64, 2}, {0, 64, 1 << 16, 2}};
    QStringList files = TestdataFiles();
    files.prepend(fixture);
    for (const int slot : {0, 1}) {
        run.store.setActiveSlot(slot);
        run.load.MergeIdPrefix = slot == 1 ? QStringLiteral("M#") : QString();
        run.load.options.PUNT = 1;
        run.load.options.HTMS = 1;
        run.load.options.NOCO = 1;
        run.load.ReadingGedcom = true;
        for (const QString& path : files) {
            SCOPED_TRACE(path.toStdString() + " in slot " + std::to_string(slot));
            ParseFile(run.store, run.load, path, copiedHere, false);
            const ::rw::testing::StoreSnapshot copied(run.store);
            for (const LineStageLimits& limits : path == fixture ? all : edges) {
                SCOPED_TRACE("batches of " + std::to_string(limits.batchLines) + " lines");
                ParseFile(run.store, run.load, path, limits, true);
                EXPECT_TRUE(copied.unchanged());
            }
        }
    }
}

} // namespace
} // namespace rw::test
