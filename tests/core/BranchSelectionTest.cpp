/*
 * Tests how branch selections are saved to, loaded from and checked against a list of latches, and
 * how the selection file's path is built. Tests fill a BranchSelections through setList, run a
 * save, a load or CheckSelHits, then compare the lists, the states or the raw bytes on disk. The
 * expected state is 0 for an empty list, 1 for a partial selection and 2 for a full one. The
 * fixture gives each test its own temporary folder and its own copy of the sample latches, so
 * changes made in one test don't reach another.
 */
#include "core/BranchSelection.h"
#include "core/ProgramError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rw;

namespace {

const QString S(QChar(0x07));

// Separators go between the identifiers and at both ends, so I2 and I3 become S I2 S I3 S. An
// empty input gives an empty string, not two bare separators, which matches the empty lists
// expected after a load.
QString listOf(const QStringList& ids)
{
    return ids.isEmpty() ? QString() : S + ids.join(S) + S;
}

// Latch 1 the subject's line; indirect 2-3 (I2, I3), associated 4 (I4), unconnected 5-6 (I5, I6).
BranchLatches sampleLatches()
{
    BranchLatches latches;
    // Latch numbers count from 1 but the container counts from 0, so latch 3 (I3) is element 2.
    latches.latches = {{"I1"}, {"I2"}, {"I3"}, {"I4"}, {"I5"}, {"I6"}};
    latches.lastIndirectLatch = 3;
    latches.lastAssociatedLatch = 4;
    return latches;
}

class BranchSelectionTest : public ::testing::Test {
protected:
    QString path() const { return dir.filePath("Smith_B_I7.secsel"); }
    void writeRaw(const QByteArray& bytes)
    {
        QFile file(path());
        // ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper;
        // the calling test runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray readRaw() const
    {
        QFile file(path());
        // An unopenable file and an empty one both give an empty array, so compare against
        // non-empty bytes to prove that a file was written.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    BranchLatches latches = sampleLatches();
};

TEST_F(BranchSelectionTest, RoundTripKeepsTheListsAndTheFileFormat)
{
    BranchSelections saved;
    saved.setList(BranchGroup::Indirect, listOf({"I2", "I3"}));
    saved.setList(BranchGroup::Unconnected, listOf({"I6"}));
    saved.SaveBranchSelects(path(), latches);
    EXPECT_EQ(readRaw(),
              QByteArray("INDIRECT:\x07I2\x07I3\x07\r\nASSOCIATED:\r\nUNCONNECTED:\x07I6\x07\r\n"));
    // No CheckSelHits call comes first: saving alone must set the states. Two of two indirect
    // branches give 2, one of two unconnected gives 1.
    EXPECT_EQ(saved.state(BranchGroup::Indirect), 2);
    EXPECT_EQ(saved.state(BranchGroup::Associated), 0);
    EXPECT_EQ(saved.state(BranchGroup::Unconnected), 1);

    BranchSelections loaded;
    loaded.LoadBranchSelects(path(), latches);
    for (BranchGroup group :
         {BranchGroup::Indirect, BranchGroup::Associated, BranchGroup::Unconnected}) {
        EXPECT_EQ(loaded.list(group), saved.list(group));
        EXPECT_EQ(loaded.state(group), saved.state(group));
    }
}

TEST_F(BranchSelectionTest, EmptyListsAndMissingFile)
{
    BranchSelections selections;
    selections.SaveBranchSelects(path(), latches);
    EXPECT_EQ(readRaw(), QByteArray("INDIRECT:\r\nASSOCIATED:\r\nUNCONNECTED:\r\n"));
    // The old value makes the check meaningful: loading must replace a list even when the file's
    // entry for it is empty.
    selections.setList(BranchGroup::Indirect, "stale");
    selections.LoadBranchSelects(path(), latches);
    EXPECT_TRUE(selections.list(BranchGroup::Indirect).isEmpty());
    EXPECT_EQ(selections.state(BranchGroup::Indirect), 0);

    selections.setList(BranchGroup::Indirect, "stale");
    // A missing file must clear the list in the same way, without throwing.
    selections.LoadBranchSelects(dir.filePath("missing.secsel"), latches);
    EXPECT_TRUE(selections.list(BranchGroup::Indirect).isEmpty());
}

TEST_F(BranchSelectionTest, ReadingRules)
{
    // Other order, a lower-case key, junk lines, a repeated key (the later one wins), LF ends.
    writeRaw("UNCONNECTED:\x07I5\x07\nindirect:\x07I2\x07\nno colon "
             "here\n:leading\nASSOCIATED:\x07I9\x07\n"
             "ASSOCIATED:\x07I4\x07\nEXTRA:\x07I2\x07");
    BranchSelections selections;
    selections.LoadBranchSelects(path(), latches);
    // Keys are case-sensitive, so the lower-case line fills nothing.
    EXPECT_TRUE(selections.list(BranchGroup::Indirect).isEmpty());
    EXPECT_EQ(selections.list(BranchGroup::Associated), listOf({"I4"}));
    EXPECT_EQ(selections.list(BranchGroup::Unconnected), listOf({"I5"}));
}

TEST_F(BranchSelectionTest, StatesOfTheGroups)
{
    // The i2, i3 row shows that 1 doesn't require a match: neither identifier is found, yet the
    // non-empty list keeps the state from being 0.
    const struct {
        QString list;
        BranchGroup group;
        int state;
    } cases[] = {
        {listOf({"I2", "I3", "I99"}), BranchGroup::Indirect,
         2}, // persons no longer in the data ignored
        {listOf({"I2"}), BranchGroup::Indirect, 1},
        {listOf({"i2", "i3"}), BranchGroup::Indirect, 1}, // identifiers compare exactly
        {listOf({"I4"}), BranchGroup::Associated, 2},
        {QString(), BranchGroup::Associated, 0},
    };
    for (const auto& c : cases) {
        BranchSelections selections;
        selections.setList(c.group, c.list);
        selections.CheckSelHits(latches);
        EXPECT_EQ(selections.state(c.group), c.state) << c.list.toStdString();
    }

    // The only missing branch belongs to a withheld person.
    BranchLatches withheld = latches;
    // Element 2 is I3. Both indirect identifiers are listed below, yet the expected state drops
    // from 2 to 1 because one of them is withheld.
    withheld.latches[2].withheld = true;
    BranchSelections selections;
    selections.setList(BranchGroup::Indirect, listOf({"I2", "I3"}));
    selections.CheckSelHits(withheld);
    EXPECT_EQ(selections.state(BranchGroup::Indirect), 1);

    // A group without branches: state 2 with a list, 0 without.
    BranchLatches noAssociated = latches;
    // Equal bounds leave the associated group with no latches.
    noAssociated.lastAssociatedLatch = noAssociated.lastIndirectLatch;
    selections.setList(BranchGroup::Associated, listOf({"I4"}));
    selections.CheckSelHits(noAssociated);
    EXPECT_EQ(selections.state(BranchGroup::Associated), 2);
}

TEST_F(BranchSelectionTest, FileNamesPerProgramDataFileAndSubject)
{
    const QString folder = dir.path();
    // The file name joins the data file's name without its last extension, a program letter (B
    // here, R for Rootpress) and the subject's identifier. Both slash styles must be recognised,
    // and only the last extension goes: Smith.family.ged keeps Smith.family.
    EXPECT_EQ(BranchSelectionPath(folder, "/home/u/Projects/Smith.rtwv", Program::Rootweave, "I7"),
              folder + "/Smith_B_I7.secsel");
    EXPECT_EQ(BranchSelectionPath(folder, "C:\\Data\\Smith.family.ged", Program::Rootpress, "I7"),
              folder + "/Smith.family_R_I7.secsel");
    EXPECT_NE(BranchSelectionPath(folder, "Smith.ged", Program::Rootpress, "I7"),
              BranchSelectionPath(folder, "Smith.ged", Program::Rootpress, "I8"));
    // A data file name without an extension is rejected.
    EXPECT_THROW(BranchSelectionPath(folder, "/home/u/Smith", Program::Rootpress, "I7"),
                 ProgramError);
}

TEST_F(BranchSelectionTest, HostileIdentifiersStayInsideTheFolder)
{
    // The target is a subfolder so that a path climbing out with .. would land in the temporary
    // folder, where the listing after the loop would reveal it.
    QDir(dir.path()).mkpath("options");
    const QString folder = dir.filePath("options");
    for (const QString& id :
         {QStringLiteral("../../etc/passwd"), QStringLiteral(".."), QStringLiteral("/abs"),
          QStringLiteral("I\\1"), QStringLiteral("a\nb"), QString::fromUtf8("Ö/..")}) {
        const QString path = BranchSelectionPath(folder, "Smith.ged", Program::Rootpress, id);
        EXPECT_EQ(QFileInfo(path).absolutePath(), folder) << id.toStdString();
        EXPECT_FALSE(QFileInfo(path).fileName().contains(u'/'));
        BranchSelections selections;
        selections.setList(BranchGroup::Indirect, listOf({"I2"}));
        selections.SaveBranchSelects(path, latches);
        EXPECT_TRUE(QFile::exists(path));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"options"});
    // Distinct identifiers keep distinct files.
    EXPECT_NE(BranchSelectionPath(folder, "S.ged", Program::Rootpress, "I/1"),
              BranchSelectionPath(folder, "S.ged", Program::Rootpress, "I_1"));
    // The slash is percent-encoded as %2F. Replacing it with an underscore would make I/1 and I_1
    // share one file.
    EXPECT_EQ(QFileInfo(BranchSelectionPath(folder, "S.ged", Program::Rootpress, "I/1")).fileName(),
              "S_R_I%2F1.secsel");
}

TEST_F(BranchSelectionTest, WriteFailuresAndBrokenLatchGroupsAreThrown)
{
    BranchSelections selections;
    EXPECT_THROW(selections.SaveBranchSelects(dir.filePath("no/such/folder/x.secsel"), latches),
                 ProgramError);

    BranchLatches broken = latches;
    // Only six latches exist, so a group bound of 99 must raise an error instead of indexing past
    // the end.
    broken.lastAssociatedLatch = 99;
    selections.setList(BranchGroup::Indirect, listOf({"I2"}));
    EXPECT_THROW(selections.CheckSelHits(broken), ProgramError);
}

} // namespace
