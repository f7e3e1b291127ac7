// Media objects as the reader takes them: links and the rows they make, the lines of an object,
// the cut-out areas below an object record's container note, citations of objects, and objects
// embedded as BLOB text, decoded byte for byte into the project's cache folder.
#include "ReaderTestSupport.h"
#include "gedcom/MediaPaths.h"

#include "core/FieldSeparators.h"
#include "gedcom/charset/Blob.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace rw::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The body lands between a complete header and the trailer. VERS is appended right after "1 GEDC",
// so it belongs to that line and gives the GEDCOM version; CHAR then steps back to level 1. Tests
// that add lines later replace the exact text "0 TRLR\r\n", so the trailer must keep that form.
QString File(std::initializer_list<const char*> body, const char* version = "5.5")
{
    return Ged({"0 HEAD", "1 SOUR TEST", "1 GEDC"}) + u"2 VERS "_s + QLatin1String(version) +
           u"\r\n"_s + Ged({"1 CHAR UTF-8"}) + Ged(body) + Ged({"0 TRLR"});
}

// Builds a row list as the tables store it: the separator stands before each number and none
// follows the last. Rows({1, 2}) is separator, 1, separator, 2; an empty list gives an empty
// string.
QString Rows(std::initializer_list<int> rows)
{
    QString out;
    for (int r : rows)
        out += ListSep + QString::number(r);
    return out;
}

// A file that cannot be opened gives an empty array, just as an empty file does, so a comparison
// only proves something when the expected bytes are not empty.
QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Finds an object by the identifier it was registered under. The lookup answers 0 for an unknown
// identifier, since rows count from 1. The result refers into the run's own tables, so the run
// must outlive it.
const MediaRecord& Media(ReaderRun& run, QStringView id)
{
    const Row row = run.store.GetOTableInd(id);
    EXPECT_NE(row, 0) << id.toString().toStdString();
    return run.slot().MediaRecords[row];
}

// Rows are numbered in the order the links are met: M1 is 1, its cut-out 2, the two objects
// written in place 3 and 4, M5 is 5, M7 is 6 and M8 is 7. M6 gets none. The record of M1 comes
// after its links and must fill row 1 instead of adding an eighth.
TEST(MediaReader, LinksMakeRowsListedByTheirOwners)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(File({
        "0 @I1@ INDI", "1 OBJE @M1@",  // the first reference makes the row
        "1 OBJE @M1@", "2 _ASID 3",    // a cut-out of M1: a row of its own
        "1 OBJE",      "2 FILE a.jpg", // written in place: never registered
        "1 OBJE",      "2 FILE a.jpg", // and each one new
        "1 SOUR @S1@", "2 OBJE @M5@",  // the citation's object
        "1 NOTE text", "2 OBJE @M6@",  // a note lists no media: the line stays unrecognised
        "1 BIRT",      "2 OBJE @M7@",  // the event's object
        "0 @F1@ FAM",  "1 OBJE @M1@",  // the same object again
        "0 @M1@ OBJE", "1 TITL Farm",  // the record fills the linked row
        "0 @S1@ SOUR", "1 TITL Census", "0 @U1@ SUBM", "1 NAME Ann", "1 OBJE @M8@",
    })));
    const SlotTables& s = run.slot();
    ASSERT_EQ(s.MediaRecords.count(), 7);
    const MediaRecord& m1 = s.MediaRecords[1];
    EXPECT_EQ(m1.Id, u"M1");
    // No line of the file sets this mark; "Y" is what an object starts with.
    EXPECT_EQ(m1.Publish, u"Y");
    EXPECT_EQ(m1.Title, u"Farm");
    EXPECT_EQ(run.store.GetOTableInd(u"M1"), 1);
    // A cut-out is registered under the object's identifier, an at sign and its _ASID number,
    // which keeps it apart from the whole object.
    EXPECT_EQ(run.store.GetOTableInd(u"M1@3"), 2);
    EXPECT_EQ(s.MediaRecords[3].File, u"a.jpg");
    EXPECT_TRUE(s.MediaRecords[3].Id.isEmpty());
    EXPECT_EQ(s.MediaRecords[4].File, u"a.jpg");
    // The second link to M1 lists row 2, the cut-out, and not row 1 again.
    EXPECT_EQ(s.IndiRecords[1].MediaRows, Rows({1, 2, 3, 4}));
    EXPECT_EQ(s.CiteRecords[1].MediaRows, Rows({5}));
    EXPECT_EQ(s.EventRecords[1].MediaRows, Rows({6}));
    EXPECT_EQ(s.FamRecords[1].MediaRows, Rows({1}));
    EXPECT_EQ(s.SubmRecords[1].MediaRows, Rows({7}));
    // The unrecognised link below the note must not register its identifier either.
    EXPECT_EQ(run.store.GetOTableInd(u"M6"), 0);
}

