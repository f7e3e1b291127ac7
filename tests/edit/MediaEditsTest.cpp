// The media windows' edits on a small project with pictures, inside the edit scopes their windows
// open: a media item edited and cancelled, an owner's list reordered, trimmed and extended with
// Cancel putting every field back, OK's back references and change marks, the primary-media
// candidates and the media-records listing.
#include "EditFixture.h"

#include "edit/EditScope.h"
#include "edit/MediaEdits.h"
#include "store/Libraries.h"

#include "support/MediaSnapshot.h"

#include <QFile>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::testing;

namespace {

// The fixture writes six one-byte files and reads a GEDCOM file that names four of them, so record
// rows 1 to 4 are a.jpg to d.jpg. Anna (I1) lists rows 1 to 3, Lars (I2) row 4, and Eva (I3) none.
// new.png and other.png exist on disk but belong to no record, which lets the tests use them as
// replacements. The tests address media by these row numbers, so the order of the OBJE records
// matters.
class MediaEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "new.png", "other.png"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        const QString ged = dir.filePath("media.ged");
        QFile file(ged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray text = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n"
                          "0 @I1@ INDI\n1 NAME Anna /Berg/\n1 OBJE @M1@\n1 OBJE @M2@\n1 OBJE @M3@\n"
                          "0 @I2@ INDI\n1 NAME Lars /Berg/\n1 OBJE @M4@\n"
                          "0 @I3@ INDI\n1 NAME Eva /Berg/\n"
                          "0 @M1@ OBJE\n1 FILE DIR/a.jpg\n2 TITL Anna\n"
                          "0 @M2@ OBJE\n1 FILE DIR/b.jpg\n"
                          "0 @M3@ OBJE\n1 FILE DIR/c.jpg\n"
                          "0 @M4@ OBJE\n1 FILE DIR/d.jpg\n0 TRLR\n";
        // DIR stands in the FILE lines alone, so this replacement touches nothing else and makes
        // the paths absolute. They then equal what path() returns.
        text.replace("DIR", dir.path().toUtf8());
        file.write(text);
        // The file object stays in scope, so without this close the last bytes could still be
        // buffered when the project reads the file.
        file.close();
        ASSERT_TRUE(project.read(ged));
        ASSERT_EQ(t().MediaRecords.count(), 4);
        ASSERT_EQ(t().MediaLibrary.count(), 4);
        ASSERT_TRUE(project.consistent());
    }
    SlotTables& t() { return project.t(); }
    MediaRecord& media(Row m) { return t().MediaRecords[m]; }
    QString path(const char* name) { return dir.filePath(QString::fromLatin1(name)); }
    // Opens the list window's edit on an individual, starting from the list text the record holds
    // now. For I1 that text names rows 1, 2 and 3.
    MediaListEdit openList(const char* indi)
    {
        const Row row = project.indi(indi);
        return MediaListEdit(project.edit, {0, QStringLiteral("I%1").arg(row), "I", row},
                             t().IndiRecords[row].MediaRows.toString(), row, 0);
    }

    // Declared before the project, so it is destroyed after it and the files outlive whatever the
    // project still holds.
    QTemporaryDir dir;
    FamilyProject project;
};

