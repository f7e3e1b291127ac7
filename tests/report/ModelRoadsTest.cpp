// Both roads of a load build the same model from the same data: every file of the outside test
// data is loaded from the GEDCOM file and from the project it was imported into, and the two
// models are compared field by field.
#include "ModelTestSupport.h"

#include "support/OutsideFiles.h"
#include "support/TestdataFiles.h"

#include <gtest/gtest.h>

#include <memory>

using namespace rw;
using namespace rw::testing;

namespace {

// Where the roads differ by design:
// - the citation mark that makes a source cited is set by the GEDCOM reader while it reads and
//   is not kept in the project file, so a project opened later has no cited marks;
// - the project writer gives a record without RIN the number "RTWV_I" and its row.
bool ExpectedRoadDifference(const std::string& difference)
{
    return difference.find("].Cited:") != std::string::npos ||
           (difference.find("].IndiRin: \"\" | \"RTWV_I") != std::string::npos);
}

} // namespace

TEST(ModelRoads, BothRoadsBuildTheSameModelForEveryTestFile)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = rw::test::TestdataGedcomFiles();
    ASSERT_GE(files.size(), 20);
    const LoaderOptions options;
    int compared = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(Str(path));
        RunContext context;
        ReportModel byGedcom;
        const LoadOutcome gedcom = LoadModelFromGedcom(path, byGedcom, options, context);
        QTemporaryDir folder;
        ReportModel byStore;
        const bool store = ModelByStoreRoad(path, folder.path(), options, byStore);
        EXPECT_EQ(gedcom.loaded, store) << Str(gedcom.message);
        if (!gedcom.loaded || !store)
            continue;
        ++compared;
        std::vector<std::string> differences;
        for (const std::string& d : CompareModels(byGedcom, byStore))
            if (!ExpectedRoadDifference(d))
                differences.push_back(d);
        for (size_t k = 0; k < differences.size() && k < 40; ++k)
            ADD_FAILURE() << differences[k];
    }
    EXPECT_GE(compared, 15);
}

namespace {

// A GEDCOM file read into a store of its own, whole or as a report's load reads it.
struct ReadStore {
    RunContext context;
    RecordStore store{context};
    bool read(const QString& path, bool forReportAlone)
    {
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        load.GedcomFile = QFileInfo(path).absoluteFilePath();
        load.MakeBackReferences = !forReportAlone;
        GedcomReader reader(store, load);
        return reader.ReadGEDCOMFile(load.GedcomFile);
    }
    LoadOutcome build(ReportModel& model)
    {
        BuildRequest request;
        request.buildThreads = 1;
        return LoadModelFromStore(store, model, LoaderOptions(), request, context);
    }
};

// The back-reference lists and owner fields a read filled.
qint64 BackReferencesFilled(RecordStore& store)
{
    qint64 filled = 0;
    store.active().forEachTable([&](auto& table) {
        for (Row r = 1; r <= table.count(); ++r)
            forEachField(table[r], [&](const char* name, const auto& value, unsigned) {
                if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Text>)
                    if ((std::string(name) == "BackRefs" || std::string(name) == "Owner") &&
                        !value.isEmpty())
                        ++filled;
            });
    });
    return filled;
}

} // namespace

// A report's load makes no back references: its model and log are those of a whole read, the
// sources cited from notes and places among them.
TEST(ModelRoads, AReadForAReportAloneGivesTheModelOfAWholeRead)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = rw::test::TestdataGedcomFiles();
    ASSERT_GE(files.size(), 20);
    qint64 leftOut = 0;
    int citedFromNotesOrPlaces = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(Str(path));
        ReadStore whole;
        ReadStore forReport;
        ASSERT_EQ(whole.read(path, false), forReport.read(path, true));
        EXPECT_EQ(BackReferencesFilled(forReport.store), 0);
        leftOut += BackReferencesFilled(whole.store);
        ReportModel byWhole;
        ReportModel byReport;
        const LoadOutcome one = whole.build(byWhole);
        const LoadOutcome other = forReport.build(byReport);
        EXPECT_EQ(one.loaded, other.loaded);
        EXPECT_EQ(one.log, other.log);
        const std::vector<std::string> differences = CompareModels(byWhole, byReport);
        for (size_t k = 0; k < differences.size() && k < 40; ++k)
            ADD_FAILURE() << differences[k];
        for (qint32 s = 1; s <= byWhole.ReportSourceItems.count(); ++s)
            citedFromNotesOrPlaces += byWhole.ReportSourceItems[s].Cited != 0;
    }
    EXPECT_GT(leftOut, 10000);
    EXPECT_GT(citedFromNotesOrPlaces, 0);
}