TEST(MediaReader, ObjectLinesAndMarks)
{
    ReaderRun run;
    // The thumbnail has to exist on disk, because a path to a missing file is not taken; _CUT_FILE
    // below shows that other case.
    const QString existing = run.write("x", u"thumb.jpg"_s);
    const QString text = File({"0 @I1@ INDI", "1 OBJE @M1@", "0 @M1@ OBJE", "1 FORM jpg",
                               "1 FILE C:\\Pics\\a.jpg", "1 _DATE 1900", "1 _PRIM y", "1 _PUBL no",
                               "1 _TYPE PHOTO DOCUMENT", "1 _CUT Y", "1 _THUMB_FILE THUMBPATH",
                               "1 _POSITION 10 20 110 220", "1 _CUT_FILE /nowhere/cut.jpg"});
    // The path of the run's folder is known only at run time, so it replaces a placeholder in the
    // finished text.
    ASSERT_TRUE(run.readText(QString(text).replace(u"THUMBPATH"_s, existing)));
    const MediaRecord& m = Media(run, u"M1");
    EXPECT_EQ(m.Format, u"jpg");
    EXPECT_EQ(m.File, u"C:\\Pics\\a.jpg");
    EXPECT_EQ(m.Date, u"1900");
    // The marks are stored as a capital "Y" or "N" whatever the file spells: "y" becomes "Y" here
    // and "no" becomes "N" below.
    EXPECT_EQ(m.Primary, u"Y");
    EXPECT_EQ(m.Publish, u"N");
    EXPECT_EQ(m.Document, u"Y");
    EXPECT_EQ(m.CutOut, u"Y");
    EXPECT_EQ(m.ThumbFile, existing);
    EXPECT_TRUE(m.CutFile.isEmpty()); // a file that is not there is not taken
    // Four numbers parted by spaces in _POSITION are left, top, right and bottom, so the width is
    // 110 - 10 = 100 and the height 220 - 20 = 200.
    EXPECT_EQ((std::array{m.CropLeft, m.CropTop, m.CropWidth, m.CropHeight}),
              (std::array{10, 20, 100, 200}));
}

