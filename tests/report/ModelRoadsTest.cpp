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