TEST_F(MediaEditsTest, AnItemTakesOnlyAnExistingNewFileAndCancelPutsTheRowBack)
{
    // A complete cut-out is written straight into the row before the snapshot. It is therefore
    // part of the state that a refused file must leave alone and that Cancel must bring back.
    media(1).CutOut = "Y";
    media(1).CropWidth = 40;
    media(1).CropHeight = 30;
    media(1).CutFile = "cut.jpg";
    media(1).ThumbFile = "thumb.jpg";
    const QStringList withCut = test::MediaSnapshot(project.store);
    const ChangeTracking changesBefore = project.store.changes();

    // The scope opens before the item edit, so everything the item writes can be rolled back.
    EditScope scope(project.store);
    MediaItemEdit item(project.store, project.project, 1);
    EXPECT_FALSE(item.addMode());
    EXPECT_FALSE(item.takeFile(path("missing.jpg"))); // nothing happens to the cut-out
    EXPECT_FALSE(item.takeFile(dir.path()));          // a folder is no media file
    EXPECT_FALSE(item.takeFile(path("a.jpg")));       // the file shown already
    EXPECT_EQ(test::MediaSnapshot(project.store), withCut);
    EXPECT_FALSE(project.project.DataChanged);

    ASSERT_TRUE(item.takeFile(path("new.png")));
    EXPECT_EQ(media(1).File, path("new.png"));
    // A new file drops what was derived from the old picture: crop size, cut-out flag, cut file
    // and thumbnail.
    EXPECT_EQ(media(1).CropWidth, 0);
    EXPECT_TRUE(media(1).CutOut.isEmpty() && media(1).CutFile.isEmpty() &&
                media(1).ThumbFile.isEmpty());
    EXPECT_TRUE(project.project.DataChanged);
    item.setFlag(MediaItemEdit::Flag::Primary, true);
    item.setNotes(QStringLiteral("\a1"));
    // The numbers are left, right, top and bottom: 50 - 10 gives the width 40 and 25 - 5 the
    // height 20.
    EXPECT_TRUE(item.setCutout({10, 50, 5, 25}));
    EXPECT_EQ(media(1).CropWidth, 40);
    EXPECT_EQ(media(1).CropHeight, 20);
    // The rollback restores the row first, and cancel() then answers with the file the row shows
    // again. The change list is compared separately at the end.
    scope.rollback();
    EXPECT_EQ(item.cancel(), path("a.jpg"));
    EXPECT_EQ(item.chosenFile(), path("a.jpg"));
    EXPECT_EQ(test::MediaSnapshot(project.store), withCut);
    EXPECT_EQ(project.store.changes().MediaChangeList, changesBefore.MediaChangeList);
}

TEST_F(MediaEditsTest, AnItemMarksItselfChangedAtOkOnlyWhenAFieldChanged)
{
    {
        // A flag ticked and cleared again, the title and date given back as they were.
        EditScope scope(project.store);
        MediaItemEdit same(project.store, project.project, 2);
        same.setFlag(MediaItemEdit::Flag::Primary, true);
        same.setFlag(MediaItemEdit::Flag::Primary, false);
        // M2 has no title in the file, so empty texts are its own values. With Primary back to
        // empty as well, no field differs and accept() marks nothing.
        EXPECT_EQ(same.accept(QString(), QString(), scope), path("b.jpg"));
        scope.commit();
    }
    EXPECT_FALSE(project.project.DataChanged);
    EXPECT_TRUE(project.store.changes().MediaChangeList.isEmpty());

    // Starting from "N" shows that clearing does not go back to the earlier text: the flag goes
    // from "N" to "Y" to empty.
    media(2).Publish = "N";
    EditScope scope(project.store);
    MediaItemEdit item(project.store, project.project, 2);
    item.setFlag(MediaItemEdit::Flag::Publish, true);
    EXPECT_EQ(media(2).Publish, u"Y");
    item.setFlag(MediaItemEdit::Flag::Publish, false);
    EXPECT_TRUE(media(2).Publish.isEmpty()); // cleared is empty, never "N"
    item.accept(QStringLiteral("Title"), QStringLiteral("1900"), scope);
    scope.commit();
    EXPECT_EQ(media(2).Title, u"Title");
    EXPECT_TRUE(project.project.DataChanged);
    EXPECT_TRUE(project.store.changes().flag(ChangeKind::Media));
    // A list entry is the separator followed by the row number. Several fields of row 2 changed,
    // yet the row is entered once.
    EXPECT_EQ(project.store.changes().MediaChangeList, u"\a2");

    // A cut-out taken away clears its flag and file.
    media(3).CutOut = "Y";
    media(3).CropWidth = media(3).CropHeight = 9;
    MediaItemEdit cut(project.store, project.project, 3);
    // Left 0 to right 9 and top 0 to bottom 9 give 9 by 9, the size the row already has, so
    // nothing changes. The empty cut-out that follows does differ.
    EXPECT_FALSE(cut.setCutout({0, 9, 0, 9}));
    EXPECT_TRUE(cut.setCutout({}));
    EXPECT_TRUE(media(3).CutOut.isEmpty());
    EXPECT_EQ(media(3).CropWidth, 0);
}

