// Both roads of a load build the same model from the same data: every file of the outside test
// data is loaded from the GEDCOM file and from the project it was imported into, and the two
// models are compared field by field.
#include "ModelTestSupport.h"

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

// A report's load gives back the rows of the persons' names, events and places as it takes the
// persons over, and lets its store go once the build reads it no more: built in small parts side
// by side from a store read that way, and deleted at the build's word, every test file gives the
// model and log of a whole read built in turn.
TEST(ModelRoads, AReadGivenBackAsThePersonsAreBuiltGivesTheModelOfAWholeRead)
{
    const QStringList files = rw::test::TestdataGedcomFiles();
    ASSERT_GE(files.size(), 20);
    int released = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(Str(path));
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
            ASSERT_EQ(reader.ReadGEDCOMFile(load.GedcomFile), read);
        }
        BuildRequest request;
        request.buildThreads = 3;
        request.personsPerPart = 64;
        request.ownTexts = true;
        request.releaseAsBuilt = store.get();
        // Deleted at once: a later read of its pooled rows would read unmapped memory.
        request.storeReadDone = [&] {
            released += store->active().EventRecords.releaseThrough(0) > 1;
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
    }
    EXPECT_GE(released, 5);
}
