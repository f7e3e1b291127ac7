// The persons, families and notes of a full build made in parts on several threads give the
// model, the processing log and the day/month order evidence that one thread building them in
// turn gives: every file of the outside test data, and a generated file of many persons, families
// and notes that meets what the parts must carry over (notices, associations, adoptions, withheld
// persons, children, media, numeric dates).
#include "ModelTestSupport.h"

#include "report/model/ParallelTasks.h"
#include "support/OutsideFiles.h"
#include "support/TestdataFiles.h"

#include <gtest/gtest.h>

#include <set>

using namespace rw;
using namespace rw::testing;

namespace {

struct StoreOf {
    RunContext context;
    RecordStore store{context};
    QString path;
    bool read(const QString& gedcom)
    {
        path = QFileInfo(gedcom).absoluteFilePath();
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        load.GedcomFile = path;
        GedcomReader reader(store, load);
        return reader.ReadGEDCOMFile(path);
    }
};

struct Built {
    ReportModel model;
    LoadOutcome outcome;
};

void Build(StoreOf& source, Built& built, const LoaderOptions& options, unsigned threads,
           qint32 personsPerPart, bool ownTexts = false)
{
    BuildRequest request;
    request.ownTexts = ownTexts;
    request.mediaFolders.gedcomFile = source.path;
    request.buildThreads = threads;
    request.personsPerPart = personsPerPart;
    built.outcome = LoadModelFromStore(source.store, built.model, options, request, source.context);
}

// Every difference of a build in parts from the build on one thread, the log's lines included.
std::vector<std::string> PartsDifferences(StoreOf& source, const LoaderOptions& options,
                                          unsigned threads, qint32 personsPerPart)
{
    Built one;
    Build(source, one, options, 1, 0);
    Built parts;
    Build(source, parts, options, threads, personsPerPart);
    std::vector<std::string> out = CompareModels(one.model, parts.model);
    if (one.outcome.loaded != parts.outcome.loaded)
        out.push_back("loaded differs");
    if (one.outcome.log != parts.outcome.log) {
        out.push_back("log differs: " + std::to_string(one.outcome.log.size()) + " | " +
                      std::to_string(parts.outcome.log.size()) + " lines");
        for (qsizetype k = 0; k < std::min(one.outcome.log.size(), parts.outcome.log.size()); ++k)
            if (one.outcome.log[k] != parts.outcome.log[k]) {
                out.push_back("line " + std::to_string(k) + ": " + Str(one.outcome.log[k]) + " | " +
                              Str(parts.outcome.log[k]));
                break;
            }
    }
    return out;
}

LoaderOptions Withholding()
{
    ReportOptions options;
    options.IgnorePrivateData = 1;
    options.IgnoreConfidentialData = 1;
    return LoaderOptions(options);
}

void ExpectNone(const std::vector<std::string>& differences)
{
    for (size_t k = 0; k < differences.size() && k < 20; ++k)
        ADD_FAILURE() << differences[k];
}

// Persons with what crosses from one person to the next or from a part to the run: numeric
// dates that prove day/month order either way, dates with notices, missing names and
// associates, adoptions, several parent families, confidential records, citations, notes, media
// files that are not there, and notes of their own that cite dated sources.
QByteArray ManyPersons(int persons)
{
    QByteArray records = "0 @S1@ SOUR\n1 TITL Parish book\n0 @N1@ NOTE A shared note\n";
    const char* dates[] = {"12 JAN 1800",
                           "03/04/1850",
                           "13/04/1851",
                           "04/13/1852",
                           "ABT 1790",
                           "JUN QTR 1850",
                           "@#DJULIAN@ 1 MAR 1700",
                           "31 FEB 1801",
                           "1850-1860",
                           "BET 1800 AND 1810"};
    for (int i = 1; i <= persons; ++i) {
        const QByteArray n = QByteArray::number(i);
        records += "0 @I" + n + "@ INDI\n";
        if (i % 97 != 0)
            records += "1 NAME " + QByteArray(i % 5 ? "Anna" : "van der Berg") + " Maria /" +
                       (i % 3 ? "Lee" : "de la Cruz") + QByteArray::number(i % 41) + "/" +
                       (i % 11 ? "" : " Jr.") + "\n";
        if (i % 59 == 0)
            records += "1 NAME Second /Name/\n";
        records += "1 SEX " + QByteArray(i % 2 ? "M" : "F") + "\n";
        records += "1 BIRT\n2 DATE " + QByteArray(dates[i % 10]) + "\n2 PLAC Town " +
                   QByteArray::number(i % 53) + ", County\n";
        if (i % 29 == 0)
            records += "1 BIRT\n2 DATE 1801\n";
        records += "1 DEAT\n2 DATE " + QByteArray(dates[(i / 10) % 10]) + "\n2 AGE " +
                   QByteArray::number(40 + i % 50) + "y\n2 CAUS fever.\n";
        if (i % 7 == 0)
            records += "1 OCCU Miller\n2 PLAC Mill " + QByteArray::number(i % 13) + "\n";
        if (i % 101 == 0)
            records += "1 RESN Confidential\n";
        if (i % 13 == 0 && i < persons)
            records += "1 ASSO @I" + QByteArray::number(i + 1) + "@\n2 RELA Godfather\n";
        if (i % 211 == 0)
            records += "1 ASSO @I99999999@\n2 RELA Witness\n";
        // One person and one family named by persons all through the file: their lists of
        // those naming them keep the persons' order.
        if (i % 401 == 0)
            records += "1 ASSO @I1@\n2 RELA Friend\n";
        if (i % 449 == 0)
            records += "1 ASSO @F1@\n2 TYPE FAM\n2 RELA Witness\n";
        if (i % 23 == 0)
            records += "1 OBJE\n2 FILE missing" + n + ".jpg\n2 FORM jpg\n";
        if (i % 5 == 0)
            records += "1 SOUR @S1@\n2 PAGE p. " + n + "\n2 DATA\n3 DATE 5/6/1850\n";
        if (i % 31 == 0)
            records += "1 NOTE @N1@\n";
        if (i % 19 == 0)
            records += "1 ADOP\n2 DATE 1855\n";
        if (i > 2) {
            records += "1 FAMC @F" + QByteArray::number((i - 1) / 2) + "@\n";
            if (i % 17 == 0)
                records +=
                    "1 FAMC @F" + QByteArray::number((i - 1) / 4 + 1) + "@\n2 PEDI adopted\n";
        }
        records += "1 FAMS @F" + QByteArray::number((i + 1) / 2) + "@\n";
    }
    // Families with children (some named only by the children's links), a divorce, a note, a
    // missing picture, a date with a notice, a repeated marriage.
    for (int f = 1; f <= persons / 2; ++f) {
        records += "0 @F" + QByteArray::number(f) + "@ FAM\n1 HUSB @I" +
                   QByteArray::number(2 * f - 1) + "@\n1 WIFE @I" + QByteArray::number(2 * f) +
                   "@\n1 MARR\n2 DATE " + QByteArray::number(1720 + f % 280) + "\n";
        for (int child : {2 * f + 1, 2 * f + 2})
            if (f % 3 != 0 && child <= persons)
                records += "1 CHIL @I" + QByteArray::number(child) + "@\n";
        if (f % 41 == 0)
            records += "1 DIV\n2 DATE 05/06/1790\n2 PLAC Court " + QByteArray::number(f % 7) + "\n";
        if (f % 43 == 0)
            records += "1 NOTE @N1@\n";
        if (f % 37 == 0)
            records += "1 OBJE\n2 FILE famphoto" + QByteArray::number(f) + ".jpg\n2 FORM jpg\n";
        if (f % 47 == 0)
            records += "1 MARR\n2 DATE 31 FEB 1802\n";
    }
    // Notes of their own, some in HTML, citing the source with dates that prove day/month order
    // or bring a notice.
    for (int n = 2; n <= persons / 40; ++n)
        records += "0 @N" + QByteArray::number(n) + "@ NOTE " +
                   QByteArray(n % 3 ? "Note " : "<p>Note</p> ") + QByteArray::number(n) +
                   "\n1 SOUR @S1@\n2 PAGE f. " + QByteArray::number(n) + "\n2 DATA\n3 DATE " +
                   QByteArray(n % 9 ? dates[(n * 7) % 10] : "1 JAN 2999") + "\n3 TEXT Entry " +
                   QByteArray::number(n) + "\n";
    return records;
}

// The text blocks of every record and library row of the store's active slot.
template <class R> void AddBlocks(const R& row, std::set<const void*>& blocks)
{
    forEachField(row, [&](const char*, const auto& value, unsigned) {
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Text>)
            if (!value.isEmpty())
                blocks.insert(value.block());
    });
}