// The separator decides what _POSITION means: with spaces the last two numbers are edges, with
// commas they are already width and height, so "10,20,110,220" keeps 110 and 220. _CUTD holds
// width and height too. Three numbers or a doubled space make the line unreadable, and the crop
// stays at zero.
TEST(MediaReader, CropRectanglesAndMarksThatChangeNothing)
{
    struct Case {
        const char* line;
        std::array<qint32, 4> crop; // left, top, width, height
        const char* publish;
        const char* document;
        bool preserved; // the line was not taken and is kept as it stands
    } cases[] = {
        {"1 _POSITION 10 20 110 220", {10, 20, 100, 200}, "Y", "", false},
        {"1 _POSITION 10,20,110,220", {10, 20, 110, 220}, "Y", "", false},
        {"1 _CUTD 10 20 100 200", {10, 20, 100, 200}, "Y", "", false},
        {"1 _CUTD 10 20 100", {0, 0, 0, 0}, "Y", "", true},
        {"1 _POSITION 10  20 30 40", {0, 0, 0, 0}, "Y", "", true},
        {"1 _PUBL yes", {0, 0, 0, 0}, "Y", "", false},
        {"1 _SCBK No", {0, 0, 0, 0}, "N", "", false},
        {"1 _TYPE photo", {0, 0, 0, 0}, "Y", "", true},
        {"1 _SCAN Y", {0, 0, 0, 0}, "Y", "Y", false},
    };
    for (const Case& c : cases) {
        ReaderRun run;
        // With this option unrecognised lines are kept, so an entry in TagRows shows that the
        // reader did not take the line.
        run.load.options.PUNT = 1;
        ASSERT_TRUE(run.readText(File({"0 @M1@ OBJE", c.line})));
        const MediaRecord& m = Media(run, u"M1");
        EXPECT_EQ((std::array{m.CropLeft, m.CropTop, m.CropWidth, m.CropHeight}), c.crop) << c.line;
        EXPECT_EQ(m.Publish, QLatin1String(c.publish)) << c.line;
        EXPECT_EQ(m.Document, QLatin1String(c.document)) << c.line;
        // Both directions count: a line that was understood must leave no group behind, and a line
        // that was not must leave one.
        EXPECT_EQ(m.TagRows.isEmpty(), !c.preserved) << c.line;
    }
}

// A TITL below FILE is the object's title when the header says 5.5.1, or when the program is FTM
// whatever the version. In a 5.5 file of another program the title stays empty.
TEST(MediaReader, TitleBelowFileOnlyInGedcom551AndFtm)
{
    struct Case {
        const char* version;
        const char* program;
        const char* title;
    } cases[] = {{"5.5.1", "TEST", "Farm"}, {"5.5", "TEST", ""}, {"5.5", "FTM", "Farm"}};
    for (const Case& c : cases) {
        ReaderRun run;
        // The program name is swapped in the finished text, because File() always writes TEST as
        // the source.
        const QString text =
            File({"0 @M1@ OBJE", "1 FILE a.jpg", "2 FORM jpg", "2 TITL Farm"}, c.version)
                .replace(u"1 SOUR TEST"_s, u"1 SOUR "_s + QLatin1String(c.program));
        ASSERT_TRUE(run.readText(text));
        const MediaRecord& m = Media(run, u"M1");
        EXPECT_EQ(m.Title, QLatin1String(c.title)) << c.version << c.program;
        EXPECT_EQ(m.Format, u"jpg") << "FORM below FILE is the file's form in every version";
    }
}

// The citation hangs on the object through CiteRows and takes the PAGE line below it. It comes
// before its source record, and the link is held as the identifier S1.
TEST(MediaReader, CitationsOfAnObjectAreKept)
{
    ReaderRun run;
    ASSERT_TRUE(run.readText(File({"0 @M1@ OBJE", "1 FILE a.jpg", "1 SOUR @S1@", "2 PAGE 12",
                                   "0 @S1@ SOUR", "1 TITL Census"})));
    const MediaRecord& m = Media(run, u"M1");
    ASSERT_EQ(m.CiteRows, Rows({1}));
    EXPECT_EQ(run.slot().CiteRecords[1].SourceId, u"S1");
    EXPECT_EQ(run.slot().CiteRecords[1].Page, u"12");
}

