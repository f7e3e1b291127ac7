// The References rows of notes, sources, repositories and submitters, read from the back
// references and checked against a scan of what the export writes; the GEDCOM view's lines and
// pointer marks.
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"
#include "weave/GedcomExtract.h"
#include "weave/ReferenceList.h"

#include "core/RunContext.h"
#include "display/DisplayContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "gedcom/writer/WriteRecords.h"
#include "store/EditorSettings.h"
#include "store/RecordStore.h"
#include "store/StoreFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

namespace rw {
namespace {

// Holds one store, with the display context and default settings that the calls under test take.
// Each test gets a new fixture, so the store is empty until read() runs. The order of the members
// matters: store is built from ctx and d from store, so each must be declared after the one it
// refers to.
class ReferencesTest : public ::testing::Test {
protected:
    RunContext ctx;
    RecordStore store{ctx};
    DisplayContext d{store};
    EditorSettings settings;

    // Loads a GEDCOM file into the store. An ASSERT that fails here leaves only this helper, not
    // the test that called it, and it needs the helper to return void.
    void read(const QString& path = rw::test::FixturePath("/weave/references.ged"))
    {
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(path));
    }
    SlotTables& t() { return store.active(); }

    // Reduces each row to its kind and name and leaves out the key. The result is a vector, so a
    // comparison with it checks the order and repeated rows as well as the content.
    std::vector<std::pair<QString, QString>> rows(qint16 kind, const Text& backRefs)
    {
        std::vector<std::pair<QString, QString>> out;
        for (const ReferenceRow& r : ReferenceRows(d, kind, backRefs.view()))
            out.emplace_back(r.kind, r.name);
        return out;
    }
    using Rows = std::vector<std::pair<QString, QString>>;
};

TEST_F(ReferencesTest, RowsNameEveryReferrer)
{
    read();
    const SourceRecord& parish = t().SourceRecords[store.GetSTableInd(u"S1")];
    // The birth's citation and the individual's own give Anna two rows, and the marriage and its
    // family are kept apart in the same way. QChar(0x200E) is the invisible left-to-right mark in
    // front of the second spouse; without it the names look the same but compare unequal.
    EXPECT_EQ(
        rows(ReferenceTarget::Source, parish.BackRefs),
        (Rows{{"Birth", "Anna Berg  [I1]"},
              {"Individual", "Anna Berg  [I1]"},
              {"Individual", "Karl Linden  [I2]"},
              {"Marriage", QStringLiteral("Karl Linden + ") + QChar(0x200E) + "Anna Berg [F1]"},
              {"Family", QStringLiteral("Karl Linden + ") + QChar(0x200E) + "Anna Berg [F1]"}}));
    // A note cited from a citation says so; one individual referring twice gives two rows.
    const NoteRecord& note = t().NoteRecords[store.GetNTableInd(u"N1")];
    EXPECT_EQ(rows(ReferenceTarget::Note, note.BackRefs),
              (Rows{{"Birth (Citation)", "Anna Berg  [I1]"},
                    {"Individual", "Anna Berg  [I1]"},
                    {"Individual", "Karl Linden  [I2]"},
                    {"Individual", "Karl Linden  [I2]"}}));
    const RepoRecord& archive = t().RepoRecords[store.GetRTableInd(u"R1")];
    EXPECT_EQ(rows(ReferenceTarget::Repository, archive.BackRefs),
              (Rows{{"Source", "Parish book"}, {"Source", "Census 1880"}}));

    // Must run before BackRefs of the submitter is read, because the rows below are made from that
    // field.
    BuildSubmitterRefs(store, ctx.errorReporter());
    const std::vector<ReferenceRow> submitter =
        ReferenceRows(d, ReferenceTarget::Submitter, t().SubmRecords[1].BackRefs.view());
    std::set<std::pair<QString, QString>> uses;
    for (const ReferenceRow& r : submitter)
        uses.emplace(r.kind, r.key);
    EXPECT_EQ(uses, (std::set<std::pair<QString, QString>>{
                        {"Descendants", "I" + QString::number(store.GetITableInd(u"I1"))},
                        {"Submitter", "I" + QString::number(store.GetITableInd(u"I2"))}}));
    // The submission's use, and uses that name no individual.
    const std::vector<ReferenceRow> listed =
        ReferenceRows(d, ReferenceTarget::Submitter, testing::List({"UP1", "UA99", "UX1", "UA2"}));
    // Two of the four entries give a row: UP1 the submission and UA2 the individual in row 2, with
    // the key I2. UA99 and UX1 are dropped. This is an ASSERT because the lines below index the
    // vector.
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].kind, "Submission");
    EXPECT_EQ(listed[0].name, "Project");
    EXPECT_EQ(listed[0].key, "SUBMISSION");
    EXPECT_EQ(listed[1].kind, "Ancestors");
    EXPECT_EQ(listed[1].key, "I2");
}

