// Tags taken wherever they stand: RIN directly below a record, MAP, and the lines of place
// definition records, whose coordinates reach the places of the file that have none.
#include "ReaderTestSupport.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace rw::test {
namespace {

QString File(std::initializer_list<const char*> body)
{
    return Ged({"0 HEAD", "1 CHAR UTF-8", "1 SOUR TEST"}) + Ged(body) + Ged({"0 TRLR"});
}

// The lines no branch took, as the processing report counts them (nothing is kept).
int LeftOut(const ReaderRun& run)
{
    static const QRegularExpression count(
        QStringLiteral("^Lines with unrecognised tags left out: (\\d+)\\."));
    for (const QString& notice : EnglishOf(run.load.notices)) {
        const QRegularExpressionMatch m = count.match(notice);
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    return 0;
}

TEST(RecordWideTags, RecordNumbersBelongToTheRecordLineOnly)
{
    ReaderRun run;
    run.load.options.PUNT = 0;
    ASSERT_TRUE(run.readText(File({
        "0 @I1@ INDI", "1 RIN 117", "1 BIRT", "2 RIN 5", // an event's RIN is not taken
        "0 @I2@ INDI", "1 RIN RIN",                      // the tag repeated is no number
        "0 @F1@ FAM", "1 RIN F-9", "0 @N1@ NOTE text", "1 RIN 44", "0 @S1@ SOUR", "1 RIN S-2",
        "0 @R1@ REPO", "1 RIN R-3", "0 @U1@ SUBM", "1 NAME Ann", "1 RIN 12", // no place for it
    })));
    const SlotTables& s = run.slot();
    EXPECT_EQ(s.IndiRecords[1].RecordNumber.toString(), u"117");
    EXPECT_TRUE(s.IndiRecords[2].RecordNumber.isEmpty());
    EXPECT_EQ(s.FamRecords[1].RecordNumber.toString(), u"F-9");
    EXPECT_EQ(s.NoteRecords[1].RecordNumber.toString(), u"44");
    EXPECT_EQ(s.SourceRecords[1].RecordNumber.toString(), u"S-2");
    EXPECT_EQ(s.RepoRecords[1].RecordNumber.toString(), u"R-3");
    EXPECT_EQ(s.SubmRecords[1].Name.toString(), u"Ann");
    EXPECT_TRUE(s.SubmRecords[1].Rfn.isEmpty());
    EXPECT_EQ(LeftOut(run), 2); // 2 RIN 5, and the submitter's, which is kept when lines are
}

TEST(RecordWideTags, PlaceDefinitionsGiveTheirCoordinatesToPlacesWithout)
{
    struct Case {
        const char* what;
        std::initializer_list<const char*> definition;
        const char* latitude;
        const char* longitude;
        int leftOut;
    } cases[] = {
        {"a definition record",
         {"0 _PLAC_DEFN", "1 PLAC Paris", "2 MAP", "3 LATI N48.85", "3 LONG E2.35"},
         "N48.85",
         "E2.35",
         0},
        {"a place record with the place as its value",
         {"0 _PLAC Paris", "1 MAP", "2 LATI N48.85", "2 LONG E2.35"},
         "N48.85",
         "E2.35",
         0},
        {"a latitude that is no latitude is left out",
         {"0 _PLAC_DEFN", "1 PLAC Paris", "2 MAP", "3 LATI north", "3 LONG E2.35"},
         "",
         "E2.35",
         1},
        {"other lines of a definition are not taken",
         {"0 _PLAC_DEFN", "1 PLAC Paris", "1 _CODE 75"},
         "",
         "",
         1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        QString text =
            Ged({"0 HEAD", "1 CHAR UTF-8", "1 SOUR TEST", "0 @I1@ INDI", "1 BIRT", "2 PLAC Paris"});
        text += Ged(k.definition) + Ged({"0 TRLR"});
        ReaderRun run;
        ASSERT_TRUE(run.readText(text));
        const PlaceDetailRecord& place = run.slot().PlaceDetailRecords[1];
        EXPECT_EQ(place.Latitude.toString(), QString::fromLatin1(k.latitude));
        EXPECT_EQ(place.Longitude.toString(), QString::fromLatin1(k.longitude));
        EXPECT_EQ(LeftOut(run), k.leftOut);
    }
}

TEST(RecordWideTags, MapBelongsBelowAPlace)
{
    ReaderRun run;
    run.load.options.PUNT = 0;
    ASSERT_TRUE(run.readText(File({"0 @I1@ INDI", "1 BIRT", "2 PLAC York", "3 MAP", "4 LATI N53.96",
                                   "4 LONG W1.08", "1 MAP"})));
    const PlaceDetailRecord& place = run.slot().PlaceDetailRecords[1];
    EXPECT_EQ(place.Latitude.toString(), u"N53.96");
    EXPECT_EQ(place.Longitude.toString(), u"W1.08");
    EXPECT_EQ(LeftOut(run), 1); // the MAP of the individual
}

} // namespace
} // namespace rw::test
