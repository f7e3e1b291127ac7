// Damaged and hostile input: each gives a notice or a refusal in words, loads what can be
// loaded and never crashes or hangs. Cancel and refusals leave the slot empty.
#include "ReaderTestSupport.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace rw::test {
namespace {

QString Fixture(const char* name)
{
    return rw::test::FixturePath("/gedcom/") + QString::fromLatin1(name);
}

bool NoticeContains(const GedcomLoad& load, const char* words)
{
    for (const QString& notice : EnglishOf(load.notices)) {
        if (notice.contains(QString::fromLatin1(words)))
            return true;
    }
    return false;
}

TEST(ReaderBadInput, GedcomSixIsRefusedOnlyByTheHeaderVersion)
{
    ReaderRun note;
    ASSERT_TRUE(note.read(Fixture("gedcom60-in-note.ged"))) << note.refusal.toStdString();
    EXPECT_EQ(note.slot().IndiRecords.count(), 1);

    ReaderRun header;
    EXPECT_FALSE(header.read(Fixture("gedcom60-header.ged")));
    EXPECT_TRUE(header.refusal.contains(u"This is a GEDCOM 6.0 file."));
    EXPECT_EQ(header.slot().IndiRecords.count(), 0) << "a refused file leaves nothing behind";
    EXPECT_FALSE(header.context.flags().processActive);
}

// One damaged file: whether it loads, how many individuals arrive, the words the processing
// report or the refusal must hold, and what else must be true of the slot.
struct BadFile {
    const char* fixture;
    bool loads;
    Row individuals;
    std::vector<const char*> words; // in the notices when it loads, in the refusal when not
    std::function<void(ReaderRun&)> check = {};
};

class ReaderBadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(ReaderBadFiles, LoadWhatTheyHoldAndSaySo)
{
    const BadFile& bad = GetParam();
    ReaderRun run;
    EXPECT_EQ(run.read(Fixture(bad.fixture)), bad.loads) << run.refusal.toStdString();
    EXPECT_EQ(run.slot().IndiRecords.count(), bad.individuals);
    if (!bad.loads) {
        EXPECT_FALSE(run.context.flags().processActive);
    }
    for (const char* words : bad.words) {
        if (bad.loads)
            EXPECT_TRUE(NoticeContains(run.load, words))
                << words << " not in " << EnglishOf(run.load.notices).join(u'|').toStdString();
        else
            EXPECT_TRUE(run.refusal.contains(QString::fromLatin1(words))) << words;
    }
    if (bad.check)
        bad.check(run);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReaderBadFiles,
    ::testing::Values(
        BadFile{"bad-truncated.ged", true, 2, {"trailer"}},
        BadFile{"bad-levels-out-of-order.ged",
                true,
                2,
                {"level 3 follows level 1", "level 4 follows level 2"},
                [](ReaderRun& run) {
                    // The date that lost its event is not written into another structure.
                    EXPECT_EQ(run.slot().EventRecords[1].Date.toString(), QString());
                }},
        BadFile{"bad-duplicate-id.ged",
                true,
                2,
                {"@I1@ is used by a second INDI record"},
                [](ReaderRun& run) {
                    EXPECT_EQ(run.store.GetITableInd(u"I1"), 1);
                    EXPECT_EQ(run.slot().IndiRecords[2].Id.toString(), u"I2");
                    EXPECT_EQ(run.store.GetITableInd(u"I2"), 2);
                }},
        // Repeats in each kind that is never looked up, in another letter case and apart only by
        // a NUL; the renamed records take numbers that no record of the file uses.
        BadFile{
            "bad-repeated-ids.ged",
            true,
            5,
            {"the identifier @I1@ is used by a second INDI record; that record is now @I3@, and "
             "references to @I1@ lead to the first.",
             "@i1@ is used by a second INDI record; that record is now @I4@",
             "@I1@ is used by a second INDI record; that record is now @I5@",
             "@F1@ is used by a second FAM record; that record is now @F2@",
             "@R1@ is used by a second REPO record; that record is now @R2@", "NUL"},
            [](ReaderRun& run) {
                const SlotTables& t = run.slot();
                const char16_t* ids[] = {u"I1", u"I3", u"I4", u"I5", u"I2"};
                for (Row r = 1; r <= 5; ++r) {
                    EXPECT_EQ(t.IndiRecords[r].Id.toString(), QStringView(ids[r - 1]));
                    EXPECT_EQ(run.store.GetITableInd(ids[r - 1]), r);
                }
                EXPECT_EQ(t.FamRecords[2].Id.toString(), u"F2");
                EXPECT_EQ(t.RepoRecords[2].Id.toString(), u"R2");
                EXPECT_EQ(run.store.GetFTableInd(u"F1"), 1);
            }},
        BadFile{
            "bad-nul-byte.ged",
            true,
            1,
            {"NUL"},
            [](ReaderRun& run) { EXPECT_EQ(run.slot().NameRecords[1].Given.toString(), u"Anna"); }},
        // The marks of the project file cannot be stored: a value holding one would come back
        // otherwise from the project (a line break, or a run of empty values). DEL means
        // nothing and would reach file names built from the data. The lines themselves stay.
        BadFile{"bad-marks.ged",
                true,
                1,
                {"Lines with control characters (NUL, Chr(2), Chr(5) or Chr(127)): 4. The "
                 "characters were removed; the lines were read."},
                [](ReaderRun& run) {
                    const SlotTables& t = run.slot();
                    EXPECT_EQ(t.NameRecords[1].Given.toString(), u"Ann");
                    EXPECT_EQ(t.NameRecords[1].Surname.toString(), u"Roe");
                    ASSERT_EQ(t.NoteRecords.count(), 1);
                    EXPECT_EQ(t.NoteRecords[1].Text.toString(), u"onetwo\r\nthree");
                    for (Row r = 1; r <= t.EventRecords.count(); ++r)
                        for (const QChar c : t.EventRecords[r].Rare->Descriptor.toString())
                            EXPECT_GE(c.unicode(), 0x20);
                }},
        BadFile{"bad-ancestry-loop.ged",
                true,
                4,
                {"@I3@ is recorded as their own ancestor"},
                [](ReaderRun& run) {
                    // One notice for each of the two loops; the plain child is in none.
                    EXPECT_EQ(EnglishOf(run.load.notices).filter(u"own ancestor").size(), 2);
                    EXPECT_FALSE(NoticeContains(run.load, "@I4@"));
                    EXPECT_EQ(run.slot().FamRecords.count(), 3);
                }},
        BadFile{"bad-pointer-ring.ged",
                true,
                1,
                {},
                [](ReaderRun& run) {
                    EXPECT_EQ(run.slot().NoteRecords.count(), 2);
                    EXPECT_TRUE(EnglishOf(run.load.notices).filter(u"own ancestor").isEmpty());
                }},
        BadFile{"bad-binary.ged", false, 0, {"This does not appear to be a valid GEDCOM file."}}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        std::string name = info.param.fixture;
        name = name.substr(4, name.size() - 8); // without "bad-" and ".ged"
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

// In GEDCOM 7 @VOID@ is the null pointer: a link to no record, not to a missing one. In earlier
// versions it is an identifier like any other.
TEST(ReaderBadInput, AVoidPointerIsNoMissingLinkInGedcomSeven)
{
    for (const auto& [version, missing] :
         {std::pair("2 VERS 7.0", false), std::pair("2 VERS 7.0.14", false),
          std::pair("2 VERS 5.5.1", true)}) {
        SCOPED_TRACE(version);
        ReaderRun run;
        ASSERT_TRUE(run.readText(
            Ged({"0 HEAD", "1 GEDC", version, "1 CHAR UTF-8", "0 @I1@ INDI", "1 FAMC @VOID@",
                 "0 @F1@ FAM", "1 HUSB @VOID@", "1 CHIL @VOID@", "0 TRLR"})));
        EXPECT_EQ(NoticeContains(run.load, "Links to records that are not in the file"), missing);
    }
}

TEST(ReaderBadInput, WhatIsNoFileIsRefusedInWords)
{
    ReaderRun missing;
    EXPECT_FALSE(missing.read(missing.dir.filePath(QStringLiteral("missing.ged"))));
    EXPECT_EQ(missing.refusal, u"Path/File Access Error.");
    EXPECT_FALSE(missing.context.flags().processActive);

    ReaderRun empty;
    EXPECT_FALSE(empty.read(empty.write(QByteArray())));
    EXPECT_EQ(empty.refusal, u"This does not appear to be a valid GEDCOM file.");
}

TEST(ReaderBadInput, AMegabyteLineIsOneValue)
{
    ReaderRun run;
    const QString note(1 << 20, u'x');
    ASSERT_TRUE(run.readText(Ged({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI"}) +
                             QStringLiteral("1 NOTE ") + note + QStringLiteral("\r\n0 TRLR\r\n")));
    ASSERT_EQ(run.slot().NoteRecords.count(), 1);
    EXPECT_EQ(run.slot().NoteRecords[1].Text.size(), note.size());
}

// The bar's percentages as a load moves it.
struct BarLog : ProjectProgress {
    BarLog()
    {
        progress = [this](const QString&, qint64 done, qint64 total) {
            if (total > 0)
                values.push_back(int(done * 100 / total));
        };
    }
    BarLog(const BarLog&) = delete;
    std::vector<int> values;
};

// Cancels the load at the first progress step after the start.
struct CancellingProgress : BarLog {
    explicit CancellingProgress(RunContext& context)
    {
        progress = [this, &context](const QString&, qint64 done, qint64 total) {
            if (total == 0)
                return;
            if (done > 0)
                context.flags().processActive = false;
            values.push_back(int(done * 100 / total));
        };
    }
};

QString ManyIndividuals(int count)
{
    QString text = Ged({"0 HEAD", "1 CHAR UTF-8"});
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("0 @I%1@ INDI\r\n1 NAME Person%1 /Family/\r\n1 BIRT\r\n2 DATE "
                               "1 JAN 1900\r\n2 PLAC Town %1\r\n")
                    .arg(i);
    return text + Ged({"0 TRLR"});
}

TEST(ReaderBadInput, CancelLeavesTheSlotInItsResetState)
{
    ReaderRun run;
    CancellingProgress progress(run.context);
    EXPECT_FALSE(run.read(run.write(ManyIndividuals(3000).toUtf8()), nullptr, &progress));
    EXPECT_TRUE(run.refusal.isEmpty());
    EXPECT_EQ(run.slot().IndiRecords.count(), 0);
    EXPECT_EQ(run.slot().EventRecords.count(), 0);
    EXPECT_EQ(run.store.GetITableInd(u"I1"), 0);
    EXPECT_EQ(run.slot().PlaceLibrary.count(), 0);
    ASSERT_GE(progress.values.size(), 2u);
    EXPECT_EQ(progress.values.front(), 0);
}

TEST(ReaderBadInput, ProgressRunsToTheEnd)
{
    BarLog progress;
    QString label;
    progress.stage = [&label](const QString&, const QString& text) { label = text; };
    ReaderRun run;
    ASSERT_TRUE(run.read(run.write(ManyIndividuals(3000).toUtf8()), nullptr, &progress));
    EXPECT_EQ(label, u"Importing GEDCOM file...");
    ASSERT_FALSE(progress.values.empty());
    EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end()));
    EXPECT_EQ(progress.values.back(), 100);
    EXPECT_EQ(run.slot().IndiRecords.count(), 3000);
    EXPECT_EQ(run.slot().PlaceLibrary.count(), 3000);
}

} // namespace
} // namespace rw::test