// An object record whose container note carries the area of a cut-out that a link made.
TEST(MediaReader, AreasBelowTheContainerNoteFillTheCutOut)
{
    // The container note is only a carrier for the area lines. Without text of its own it must
    // leave no note behind; with text it stays as a note of the object. The _EXCL line acts on the
    // object's Publish mark: RPT and ALL turn it to "N", NONE leaves "Y".
    struct Case {
        const char* note;    // the container NOTE line
        const char* exclude; // an _EXCL line below it, or nothing
        bool noteKept;
        const char* publish;
    } cases[] = {
        {"1 NOTE", nullptr, false, "Y"},
        {"1 NOTE Photo of the farm", nullptr, true, "Y"},
        {"1 NOTE", "2 _EXCL RPT", false, "N"},
        {"1 NOTE Photo of the farm", "2 _EXCL ALL", true, "N"},
        {"1 NOTE", "2 _EXCL NONE", false, "Y"},
    };
    for (const Case& c : cases) {
        ReaderRun run;
        // The lines are gathered at run time because the _EXCL line is optional; a null pointer in
        // the case means that it is not written.
        std::vector<QString> body = {
            "0 @I1@ INDI",     "1 OBJE @O7@", "2 _ASID 3", "0 @O7@ OBJE",
            "1 FILE farm.jpg", c.note,        "2 _ASID 3", "2 _AREA {10,20,110,220}",
            "2 _PREF Y"};
        if (c.exclude)
            body.push_back(QString::fromLatin1(c.exclude));
        // A note record after the object shows whether a dropped container note gave its row back:
        // this note must be row 1 then, and row 2 when the container note was kept.
        body.push_back("0 @N9@ NOTE later note");
        QString text = File({});
        // The trailer is taken off so that the body can follow the header, and is put back after
        // the last line.
        text.replace(u"0 TRLR\r\n"_s, QString());
        for (const QString& line : body)
            text += line + u"\r\n"_s;
        text += u"0 TRLR\r\n"_s;
        ASSERT_TRUE(run.readText(text));
        const SlotTables& s = run.slot();
        const MediaRecord& object = Media(run, u"O7");
        const MediaRecord& cut = Media(run, u"O7@3");
        EXPECT_EQ(object.NoteRows.isEmpty(), !c.noteKept) << c.note;
        EXPECT_EQ(s.NoteRecords.count(), c.noteKept ? 2 : 1) << c.note;
        EXPECT_EQ(s.NoteRecords[s.NoteRecords.count()].Text, u"later note");
        // The identifier must lead to the row the note really has, also after a container note was
        // dropped before it.
        EXPECT_EQ(run.store.GetNTableInd(u"N9"), s.NoteRecords.count());
        EXPECT_EQ(object.Publish, QLatin1String(c.publish)) << c.note;
        // The link made the cut-out's row before the object record was read, and the record's FILE
        // has to reach that row as well.
        EXPECT_EQ(cut.File, u"farm.jpg");
        EXPECT_EQ(cut.CutOut, u"Y");
        EXPECT_EQ(cut.Primary, u"Y");
        // _PREF below the note marks the cut-out it stands with, not the whole object.
        EXPECT_TRUE(object.Primary.isEmpty());
        // _AREA gives top, left, bottom and right, with both edges counted in. From
        // {10,20,110,220} come left 20, top 10, width 220 - 20 + 1 = 201 and height 110 - 10 + 1 =
        // 101.
        EXPECT_EQ((std::array{cut.CropLeft, cut.CropTop, cut.CropWidth, cut.CropHeight}),
                  (std::array{20, 10, 201, 101}));
    }
}

TEST(MediaReader, BadAreaNumbersAreReportedAndKept)
{
    ReaderRun run;
    run.load.options.PUNT = 1;
    ASSERT_TRUE(run.readText(File({"0 @I1@ INDI", "1 OBJE @O7@", "2 _ASID 3", "0 @O7@ OBJE",
                                   "1 NOTE", "2 _ASID three", "2 _AREA {10,20}"})));
    // One notice for the _ASID that is no number and one for the _AREA with two numbers instead of
    // four.
    EXPECT_EQ(EnglishOf(run.load.notices).filter(u"is not valid"_s).size(), 2);
    const MediaRecord& cut = Media(run, u"O7@3");
    // The cut-out made by the link still exists, but nothing of the unreadable area may reach it,
    // not even the mark.
    EXPECT_TRUE(cut.CutOut.isEmpty());
    EXPECT_EQ(cut.CropWidth, 0);
}