TEST_F(MediaEditsTest, CancelOfTheListPutsEveryFieldBack)
{
    const QStringList before = test::MediaSnapshot(project.store);
    const bool changedBefore = project.project.DataChanged;
    EditScope scope(project.store);
    MediaListEdit list = openList("I1");
    ASSERT_EQ(list.count(), 3);
    // Positions count from 1. Moving the first down turns 1, 2, 3 into 2, 1, 3; the last cannot go
    // down nor the first up. Removing position 2 then leaves records 2 and 3.
    EXPECT_TRUE(list.moveDown(1));
    EXPECT_FALSE(list.moveDown(3));
    EXPECT_FALSE(list.moveUp(1));
    list.remove(2);
    const Row made = list.newRecord();
    EXPECT_EQ(media(made).Publish, u"Y");
    list.addNew(made, path("new.png"));
    // Dropped files get new records right after the made one, so made + 2 belongs to d.jpg. It
    // takes its title from the file name, although the project has a record of that file already.
    list.addDropped({path("other.png"), path("d.jpg")});
    EXPECT_EQ(media(made + 2).Title, u"d");
    const int copied = list.addFromLibrary(path("a.jpg"));
    // beforeEdit() and afterEdit() go in pairs around a change to an item: the memo keeps the
    // state from before, so it has to be taken before the row is written.
    const auto memo = list.beforeEdit(copied);
    media(list.mediaAt(copied)).Primary = "Y";
    list.afterEdit(copied, memo, path("a.jpg"), true);
    // The item window of the first row takes another file and is confirmed.
    const auto first = list.beforeEdit(1);
    {
        // The item's scope is nested in the list's. Its commit hands the changes to the outer
        // scope, so the list's rollback still undoes them.
        EditScope itemScope(project.store, &scope);
        MediaItemEdit item(project.store, project.project, list.mediaAt(1));
        item.takeFile(path("other.png"));
        item.accept(QStringLiteral("changed"), QString(), itemScope);
        itemScope.commit();
        EXPECT_TRUE(list.afterEdit(1, first, item.chosenFile(), false));
    }
    // Two rows were left after the removal; one new, two dropped and one from the library make
    // six.
    EXPECT_EQ(list.count(), 6);
    EXPECT_TRUE(list.changed());

    scope.rollback();
    // cancel() returns the list text that the owner's record holds, which the rollback has already
    // put back.
    EXPECT_EQ(list.cancel(), t().IndiRecords[project.indi("I1")].MediaRows.toString());
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(test::MediaSnapshot(project.store), before);
    // This fails only if the flag was set before and is now cleared. A mark left behind by the
    // confirmed item window is accepted.
    EXPECT_TRUE(project.project.DataChanged || !changedBefore); // the item window's own mark
    EXPECT_TRUE(project.consistent());
}

TEST_F(MediaEditsTest, OkWritesBackReferencesAndMarksTheOwner)
{
    MediaListEdit list = openList("I1");
    // The row is noted before the removal, since position 3 will name another record once the new
    // one is added.
    const Row removed = list.mediaAt(3);
    list.remove(3);
    const Row made = list.newRecord();
    list.addNew(made, path("new.png"));
    const Row created = list.newRecord();
    // Discarding the record takes its row out of the table again, so the count falls back to the
    // row made just before it.
    list.discardNew(created);
    EXPECT_EQ(t().MediaRecords.count(), made);
    media(list.mediaAt(1)).Primary = "Y";
    // The memo predates the tick, so afterEdit() finds item 2 newly primary and clears the flag on
    // item 1. The file is passed unchanged.
    const auto memo = list.beforeEdit(2);
    media(list.mediaAt(2)).Primary = "Y"; // the item window ticked Primary on another item
    list.afterEdit(2, memo, memo.file, false);
    EXPECT_TRUE(media(list.mediaAt(1)).Primary.isEmpty());

    const QString stored = list.accept();
    // Four records were loaded, so the made one is row 5: the list 1, 2, 3 loses 3 and gains 5.
    EXPECT_EQ(stored, QStringLiteral("\a1\a2\a%1").arg(made));
    IndiRecord& anna = project.person("I1");
    // accept() returns the list text and the caller stores it in the person. The consistency check
    // below needs that list and the back references to agree.
    anna.MediaRows = stored;
    EXPECT_TRUE(
        media(made).BackRefs.toString().contains(QStringLiteral("I%1").arg(project.indi("I1"))));
    EXPECT_FALSE(
        media(removed).BackRefs.toString().contains(QStringLiteral("I%1").arg(project.indi("I1"))));
    EXPECT_TRUE(project.project.DataChanged);
    EXPECT_TRUE(project.store.changes().flag(ChangeKind::Media));
    EXPECT_NE(anna.ChanRow, 0);
    EXPECT_TRUE(project.consistent());

    // A list given back unchanged marks nothing.
    project.project.DataChanged = false;
    MediaListEdit again = openList("I2");
    again.accept();
    EXPECT_FALSE(project.project.DataChanged);
}

