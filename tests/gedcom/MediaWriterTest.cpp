// Media links as each export target writes them: the order and levels of the lines, the marks
// and crop numbers of other programs, relative paths, the shared records of Family Historian,
// the cut-out object of Brannoch, the merge comparison's line map, and links that lead back to
// themselves through their own notes.
#include "WriterTestSupport.h"

namespace rw::test {
namespace {

using namespace Qt::Literals::StringLiterals;

class MediaWriter : public WriterTest {
protected:
    // Adds an object with every mark set, so that each target shows which ones it writes and under
    // which tag. Format stays empty: the "FORM jpg" expected below comes from the file's
    // extension. Without an area the crop numbers stay zero while the cut-out mark remains.
    Row addMedia(bool area = true)
    {
        const Row m = t().MediaRecords.append();
        MediaRecord& r = t().MediaRecords[m];
        r.File = "/gen/media/a.jpg";
        r.Title = "Farm";
        r.Date = "1900";
        r.CutFile = "/gen/cut.jpg";
        r.ThumbFile = "/gen/thumb.jpg";
        r.Primary = "Y";
        r.Publish = "N";
        r.Document = "Y";
        r.CutOut = "Y";
        if (area)
            r.CropLeft = 10, r.CropTop = 20, r.CropWidth = 100, r.CropHeight = 50;
        return m;
    }
    // lines() hands over only what was written since it was last called, so one test can save for
    // several targets in turn.
    QStringList save(int target, QString rows, int level = 1)
    {
        c.target = target;
        SaveMedia(c, level, rows);
        return lines();
    }
};

// Most targets write the crop as left, top, width and height: 10 20 100 50. TargetBrannoch writes
// edges, the last ones counted in: right 10 + 100 - 1 = 109, bottom 20 + 50 - 1 = 69. It also puts
// the cut-out into a second OBJE with its own file and thumbnail.
TEST_F(MediaWriter, EachTargetWritesItsOwnForm)
{
    const Row m = addMedia();
    const QStringList head = {"1 OBJE", "2 TITL Farm", "2 _DATE 1900", "2 FORM jpg",
                              "2 FILE /gen/media/a.jpg"};
    const QStringList common = {"2 _PREF Y", "2 _PUBL N", "2 _DOCU Y", "2 _CUT Y",
                                "2 _CUTD 10 20 100 50"};
    struct Case {
        int target;
        QStringList lines;
    } cases[] = {
        // The own dialect gives the form below the file, as GEDCOM 5.5.1 does.
        {TargetRootweave,
         QStringList{"1 OBJE", "2 TITL Farm", "2 _DATE 1900", "2 FILE /gen/media/a.jpg",
                     "3 FORM jpg", "2 _CUT_FILE /gen/cut.jpg", "2 _THUMB_FILE /gen/thumb.jpg"} +
             common},
        {TargetGedcom551, head + common},
        {TargetFamilyTreeMaker,
         QStringList{"1 OBJE", "2 FILE /gen/media/a.jpg", "3 TITL Farm", "3 DATE 1900"} + common},
        {TargetRootsMagic, head + QStringList{"2 _PRIM Y", "2 _SCBK N", "2 _DOCU Y", "2 _CUT Y",
                                              "2 _CUTD 10 20 100 50"}},
        {TargetBrannoch, head + QStringList{"2 _SCAN Y", "2 _PRIM_CUTOUT Y",
                                            "2 _POSITION 10 20 109 69", "2 _PUBL N", "1 OBJE",
                                            "2 FORM jpg", "2 TITL Farm", "2 FILE /gen/cut.jpg",
                                            "2 _PRIM Y", "2 _THUM /gen/thumb.jpg", "2 _CUTOUT Y"}},
    };
    for (const Case& k : cases)
        EXPECT_EQ(save(k.target, RowList({m})), k.lines) << k.target;
}

TEST_F(MediaWriter, ItemsWithoutFileOrAreaAndRelativePaths)
{
    // Without a file there is neither a FILE nor a FORM line, but title and marks are still
    // written.
    const Row bare = t().MediaRecords.append();
    t().MediaRecords[bare].Title = "Farm";
    t().MediaRecords[bare].Primary = "Y";
    EXPECT_EQ(save(TargetGedcom55, RowList({bare})),
              (QStringList{"1 OBJE", "2 TITL Farm", "2 _PREF Y"}));
    const Row plain = addMedia(false);
    // The filter would also let _POSITION and _PRIM_CUTOUT through, so their absence is part of
    // the check.
    EXPECT_EQ(save(TargetBrannoch, RowList({plain})).filter(u"_P"_s),
              (QStringList{"2 _PRIM Y", "2 _PUBL N"})); // no area: no cut-out lines

    // Set only now, because the lines checked above hold full paths.
    c.settings.relativePaths = 1;
    c.exportBaseFolder = "/gen/";
    const struct {
        const char* stored;
        const char* written;
    } paths[] = {{"/gen/media/a.jpg", "media/a.jpg"},
                 {"/pics/a.jpg", "/pics/a.jpg"},
                 {"/GEN/media/a.jpg", "/GEN/media/a.jpg"}};
    // A path becomes relative only when it begins with the base folder in the same letter case;
    // any other path is written as stored.
    for (const auto& p : paths)
        EXPECT_EQ(CheckRelativeGEDPath(c, QString::fromLatin1(p.stored)),
                  QString::fromLatin1(p.written));
}

TEST_F(MediaWriter, SharedRecordsAndTheirCutOuts)
{
    const Row a = addMedia(), b = addMedia(), d = addMedia();
    // One of the three is not a cut-out, which matters for the numbers below.
    t().MediaRecords[b].CutOut.clear();
    // Indexed by media row, with entry 0 unused: all three rows belong to shared record 1. The
    // list below is indexed by that record number.
    c.sharedMediaNumber = {0, 1, 1, 1};
    c.sharedMediaRows = {QString(), RowList({a, b, d})};
    // _ASID counts the cut-outs of the shared record in the order of its rows: a is 1, b is
    // skipped and d is 2. The link to b has no number, as it means the whole picture.
    EXPECT_EQ(save(TargetFamilyHistorian, RowList({d, b})),
              (QStringList{"1 OBJE @O1@", "2 _ASID 2", "1 OBJE @O1@"}));
    // This target links by its own kind of identifier and writes no _ASID, although a is a
    // cut-out.
    EXPECT_EQ(save(TargetGedcom55Embedded, RowList({a}), 2), (QStringList{"2 OBJE @BLOBJE_1@"}));
}

TEST_F(MediaWriter, MergeLineMapPointsAtTheLinksOfTheRecord)
{
    const Row a = addMedia(), b = addMedia();
    MergeLineMaps maps;
    c.lineMaps = &maps;
    c.flags.mergeAnalysisMode = true;
    out.WriteGEDCOMRecord(0, u"@I1@ INDI");
    const QStringList written = save(TargetRootweave, RowList({a, b}));
    // A link at level 2 belongs to a structure inside the record and must add nothing to the map,
    // which therefore stays at two entries.
    SaveMedia(c, 2, RowList({a}));
    ASSERT_EQ(maps.media.size(), 2u);
    for (const MediaLineMapEntry& e : maps.media) {
        EXPECT_EQ(e.fileName, u"a.jpg");
        EXPECT_EQ(e.title, u"Farm");
        // value() gives an empty string for an index outside the list, so a wrong line number
        // fails the check instead of ending the test.
        EXPECT_EQ(written.value(int(e.line) - 1), u"1 OBJE") << e.line; // lines count from 1
    }
    EXPECT_NE(maps.media[0].line, maps.media[1].line);
}

TEST_F(MediaWriter, ALinkBackThroughItsOwnNotesIsWrittenOnce)
{
    const Row m = addMedia(false);
    const Row note = addNote(u"1"_s + ListSep, u"seen in the census"_s);
    const Row cite = addCite(u"S1"_s);
    addSource(u"S1"_s, u"Census"_s);
    // These three assignments close a ring: the object lists the note, the note the citation, and
    // the citation the object again.
    t().MediaRecords[m].NoteRows = RowList({note});
    t().NoteRecords[note].CiteRows = RowList({cite});
    t().CiteRecords[cite].MediaRows = RowList({m});
    const QStringList written = save(TargetRootweave, RowList({m}));
    // Writing has to stop when it comes back to the object it is already inside; otherwise the
    // ring would never end. The note and its citation on the way are still written, once.
    EXPECT_EQ(written.filter(u"OBJE"_s).size(), 1) << written.join(u'\n').toStdString();
    EXPECT_EQ(written.filter(u"SOUR @S1@"_s).size(), 1) << written.join(u'\n').toStdString();
}

} // namespace
} // namespace rw::test