// For this source program, an OBJE block right after a link holds the extra files of the object
// linked before it. Its FILE becomes the cut-out file of M1, and its _THUM is passed over because
// no such file exists.
TEST(MediaReader, VelmoraExtraFilesOfACutOut)
{
    ReaderRun run;
    const QString cut = run.write("x", u"cut.jpg"_s);
    const QString text = File({"0 @I1@ INDI", "1 OBJE @M1@", "2 _POSITION 1 2 11 22", "1 OBJE",
                               "2 FILE CUT", "2 _THUM /nowhere.jpg", "2 FORM jpg", "1 BIRT"})
                             .replace(u"1 SOUR TEST"_s, u"1 SOUR VELMORA"_s)
                             .replace(u"2 FILE CUT"_s, u"2 FILE "_s + cut);
    // Set so that the check on TagRows can fail: without the option an unrecognised line would not
    // be kept at all.
    run.load.options.PUNT = 1;
    ASSERT_TRUE(run.readText(text));
    const MediaRecord& m = Media(run, u"M1");
    EXPECT_EQ(m.CutFile, cut);
    EXPECT_TRUE(m.ThumbFile.isEmpty());
    // The edges 1 and 11 give a width of 10.
    EXPECT_EQ(m.CropWidth, 10);
    EXPECT_EQ(run.slot().MediaRecords.count(), 1); // the OBJE block makes no object
    EXPECT_TRUE(m.TagRows.isEmpty());              // nor unrecognised lines
    // The event after the block must still go to the individual, which shows that the block ends
    // where the next level 1 line begins.
    EXPECT_EQ(run.slot().IndiRecords[1].EventRows, Rows({1}));
}

// References of the file are looked for beside it, as other programs' files keep their media.
TEST(MediaReader, FileReferencesAreFoundBesideTheGedcomFile)
{
    ReaderRun run;
    const QString base = run.dir.path() + u'/';
    // The folders must exist before the files are written into them.
    ASSERT_TRUE(QDir(base).mkpath(u"media"_s) && QDir(base).mkpath(u"photos"_s) &&
                QDir(base).mkpath(u"chosen"_s));
    // c.jpg lies in two folders on purpose, so that the case with PMEF can tell which one is
    // searched first.
    for (const char* file : {"media/a.jpg", "photos/b.jpg", "chosen/c.jpg", "photos/c.jpg"})
        run.write("x", QString::fromLatin1(file));
    run.load.options.PMEF = base + u"chosen"_s;
    // A reference whose folders do not exist here is found by its file name alone, and backslashes
    // part folders as slashes do. One that is found nowhere, and a web address, stay exactly as
    // written.
    const struct {
        const char* reference;
        QString stored;
    } cases[] = {
        {"C:\\Old\\a.jpg", base + u"media/a.jpg"_s},
        {"photos/b.jpg", base + u"photos/b.jpg"_s},
        {"photos\\b.jpg", base + u"photos/b.jpg"_s},
        {"D:\\c.jpg", base + u"chosen/c.jpg"_s}, // the import options' folder comes first
        {"../../gone/d.jpg", u"../../gone/d.jpg"_s},
        {"http://example.org/e.jpg", u"http://example.org/e.jpg"_s},
    };
    QString text = File({});
    text.replace(u"0 TRLR\r\n"_s, QString());
    int n = 0;
    for (const auto& c : cases)
        text += u"0 @M%1@ OBJE\r\n1 FILE %2\r\n"_s.arg(++n).arg(QLatin1String(c.reference));
    // The text is written into the run's folder and read from there, because the search starts
    // from the folder of the GEDCOM file.
    ASSERT_TRUE(run.read(run.write((text + u"0 TRLR\r\n"_s).toUtf8())));
    // Counting starts again so that M1, M2 and so on meet the cases in the order they were
    // written.
    n = 0;
    for (const auto& c : cases)
        EXPECT_EQ(Media(run, u"M%1"_s.arg(++n)).File, c.stored) << c.reference;
}

