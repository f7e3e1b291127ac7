// The per-line path of the reader: pointer values read without their at signs, and the path of
// open structures, whose entries take each line's texts once the line is parsed.
#include "ReaderTestSupport.h"

#include "gedcom/ParserText.h"

#include <gtest/gtest.h>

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
        EXPECT_EQ(IdListItem(value, false, buffer).toString(),
                  ListSep + QString::fromUtf8(c.id));
        EXPECT_EQ(IdListItem(value, true, buffer).toString(),
                  ListSep + QString::fromUtf8(c.trimmedId));
    }
}

TEST(ReaderLinePath, PointerFieldsOfRecords)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(File({
        "0 @I1@ INDI", "1 FAMC @F1@", "1 FAMS F2", "1 ALIA @I@9@", "1 ALIA @I8@",
        "1 ASSO @I7@", "1 SUBM @U1@", "0 @F1@ FAM", "1 HUSB  @I2@ ", "1 WIFE @I3@",
        "1 CHIL @I4@", "1 CHIL  @I5@  ", "1 CHIL I6", "0 @F2@ FAM", "1 CHIL @I1@"})));
    const SlotTables& s = run.slot();
    EXPECT_EQ(s.FamcLinkRecords[1].FamilyId.toString(), u"F1");
    EXPECT_EQ(s.FamsLinkRecords[1].FamilyId.toString(), u"F2");
    EXPECT_EQ(run.indi(1).AliasIds.toString(), u"\x07I9\x07I8");
    EXPECT_EQ(s.AssoRecords[1].AssocId.toString(), u"I7");
    EXPECT_EQ(run.indi(1).SubmIds.toString(), u"\x07U1");
    EXPECT_EQ(run.fam(1).HusbandId.toString(), u"I2");
    EXPECT_EQ(run.fam(1).WifeId.toString(), u"I3");
    EXPECT_EQ(run.fam(1).ChildIds.toString(), u"\x07I4\x07I5\x07I6");
    EXPECT_EQ(run.fam(2).ChildIds.toString(), u"\x07I1");
    EXPECT_EQ(run.fam(2).Id.toString(), u"F2");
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

} // namespace
} // namespace rw::test