TEST_F(MediaEditsTest, AnItemEditedOutsideItsListIsFollowedUpForItsOwners)
{
    // The item window's scope nests in the one the follow-up reads: it gives Anna's first
    // picture another file and makes it primary, then Cancel or OK.
    media(2).Primary = "Y";
    const auto editItem = [&](bool confirm) {
        CommandScope opened(project.store);
        EditScope window(project.store, &opened);
        media(1).File = path("new.png");
        media(1).Primary = "Y";
        // The window's scope ends before the follow-up runs, so FollowMediaItemEdit sees either
        // the restored row or the confirmed one, while the outer scope is still open for it to
        // read.
        confirm ? window.commit() : window.rollback();
        return FollowMediaItemEdit(project.edit, opened, 1);
    };
    EXPECT_FALSE(editItem(false));
    // The lookup gives a positive entry number for a key that is in the library, and zero or less
    // for one that is not.
    EXPECT_GT(ChopMediaLibFor(project.store, MediaFileKey(path("a.jpg"))), 0);
    EXPECT_LE(ChopMediaLibFor(project.store, MediaFileKey(path("new.png"))), 0);
    EXPECT_EQ(media(2).Primary, u"Y");
    EXPECT_FALSE(project.project.DataChanged);
    {
        // A scope in which nothing was written gives the follow-up nothing to do.
        CommandScope untouched(project.store);
        EXPECT_FALSE(FollowMediaItemEdit(project.edit, untouched, 3));
    }

    EXPECT_TRUE(editItem(true));
    // Confirmed: Anna's first picture has another file and is her primary one.
    EXPECT_TRUE(media(2).Primary.isEmpty());
    // The library follows the record: the new file's entry names Anna as a user, and the entry of
    // a.jpg is gone because no record shows that file any more.
    const Row entry = ChopMediaLibFor(project.store, MediaFileKey(path("new.png")));
    ASSERT_GT(entry, 0);
    EXPECT_TRUE(t().MediaLibrary[entry].Referrers.toString().contains(
        QStringLiteral("I%1").arg(project.indi("I1"))));
    EXPECT_LE(ChopMediaLibFor(project.store, MediaFileKey(path("a.jpg"))), 0);
    EXPECT_NE(project.person("I1").ChanRow, 0);
    EXPECT_TRUE(project.project.DataChanged);
    EXPECT_TRUE(project.consistent());
}

TEST_F(MediaEditsTest, PrimaryCandidatesSkipDocumentsPrimariesAndTheDeleted)
{
    const Row anna = project.indi("I1"), lars = project.indi("I2");
    media(2).Document = "Y";
    // Of rows 1 to 4 the document, row 2, is left out. Making row 4 primary then drops Lars's
    // entry, and turning rows 1 and 3 into documents empties the list.
    EXPECT_EQ(AssignMediaCandidates(project.store),
              (std::vector<AssignEntry>{{anna, 1}, {anna, 3}, {lars, 4}}));
    media(4).Primary = "Y";
    EXPECT_EQ(AssignMediaCandidates(project.store),
              (std::vector<AssignEntry>{{anna, 1}, {anna, 3}}));
    media(1).Document = media(3).Document = "Y";
    EXPECT_TRUE(AssignMediaCandidates(project.store).empty());
    // Row 1 would be a candidate again without its document mark, so the empty result below is due
    // to Anna's deletion alone.
    media(1).Document = Text();
    project.person("I1").Deleted = FlagTrue;
    EXPECT_TRUE(AssignMediaCandidates(project.store).empty());
}

TEST_F(MediaEditsTest, MediaRecordsAreListedByIdentifier)
{
    // A record without an identifier is not listed, so three of the four remain and index 1 holds
    // row 3.
    media(2).Id = Text();
    const auto rows = ListMediaRecords(project.store);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].media, 3);
    EXPECT_EQ(rows[1].id, u"M3");
    EXPECT_EQ(rows[1].file, u"c.jpg");
    EXPECT_EQ(rows[1].folder, dir.path());
    // The \b is a separator character between file name and folder, and the path is put together
    // as folder and then name. A text without it comes back as it is.
    EXPECT_EQ(StoredMediaPath(QStringLiteral("ann.jpg\bC:\\photos\\")), u"C:\\photos\\ann.jpg");
    EXPECT_EQ(StoredMediaPath(QStringLiteral("/p/ann.jpg")), u"/p/ann.jpg");
}

} // namespace