std::set<const void*> StoreBlocks(RecordStore& store)
{
    std::set<const void*> blocks;
    SlotTables& tables = store.active();
    tables.forEachTable([&](const auto& table) {
        for (Row r = 1; r <= table.count(); ++r)
            AddBlocks(table[r], blocks);
    });
    for (const auto* library : {&tables.PlaceLibrary, &tables.PlaceImportList})
        for (Row r = 1; r <= library->count(); ++r)
            AddBlocks((*library)[r], blocks);
    for (Row r = 1; r <= tables.MediaLibrary.count(); ++r)
        AddBlocks(tables.MediaLibrary[r], blocks);
    return blocks;
}

// The fields of the model that hold a block of the store: "Table[row].Field".
template <class R>
void SharedWithStore(const char* name, const ReportTable<R>& table,
                     const std::set<const void*>& store, std::vector<std::string>& out)
{
    for (qint32 row = 1; row <= table.count(); ++row)
        forEachField(table[row], [&](const char* field, const auto& value, unsigned) {
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Text>)
                if (!value.isEmpty() && store.count(value.block()))
                    out.push_back(std::string(name) + "[" + std::to_string(row) + "]." + field);
        });
}

std::vector<std::string> SharedWithStore(const ReportModel& model, RecordStore& store)
{
    const std::set<const void*> blocks = StoreBlocks(store);
    std::vector<std::string> out;
    SharedWithStore("ReportIndis", model.ReportIndis, blocks, out);
    SharedWithStore("ReportFams", model.ReportFams, blocks, out);
    SharedWithStore("ReportEvents", model.ReportEvents, blocks, out);
    SharedWithStore("ReportMediaItems", model.ReportMediaItems, blocks, out);
    SharedWithStore("ReportNoteItems", model.ReportNoteItems, blocks, out);
    SharedWithStore("ReportSourceItems", model.ReportSourceItems, blocks, out);
    SharedWithStore("ReportRepoItems", model.ReportRepoItems, blocks, out);
    SharedWithStore("SubjectNameList", model.SubjectNameList, blocks, out);
    SharedWithStore("DateIndex", model.DateIndex, blocks, out);
    SharedWithStore("PlaceIndex", model.PlaceIndex, blocks, out);
    SharedWithStore("OccupationIndex", model.OccupationIndex, blocks, out);
    SharedWithStore("DeathCauseIndex", model.DeathCauseIndex, blocks, out);
    return out;
}

} // namespace

