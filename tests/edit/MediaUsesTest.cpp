// A media object's uses (who shows it, and how many times) are the same after an import, after
// the project is saved and loaded, and after the back references are walked again, as a merge
// does: the media library's counts come from them.
#include "../store/ProjectTestSupport.h"

#include "gedcom/GedcomReadLoop.h"
#include "store/BackRefs.h"
#include "store/Libraries.h"
#include "support/StoreSnapshot.h"
#include "support/TestPaths.h"

namespace rw::testing {
namespace {

class MediaUses : public ProjectTest {
protected:
    void SetUp() override
    {
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/edit/media-uses.ged")));
    }
    static std::vector<qint32> uses(RecordStore& s)
    {
        std::vector<qint32> counts;
        for (Row m = 1; m <= s.active().MediaRecords.count(); ++m)
            counts.push_back(s.active().MediaRecords[m].RefCount);
        for (Row e = 1; e <= s.active().MediaLibrary.count(); ++e)
            counts.push_back(s.active().MediaLibrary[e].UseCount);
        return counts;
    }
};

// The photo is shown by Ann and by the submitter; the letter by Ann alone.
const std::vector<qint32> Expected = {2, 1, 1, 2};

TEST_F(MediaUses, ASavedAndLoadedProjectCountsWhatTheImportCounted)
{
    ASSERT_EQ(uses(store), Expected);
    save(EncodingUtf8Bom);
    RecordStore loaded(ctx);
    ASSERT_TRUE(loadInto(loaded));
    EXPECT_EQ(uses(loaded), Expected);
    EXPECT_TRUE(SameStoredFields(store, loaded));
}

TEST_F(MediaUses, WalkingTheReferencesAgainCountsEachUseOnce)
{
    for (int walk = 0; walk < 2; ++walk) {
        ClearBackReferences(store);
        InsertBackReferences(store);
        CreateMediaLibrary(store, true);
        EXPECT_EQ(uses(store), Expected) << "walk " << walk;
    }
}

} // namespace
} // namespace rw::testing