// Only "http:" and "ftp:" references are fetched; each copy gets a plain file name of the
// address's folder and file, whatever the address holds.
TEST(MediaReader, WebReferencesAndTheNamesOfTheirCopies)
{
    // The scheme is compared without regard to case and must stand at the start of the reference.
    EXPECT_TRUE(IsWebMediaReference(u"HTTP://example.org/a.jpg"));
    EXPECT_TRUE(IsWebMediaReference(u"ftp://example.org/a.jpg"));
    EXPECT_FALSE(IsWebMediaReference(u"https://example.org/a.jpg"));
    EXPECT_FALSE(IsWebMediaReference(u"photos/http:a.jpg"));
    // Host, folder and file are joined by underscores, and host and folder lose their dots. For
    // "/../.." the folder becomes empty, which leaves two underscores, and the file name without a
    // base gets "file" before its dots. An address that ends in a slash gets "file" as its name.
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.org/pics/a.jpg", "exampleorg_pics_a.jpg"},
        {"ftp://host/a\\b.jpg", "host_a_b.jpg"},
        {"http://example.org/../..", "exampleorg__file.."},
        {"http://example.org/", "exampleorg_file"},
    };
    for (const auto& [address, name] : cases)
        EXPECT_EQ(WebMediaCacheName(QString::fromLatin1(address)), QLatin1String(name)) << address;
}

class EmbeddedObjects : public ::testing::Test {
protected:
    ReaderRun run;
    // Ends in a slash, so that file names can be appended and folder parts compared directly.
    QString cache() const { return run.dir.path() + u"/project/Decoded Object Files/"_s; }
    // The cache folder has to be set before the file is read, because the objects are decoded
    // during the import. A test that needs the case without a project calls run.read() itself.
    bool read(const QString& path)
    {
        run.load.CacheFolder = run.dir.path() + u"/project/"_s;
        return run.read(path);
    }
    QByteArray picture() const
    {
        return ReadBytes(rw::test::FixturePath("/gedcom/media-pixels.png"));
    }
};

// A GEDCOM 5.5 chain (M1 continued by M2), an identifier that names folders, an object whose
// file lies elsewhere and one whose file name climbs out of its folder: each decodes byte for
// byte into a file of its own inside the cache folder, and an older file there stays.
TEST_F(EmbeddedObjects, DecodeByteForByteIntoFilesOfTheirOwn)
{
    // An older M1.png is put in the way first, so that the decoder has to find another name for
    // M1.
    ASSERT_TRUE(QDir().mkpath(cache()));
    QFile old(cache() + u"M1.png"_s);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older file");
    // Closing writes the buffered bytes to disk before the reader and the later comparison look at
    // the file.
    old.close();

    ASSERT_TRUE(read(rw::test::FixturePath("/gedcom/media-embedded.ged")));
    const QByteArray png = picture();
    // Guards the comparisons below: a missing fixture would give empty bytes, and those would
    // equal the empty bytes of a missing decoded file.
    ASSERT_EQ(png.size(), 86);
    EXPECT_EQ(ReadBytes(cache() + u"M1.png"_s), "older file");

    const SlotTables& s = run.slot();
    EXPECT_EQ(s.MediaRecords.count(), 4); // M2 continues M1 and makes no object
    QSet<QString> files;
    for (QStringView id : {u"M1", u"../../x", u"M3", u"M4"}) {
        const QString file = Media(run, id).File;
        EXPECT_EQ(QFileInfo(file).absolutePath() + u'/', cache()) << file.toStdString();
        EXPECT_EQ(ReadBytes(file), png) << file.toStdString();
        files.insert(file);
    }
    // The set drops duplicates, so four entries mean that no two objects share a file.
    EXPECT_EQ(files.size(), 4);
    // M1.png is taken by the older file, so the number 2 is added. M3 and M4 both ask for
    // pixels.png and are parted in the same way.
    EXPECT_EQ(Media(run, u"M1").File, cache() + u"M1 (2).png"_s);
    EXPECT_EQ(Media(run, u"M1").Title, u"Pixels");
    EXPECT_EQ(Media(run, u"M3").File, cache() + u"pixels.png"_s);
    EXPECT_EQ(Media(run, u"M4").File, cache() + u"pixels (2).png"_s);
    // Four decoded files and the older one.
    EXPECT_EQ(QDir(cache()).entryList(QDir::Files).size(), 5);
    EXPECT_EQ(QDir(run.dir.path()).entryList(QDir::Files), QStringList{}); // nothing outside
    EXPECT_TRUE(EnglishOf(run.load.notices).filter(u"embedded object"_s).isEmpty())
        << EnglishOf(run.load.notices).join(u'\n').toStdString();
}