TEST(ModelParts, EveryTestFileBuildsTheSameInPartsAsInTurn)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = rw::test::TestdataGedcomFiles();
    ASSERT_GE(files.size(), 20);
    for (const QString& path : files) {
        SCOPED_TRACE(Str(path));
        StoreOf source;
        if (!source.read(path))
            continue;
        ExpectNone(PartsDifferences(source, LoaderOptions(), 4, 2));
        ExpectNone(PartsDifferences(source, Withholding(), 3, 5));
    }
}

TEST(ModelParts, AGeneratedFileBuildsTheSameInPartsOfAnySize)
{
    QTemporaryDir dir;
    const int persons = 36000;
    StoreOf source;
    ASSERT_TRUE(
        source.read(WriteTestGedcom(dir, QStringLiteral("many.ged"), ManyPersons(persons))));
    Built one;
    Build(source, one, Withholding(), 1, 0);
    ASSERT_TRUE(one.outcome.loaded);
    // The file meets what the parts carry over.
    EXPECT_GT(one.model.totals.MDstackCount, 0);
    EXPECT_GT(one.model.totals.DMstackCount, 0);
    EXPECT_GT(one.model.totals.WithheldIndiCount, 0);
    EXPECT_NE(one.model.totals.SeveralParentFamilies, 0);
    EXPECT_GT(one.outcome.log.size(), 1000);
    // Large enough for the date index to be sorted and moved side by side.
    EXPECT_GT(one.model.DateIndex.count(), 1 << 16);
    // Parts as the build sizes them for the machine's threads, and many small parts on a few
    // threads.
    ExpectNone(PartsDifferences(source, Withholding(), 0, 0));
    ExpectNone(PartsDifferences(source, Withholding(), 3, 7));
    ExpectNone(PartsDifferences(source, LoaderOptions(), 8, 1000));
}