namespace {

// What a read given back as the persons are built gave back by the time the build was done.
struct GivenBack {
    bool events = false;
    bool citations = false;
    bool everyName = false; // which no step after the persons reads
};

// Builds the model of the file at path from a whole read in turn, and in small parts side by
// side from a store read for a report alone, which gives back what the persons read as they are
// built and is deleted at the build's word; expects the same model and log of both.
GivenBack ExpectGivenBackReadGivesTheWholeModel(const QString& path)
{
    ReadStore whole;
    const bool read = whole.read(path, false);
    ReportModel byWhole;
    const LoadOutcome one = whole.build(byWhole);

    RunContext context;
    auto store = std::make_unique<RecordStore>(context);
    GedcomLoad load;
    SetDefaultImportOpts(load.options);
    load.GedcomFile = QFileInfo(path).absoluteFilePath();
    load.MakeBackReferences = false;
    load.PlacePassingRecords = true;
    {
        GedcomReader reader(*store, load);
        EXPECT_EQ(reader.ReadGEDCOMFile(load.GedcomFile), read);
    }
    BuildRequest request;
    request.buildThreads = 3;
    request.personsPerPart = 64;
    request.ownTexts = true;
    request.releaseAsBuilt = store.get();
    GivenBack given;
    // Deleted at once: a later read of its pooled rows would read unmapped memory.
    request.storeReadDone = [&] {
        given.events = store->active().EventRecords.releaseThrough(0) > 1;
        given.citations = store->active().CiteRecords.releaseThrough(0) > 1;
        RecordTable<NameRecord>& names = store->active().NameRecords;
        given.everyName = names.releaseThrough(0) == names.count() + 1;
        store.reset();
    };
    ReportModel byParts;
    const LoadOutcome other =
        LoadModelFromStore(*store, byParts, LoaderOptions(), request, context);
    EXPECT_EQ(store, nullptr) << "the build said when it was done with the store";
    EXPECT_EQ(one.loaded, other.loaded);
    EXPECT_EQ(one.log, other.log);
    const std::vector<std::string> differences = CompareModels(byWhole, byParts);
    for (size_t k = 0; k < differences.size() && k < 40; ++k)
        ADD_FAILURE() << differences[k];
    return given;
}

// Persons cited on their own, on their names and on their events, each a spouse in a family of
// two; the birth place of one of the last persons cited (the only citation of its source under a
// place: that marks the source cited after the persons), every family cited and notes that cite.
QByteArray CitedPersons(int persons)
{
    QByteArray file = "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n1 CHAR UTF-8\n0 @S1@ SOUR\n1 TITL Register\n"
                      "0 @S2@ SOUR\n1 TITL Census\n";
    for (int i = 1; i <= persons; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray f = QByteArray::number((i + 1) / 2);
        file += "0 @I" + n + "@ INDI\n1 SOUR @S" + QByteArray::number(1 + i % 2) + "@\n2 PAGE p. " +
                n + "\n1 NAME Person" + n + " /Cited/\n2 SOUR @S2@\n2 QUAY 2\n1 SEX " +
                (i % 2 ? "M" : "F") + "\n1 BIRT\n2 DATE " + QByteArray::number(1700 + i % 200) +
                "\n2 PLAC Town " + QByteArray::number(i % 50) + "\n";
        if (i == persons - 200)
            file += "3 SOUR @S2@\n4 PAGE place " + n + "\n";
        file += "2 SOUR @S1@\n3 PAGE birth " + n + "\n1 FAMS @F" + f + "@\n";
        if (i % 250 == 0)
            file += "1 NOTE @N" + n + "@\n";
    }
    for (int f = 1; f <= persons / 2; ++f) {
        const QByteArray n = QByteArray::number(f);
        file += "0 @F" + n + "@ FAM\n1 HUSB @I" + QByteArray::number(2 * f - 1) + "@\n1 WIFE @I" +
                QByteArray::number(2 * f) +
                "@\n1 MARR\n2 DATE 1750\n2 SOUR @S1@\n3 PAGE marriage " + n + "\n1 SOUR @S2@\n";
    }
    for (int i = 250; i <= persons; i += 250)
        file += "0 @N" + QByteArray::number(i) + "@ NOTE Remembered\n1 SOUR @S1@\n2 PAGE note\n";
    return file + "0 TRLR\n";
}

} // namespace

// A report's load gives back the rows of the persons' names, events and places, their spouse
// family links and their citations as it takes the persons over, and lets its store go once the
// build reads it no more: built in small parts side by side from a store read that way, and
// deleted at the build's word, every test file gives the model and log of a whole read built in
// turn, and so does a file of many cited persons.
TEST(ModelRoads, AReadGivenBackAsThePersonsAreBuiltGivesTheModelOfAWholeRead)
{
    RW_NEEDS_TESTDATA();
    const QStringList files = rw::test::TestdataGedcomFiles();
    ASSERT_GE(files.size(), 20);
    int released = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(Str(path));
        const GivenBack given = ExpectGivenBackReadGivesTheWholeModel(path);
        released += given.events;
        EXPECT_TRUE(given.everyName);
    }
    EXPECT_GE(released, 5);

    QTemporaryDir folder;
    const QString cited = folder.filePath(QStringLiteral("cited.ged"));
    QFile file(cited);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(CitedPersons(20000));
    file.close();
    const GivenBack given = ExpectGivenBackReadGivesTheWholeModel(cited);
    EXPECT_TRUE(given.events);
    EXPECT_TRUE(given.citations);
    EXPECT_TRUE(given.everyName);
}