// Four BLOB characters carry three bytes. M1 has a foreign character after 40 good ones, which
// leaves 40 / 4 * 3 = 30 bytes; M2 stops after 20 characters and gives 15. What was decoded up to
// there is still written.
TEST_F(EmbeddedObjects, DamagedAndUnfinishedObjectsDecodeAsFarAsTheyGo)
{
    const QString blob = BlobEncode(picture());
    QString text = File({"0 @M1@ OBJE", "1 FORM png", "1 BLOB"});
    // M2 names M9 as its continuation, but no such record follows, so its chain ends unfinished
    // and has to be reported.
    text.replace(u"0 TRLR\r\n"_s, u"2 CONT "_s + blob.left(40) + u"\u00e9"_s + blob.mid(40) +
                                      u"\r\n0 @M2@ OBJE\r\n1 FORM png\r\n1 BLOB\r\n2 CONT "_s +
                                      blob.left(20) + u"\r\n1 OBJE @M9@\r\n0 TRLR\r\n"_s);
    ASSERT_TRUE(read(run.write(text.toUtf8())));
    EXPECT_EQ(ReadBytes(Media(run, u"M1").File), picture().left(30));
    EXPECT_EQ(ReadBytes(Media(run, u"M2").File), picture().left(15));
    EXPECT_EQ(EnglishOf(run.load.notices).filter(u"is damaged after 40 characters"_s).size(), 1);
    EXPECT_EQ(EnglishOf(run.load.notices).filter(u"continues in the object record M9"_s).size(), 1);
}

// Some programs embed the data in an object written in place, below its owner.
TEST_F(EmbeddedObjects, AnObjectWrittenInPlaceDecodesToo)
{
    const QString text =
        File({"0 @I1@ INDI", "1 OBJE", "2 FORM png", "2 TITL Pixels", "2 BLOB"})
            .replace(u"2 BLOB\r\n"_s, u"2 BLOB\r\n3 CONT "_s + BlobEncode(picture()) + u"\r\n"_s);
    ASSERT_TRUE(read(run.write(text.toUtf8())));
    const MediaRecord& m = run.slot().MediaRecords[1];
    // With neither an identifier nor a file name to go by, the file is called "object", with the
    // form as its extension.
    EXPECT_EQ(m.File, cache() + u"object.png"_s);
    EXPECT_EQ(ReadBytes(m.File), picture());
    EXPECT_EQ(run.slot().IndiRecords[1].MediaRows, Rows({1}));
}

// Family Historian before version 4 writes each group of four characters backwards.
TEST_F(EmbeddedObjects, OldFamilyHistorianGroupsAreReadBackwards)
{
    // Reversing the bytes of each group of three before encoding, and the characters of each group
    // of four after it, builds what the old program wrote; the reader has to undo both. Of the 86
    // bytes, 28 full groups (84 bytes) are turned and the last two stay in order.
    QByteArray swapped = picture();
    for (qsizetype i = 0; i + 3 <= swapped.size() - swapped.size() % 3; i += 3)
        std::reverse(swapped.begin() + i, swapped.begin() + i + 3);
    QString blob = BlobEncode(swapped);
    for (qsizetype i = 0; i + 4 <= blob.size() - blob.size() % 4; i += 4)
        std::reverse(blob.begin() + i, blob.begin() + i + 4);
    // The header is written out here because the reader needs the program's own version below
    // SOUR, which File() does not give.
    const QString text =
        Ged({"0 HEAD", "1 SOUR FAMILY_HISTORIAN", "2 VERS 3.1", "2 NAME Family Historian",
             "1 CHAR ASCII", "0 @M1@ OBJE", "1 FORM png", "1 BLOB"}) +
        u"2 CONT "_s + blob + u"\r\n0 TRLR\r\n"_s;
    ASSERT_TRUE(read(run.write(text.toUtf8())));
    EXPECT_EQ(ReadBytes(Media(run, u"M1").File), picture());
}

