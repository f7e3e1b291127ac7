// Both roads of a load build the same model from the same data: every file of the outside test
// data is loaded from the GEDCOM file and from the project it was imported into, and the two
// models are compared field by field.
#include "ModelTestSupport.h"

#include "support/TestdataFiles.h"

#include <gtest/gtest.h>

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
