// The primary-media assignment on a project of eleven individuals: the highlight after each
// assignment, a picture shared by two individuals serving both, OK recording exactly the
// individuals served, Cancel giving every stored field back (a mark of "N" included).
#include "EditFixture.h"

#include "edit/PrimaryAssignment.h"

#include "support/StoreChecks.h"
#include "support/StoreSnapshot.h"

#include <QTemporaryDir>

using namespace rw;
using namespace rw::testing;

namespace {

// I1: M1, M2 (a document), M3. I2: M4 (primary), M5. I3: M6. I4-I8: M7-M11, one each.
// I10 and I11 share M12; I11 also has M13.
class PrimaryAssignmentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QByteArray ged = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                         "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 OBJE @M1@\n1 OBJE @M2@\n1 OBJE @M3@\n"
                         "0 @I2@ INDI\n1 NAME Lars /Berg/\n1 OBJE @M4@\n1 OBJE @M5@\n"
                         "0 @I3@ INDI\n1 NAME Eva /Berg/\n1 OBJE @M6@\n";
        for (int i = 4; i <= 8; ++i)
            ged += QStringLiteral("0 @I%1@ INDI\n1 NAME P%1 /Holm/\n1 OBJE @M%2@\n")
                       .arg(i)
                       .arg(i + 3)
                       .toUtf8();
        ged += "0 @I10@ INDI\n1 NAME Karl /Strand/\n1 OBJE @M12@\n"
               "0 @I11@ INDI\n1 NAME Olga /Strand/\n1 OBJE @M12@\n1 OBJE @M13@\n";
        for (int m = 1; m <= 13; ++m)
            ged += QStringLiteral("0 @M%1@ OBJE\n1 FILE /pictures/p%1.jpg\n").arg(m).toUtf8();
        ged += "0 TRLR\n";
        const QString path = dir.filePath("primary.ged");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ged);
        file.close();
        ASSERT_TRUE(project.read(path));
        media("M2").Document = "Y";
        media("M4").Primary = "Y";
        media("M6").Primary = "N"; // not primary: a mark another program wrote
        ASSERT_TRUE(project.consistent());
    }
    MediaRecord& media(const char* id)
    {
        SlotTables& t = project.t();
        for (Row m = 1; m <= t.MediaRecords.count(); ++m)
            if (t.MediaRecords[m].Id == QLatin1String(id))
                return t.MediaRecords[m];
        ADD_FAILURE() << id;
        return t.MediaRecords[1];
    }
    // The candidates as "I<indi>:<file name>".
    static QStringList rows(const PrimaryAssignment& a, FamilyProject& p)
    {
        QStringList out;
        for (int r = 1; r <= a.count(); ++r)
            out << p.t().IndiRecords[a.at(r).indi].Id.toString() + u':' +
                       p.t().MediaRecords[a.at(r).media].File.toString().section(u'/', -1);
        return out;
    }

    QTemporaryDir dir;
    FamilyProject project;
};

TEST_F(PrimaryAssignmentTest, EachAssignmentDropsTheServedAndHighlightsByTheRule)
{
    PrimaryAssignment a(project.edit);
    ASSERT_EQ(rows(a, project), (QStringList{"I1:p1.jpg", "I1:p3.jpg", "I3:p6.jpg", "I4:p7.jpg",
                                             "I5:p8.jpg", "I6:p9.jpg", "I7:p10.jpg", "I8:p11.jpg",
                                             "I10:p12.jpg", "I11:p12.jpg", "I11:p13.jpg"}));
    // Each step: the row assigned, the row to highlight after it, the rows left.
    const struct {
        int row, next, left;
    } steps[] = {
        {2, 1, 9}, // Anna's second picture: both her rows go, row 1 stays highlighted
        {5, 4, 8}, // row 5 of 9, one row an individual: the row before it
        {1, 1, 7}, // row 1: the new row 1
        {5, 4, 4}, // the picture Karl shares with Olga serves both: beyond the end, the last
        {4, 3, 3}, // the last row: the new last row
        {9, 0, 3}, // no such row: nothing happens
        {1, 1, 2}, {1, 1, 1}, {1, 0, 0}, // the only one left: nothing to highlight
    };
    for (const auto& step : steps) {
        EXPECT_EQ(a.assign(step.row), step.next) << "row " << step.row;
        EXPECT_EQ(a.count(), step.left) << "row " << step.row;
    }
    EXPECT_EQ(media("M3").Primary, u"Y");
    EXPECT_TRUE(media("M1").Primary.isEmpty());
    EXPECT_EQ(media("M12").Primary, u"Y");
    EXPECT_TRUE(media("M13").Primary.isEmpty());
    std::vector<QString> served;
    for (Row indi : a.served())
        served.push_back(project.t().IndiRecords[indi].Id.toString());
    EXPECT_EQ(served,
              (std::vector<QString>{"I1", "I7", "I3", "I10", "I11", "I8", "I4", "I5", "I6"}));
    a.cancel();
}

TEST_F(PrimaryAssignmentTest, OkRecordsTheServedAndCancelPutsEveryMarkBack)
{
    const StoreSnapshot before(project.store);
    {
        PrimaryAssignment a(project.edit);
        a.assign(1);
        a.assign(1); // I3's picture, whose mark was "N"
        EXPECT_EQ(media("M6").Primary, u"Y");
        a.cancel();
    }
    EXPECT_TRUE(before.unchanged());
    EXPECT_FALSE(project.project.DataChanged);

    {
        PrimaryAssignment nothing(project.edit);
        nothing.accept();
    }
    EXPECT_TRUE(before.unchanged());
    EXPECT_FALSE(project.project.DataChanged);

    {
        PrimaryAssignment a(project.edit);
        a.assign(3); // Eva (I3)
        a.assign(1); // Anna (I1)
        a.accept();
    }
    EXPECT_EQ(media("M6").Primary, u"Y");
    EXPECT_EQ(media("M1").Primary, u"Y");
    EXPECT_TRUE(project.project.DataChanged);
    for (const char* id : {"I1", "I3"})
        EXPECT_NE(project.person(id).ChanRow, 0) << id;
    EXPECT_EQ(project.person("I4").ChanRow, 0);
    EXPECT_TRUE(StoreConsistent(project.store));
    // Those two have their pictures now: they are no candidates any more.
    PrimaryAssignment again(project.edit);
    EXPECT_EQ(again.count(), 8);
}

} // namespace