// run.read() is called directly, so no cache folder is set. The lack is reported once for the
// whole file, not once for each embedded object, and the data stays with the object as kept lines.
TEST_F(EmbeddedObjects, WithoutAProjectFolderTheDataIsKept)
{
    run.load.options.PUNT = 1;
    ASSERT_TRUE(run.read(rw::test::FixturePath("/gedcom/media-embedded.ged")));
    EXPECT_EQ(EnglishOf(run.load.notices).filter(u"no project folder"_s).size(), 1);
    EXPECT_FALSE(Media(run, u"M1").TagRows.isEmpty());
    EXPECT_EQ(QDir(run.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{});
}

// The files of other programs: every object record arrives with its file reference, and the
// embedded ones decode into the cache and nowhere else.
TEST_F(EmbeddedObjects, OutsideFilesKeepEveryObjectRecord)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = TestdataFiles();
    static const QRegularExpression record(u"^0 +@([^@]+)@ +OBJE\\b"_s);
    static const QRegularExpression reference(u"^1 +FILE +(.*)$"_s);
    int embedded = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        if (bytes.size() > 1 && (bytes[0] == 0 || bytes[1] == 0))
            continue; // UTF-16: the encoding tests read those
        ReaderRun one;
        // Each file has a run of its own, but all decode into the fixture's folder, so the count
        // at the end covers all of them and equal names from different files meet.
        one.load.CacheFolder = run.dir.path() + u"/project/"_s;
        if (!one.read(path))
            continue; // refused (GEDCOM 7)
        // The identifier of the object record being scanned; any other level 0 line clears it, so
        // FILE and BLOB lines elsewhere are not counted.
        QString id;
        // An object may name several files: it holds the first, and keeps the others as lines.
        std::map<QString, QString> firstFile;
        // Turning CR into LF covers all three kinds of line end; the empty lines this makes out of
        // CRLF match nothing.
        for (const QByteArray& raw : QByteArray(bytes).replace('\r', '\n').split('\n')) {
            const QString line = QString::fromLatin1(raw).trimmed();
            if (line.startsWith(u"0 "_s)) {
                const QRegularExpressionMatch m = record.match(line);
                id = m.hasMatch() ? m.captured(1) : QString();
                if (!id.isEmpty()) {
                    EXPECT_NE(one.store.GetOTableInd(id), 0) << id.toStdString();
                }
            } else if (!id.isEmpty() && line == u"1 BLOB"_s) {
                ++embedded;
            } else if (const QRegularExpressionMatch m = reference.match(line);
                       !id.isEmpty() && m.hasMatch()) {
                // Only the part after the last backslash or slash is remembered, as the reader may
                // replace the folder when it finds the file beside the GEDCOM file. try_emplace
                // leaves the first entry in place.
                firstFile.try_emplace(id, m.captured(1).section(u'\\', -1).section(u'/', -1));
            }
        }
        for (const auto& [object, name] : firstFile) {
            const Row row = one.store.GetOTableInd(object);
            // A missing row was already reported while the lines were scanned.
            if (row != 0) {
                EXPECT_TRUE(one.slot().MediaRecords[row].File.view().endsWith(name))
                    << object.toStdString();
            }
        }
    }
    // Without at least one embedded object in the files, the count of decoded files would prove
    // nothing.
    EXPECT_GE(embedded, 1);
    EXPECT_EQ(QDir(cache()).entryList(QDir::Files).size(), embedded);
    EXPECT_EQ(QDir(run.dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{u"project"_s});
}

} // namespace
} // namespace rw::test