TEST_F(ReferencesTest, DeletedReferrersGiveNoRowAndCaptionsCount)
{
    read();
    const SourceRecord& parish = t().SourceRecords[store.GetSTableInd(u"S1")];
    // Only the flag is set and the source's back references stay as they were, so it is the
    // listing that has to skip the deleted referrer. Of the five rows Karl's own goes and four
    // stay, among them the marriage and family rows, which belong to F1 and still name him.
    t().IndiRecords[store.GetITableInd(u"I2")].Deleted = FlagTrue;
    const std::vector<ReferenceRow> left =
        ReferenceRows(d, ReferenceTarget::Source, parish.BackRefs.view());
    EXPECT_EQ(left.size(), 4u);
    // The captions cover the plural, the singular for exactly one, the plural again for zero, and
    // an empty identifier, which leaves out the brackets.
    EXPECT_EQ(ReferencesCaption(d, left.size(), "Parish book", "S1"),
              "4 references for Parish book [S1]");
    EXPECT_EQ(ReferencesCaption(d, 1, "Parish book", "S1"), "1 reference for Parish book [S1]");
    EXPECT_EQ(ReferencesCaption(d, 0, "Lund", ""), "0 references for Lund");
    EXPECT_TRUE(ReferenceRows(d, ReferenceTarget::Source, u"").empty());
    EXPECT_EQ(ReferenceTargetName(ReferenceTarget::MediaEntry,
                                  QStringLiteral("photo.jpg") + MediaKeySep + "/home/a/"),
              "photo.jpg");
}

// What the export writes for a record is the referrers' truth: every individual and family whose
// text cites the source owns a row, and no other.
TEST(ReferencesScan, RowsAgreeWithAScanOfTheExportedText)
{
    RW_NEEDS_TESTDATA();
    for (const QString& file : {rw::test::FixturePath("/weave/references.ged"),
                                rw::test::TestdataPath("/programs/gramps-sample.ged")}) {
        RunContext ctx;
        RecordStore store(ctx);
        DisplayContext d(store);
        const EditorSettings settings;
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(file)) << file.toStdString();
        SlotTables& t = store.active();
        // Without a source the loop below would compare nothing and the test would pass without
        // having checked the file.
        ASSERT_GT(t.SourceRecords.count(), 0) << file.toStdString();
        for (Row s = 1; s <= t.SourceRecords.count(); ++s) {
            // The closing @ belongs to the search text: without it the pointer to S1 would also be
            // found in a line that cites S10.
            const QString pointer =
                QStringLiteral(" SOUR @") + t.SourceRecords[s].Id.toString() + u'@';
            // Both sets hold a letter and a row number, such as I1. Sets are needed because one
            // record can cite a source several times: Anna's birth and Anna herself both come down
            // to I1, and the text scan finds her once.
            std::set<QString> fromRows, fromScan;
            for (const ReferenceRow& r :
                 ReferenceRows(d, ReferenceTarget::Source, t.SourceRecords[s].BackRefs.view())) {
                const QChar k = r.key[0];
                const Row n = r.key.mid(1).toInt();
                if (k == u'I' || k == u'F')
                    fromRows.insert(r.key);
                else if (k == u'E' || k == u'e')
                    fromRows.insert(QString(k == u'E' ? QChar(u'I') : QChar(u'F')) +
                                    t.EventRecords[n].Owner.view().mid(2).toString());
            }
            // Renders every individual for every source, and the loop below does the same for
            // families, so the time grows with the product of the two counts. Rows are numbered
            // from 1, so the loops run up to and including count().
            for (Row i = 1; i <= t.IndiRecords.count(); ++i)
                if (RenderRecordText(d, settings, ExtractKind::Individual, i).contains(pointer))
                    fromScan.insert("I" + QString::number(i));
            for (Row f = 1; f <= t.FamRecords.count(); ++f)
                if (RenderRecordText(d, settings, ExtractKind::Family, f).contains(pointer))
                    fromScan.insert("F" + QString::number(f));
            EXPECT_EQ(fromRows, fromScan) << file.toStdString() << " source " << s;
        }
    }
}

