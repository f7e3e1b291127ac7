// The small family of EditFixture.h in a project folder of its own, for the edits that are
// checked through a project save and load and a GEDCOM export read back.
#pragma once

#include "../store/ProjectTestSupport.h"
#include "EditFixture.h"

#include "display/DisplayContext.h"
#include "gedcom/writer/GedcomExport.h"
#include "support/TestPaths.h"

namespace rw::testing {

class FamilyProjectTest : public ProjectTest {
protected:
    void SetUp() override
    {
        GedcomLoad load;
        GedcomReader reader(store, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/edit/family.ged")));
        ASSERT_TRUE(consistent());
    }
    SlotTables& t() { return store.active(); }
    ::testing::AssertionResult consistent() { return Consistent(store); }
    // The project saved and loaded into a store of its own holds what this one holds.
    ::testing::AssertionResult reloadsTheSame()
    {
        save(EncodingUtf8Bom);
        RecordStore loaded(ctx);
        if (!loadInto(loaded))
            return ::testing::AssertionFailure() << "the project does not load";
        return SameStoredFields(store, loaded);
    }
    // The project exported as GEDCOM and read back into a store of its own.
    void exportInto(RecordStore& reread)
    {
        ExportJob job(store);
        job.settings.charSet = ExportCharSet::Utf8;
        job.flags.gedExportActive = true;
        const QString ged = dir.filePath(QStringLiteral("out.ged"));
        ASSERT_EQ(SaveGed(job, ged).status, ExportStatus::Written);
        GedcomLoad load;
        GedcomReader reader(reread, load, nullptr, nullptr);
        ASSERT_TRUE(reader.ReadGEDCOMFile(ged));
    }

    RecordEditing edit{store, state};
    DisplayContext display{store};
};

} // namespace rw::testing