// The rows of a large table rebuilt side by side: each row once, where the order puts it, with
// its texts, in room of exactly the rows; shared texts stay shared and sound.
TEST(ModelParts, RowsRebuiltSideBySideMoveEachRowOnceInOrder)
{
    const qint32 count = 200000;
    const Text shared = QStringLiteral("shared by every tenth row");
    const auto fill = [&](ReportTable<DateIndexRow>& table) {
        table.reset(count);
        for (qint32 i = 1; i <= count; ++i) {
            table[i].FirstPerson = i;
            table[i].DateText = QString::number(i);
            if (i % 10 == 0)
                table[i].FullPlace = shared;
        }
    };
    std::vector<qint32> order(static_cast<size_t>(count));
    for (qint32 i = 0; i < count; ++i)
        order[size_t(i)] = qint32((qint64(i) * 7919) % count); // a permutation: 7919 is prime
    for (unsigned threads : {1u, 5u}) {
        SCOPED_TRACE(threads);
        ReportTable<DateIndexRow> table;
        fill(table);
        table.reserve(count * 2);
        RebuildRows(table, {}, threads);
        EXPECT_EQ(table.capacity(), size_t(count) + 1);
        RebuildRows(table, order, threads);
        ASSERT_EQ(table.count(), count);
        qint32 wrong = 0;
        for (qint32 k = 1; k <= count; ++k) {
            const qint32 from = order[size_t(k - 1)] + 1;
            const DateIndexRow& row = table[k];
            if (row.FirstPerson != from || row.DateText.view() != QString::number(from) ||
                (from % 10 == 0) != (row.FullPlace == shared))
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_EQ(shared.view(), u"shared by every tenth row");
}

// A large array sorted side by side comes out as one sort gives it: many equal dates, told
// apart by their rows, and runs already in order.
TEST(ModelParts, ASortSideBySideGivesTheOrderOfOneSort)
{
    std::vector<std::pair<double, qint32>> items;
    for (qint32 i = 0; i < 300000; ++i)
        items.emplace_back(i < 100000 ? double(i) : double((qint64(i) * 7919) % 1000), i);
    std::vector<std::pair<double, qint32>> one = items;
    std::sort(one.begin(), one.end());
    for (unsigned threads : {0u, 3u}) {
        std::vector<std::pair<double, qint32>> sorted = items;
        SortSideBySide(sorted, std::less<>(), threads);
        EXPECT_TRUE(sorted == one) << threads;
    }
}

// The GEDCOM road lets go of its store while the model is finished on another thread: a model
// built to own its texts holds no block of the store, and is the model that shares them.
TEST(ModelParts, AModelThatOwnsItsTextsHoldsNoTextOfTheStore)
{
    QTemporaryDir dir;
    QStringList files = rw::test::TestdataGedcomFiles();
    files << WriteTestGedcom(dir, QStringLiteral("many.ged"), ManyPersons(2000));
    for (const QString& path : files) {
        SCOPED_TRACE(Str(path));
        StoreOf source;
        if (!source.read(path))
            continue;
        for (const unsigned threads : {1u, 4u}) {
            Built shared;
            Build(source, shared, LoaderOptions(), threads, 300);
            Built own;
            Build(source, own, LoaderOptions(), threads, 300, true);
            ExpectNone(SharedWithStore(own.model, source.store));
            ExpectNone(CompareModels(shared.model, own.model));
            EXPECT_EQ(shared.outcome.log, own.outcome.log);
        }
    }
    // The check finds what a shared build holds.
    StoreOf source;
    ASSERT_TRUE(source.read(files.back()));
    Built shared;
    Build(source, shared, LoaderOptions(), 1, 0);
    EXPECT_FALSE(SharedWithStore(shared.model, source.store).empty());
}