TEST_F(ReferencesTest, ASourceCitedByAHundredThousandIsListedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("many.ged");
    {
        // The inner block closes the file at its end, which flushes the buffered bytes to disk
        // before read() opens the same path.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QByteArray text = "0 HEAD\r\n1 CHAR UTF-8\r\n0 @S1@ SOUR\r\n1 TITL Roll\r\n";
        // Each individual cites the source exactly once, so the expected number of rows equals the
        // number of individuals, and the last row must be the last one written.
        for (int i = 1; i <= 100000; ++i)
            text += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME P" + QByteArray::number(i) +
                    " /Roll/\r\n1 SOUR @S1@\r\n";
        out.write(text + "0 TRLR\r\n");
    }
    read(path);
    const std::vector<ReferenceRow> listed =
        ReferenceRows(d, ReferenceTarget::Source, t().SourceRecords[1].BackRefs.view());
    EXPECT_EQ(listed.size(), 100000u);
    EXPECT_EQ(listed.back().name, "P100000 Roll  [I100000]");
}

TEST_F(ReferencesTest, ExtractLinesIndentAndMarkPointers)
{
    read();
    const Row anna = store.GetITableInd(u"I1");
    const QString text = RenderRecordText(d, settings, ExtractKind::Individual, anna);
    ASSERT_TRUE(text.startsWith(u"0 @I1@ INDI\r\n"));
    const std::vector<ExtractLine> lines = ExtractLines(d, text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "0 @I1@ INDI");
    EXPECT_FALSE(lines[0].followable()); // its own id is no pointer
    // The checks inside the loop run only when a matching line turns up. These flags make the test
    // fail if the family or the source line is absent or indented differently.
    bool sawFams = false, sawEventSource = false;
    for (const ExtractLine& line : lines) {
        // The indent is five spaces for each level, put in front of the level number: none at
        // level 0, five at level 1 and ten at level 2.
        if (line.text == QString(5, u' ') + "1 FAMS @F1@") {
            sawFams = true;
            EXPECT_EQ(line.targetKind, ExtractKind::Family);
            EXPECT_EQ(line.targetRow, store.GetFTableInd(u"F1"));
            EXPECT_EQ(line.name, QStringLiteral(" = Karl Linden + ") + QChar(0x200E) + "Anna Berg");
        }
        if (line.text == QString(10, u' ') + "2 SOUR @S1@") {
            sawEventSource = true;
            EXPECT_EQ(line.targetKind, ExtractKind::Source);
            EXPECT_EQ(line.name, " = Parish book");
        }
        if (line.text.contains(u"DESI")) {
            EXPECT_EQ(line.targetKind, ExtractKind::Submitter);
        }
    }
    EXPECT_TRUE(sawFams);
    EXPECT_TRUE(sawEventSource);

    // Pointer marking by itself: the tag is compared with its case, OBJE is never followed,
    // "@@" names nothing and a lone "@" is no pointer.
    const QString sample = QStringLiteral("0 @I1@ INDI\r\n1 famc @F1@\r\n1 OBJE @M1@\r\n"
                                          "1 FAMC @@\r\n1 FAMC @\r\n1 FAMC @F9@\r\n"
                                          "1 NOTE @N1@\r\n1 CHIL @I3@\r\n");
    const std::vector<ExtractLine> marked = ExtractLines(d, sample);
    // Eight lines come from eight line ends, so the last CRLF must not add an empty ninth line.
    ASSERT_EQ(marked.size(), 8u);
    // Index 5 is the pointer to F9. It is well formed and its tag is right, yet it cannot be
    // followed, so the form of a pointer alone is not enough.
    for (int i : {1, 2, 3, 4, 5})
        EXPECT_FALSE(marked[size_t(i)].followable()) << i;
    EXPECT_EQ(marked[6].name, " = A shared note");
    EXPECT_EQ(marked[7].targetKind, ExtractKind::Individual);
    EXPECT_EQ(marked[7].name, " = Eva Strand");
}

} // namespace
} // namespace rw
