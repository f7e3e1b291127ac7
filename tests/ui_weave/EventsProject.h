// The editor started on tests/fixtures/weave/events.ged, for the tests of the event dialogs.
#pragma once

#include "WeaveTestSupport.h"

#include "gedcom/GedcomReadLoop.h"
#include "support/TestPaths.h"

namespace rw::testing {

class EventsProjectTest : public WeaveTest {
protected:
    void SetUp() override
    {
        startEditor();
        window->show();
        // The file is read straight into the editor's store, not through the window's openFile, so
        // there is no loadFinished signal to wait for.
        GedcomLoad load;
        GedcomReader reader(editor->store, load, nullptr, nullptr);
        // A failed read is fatal here, so the test body does not run.
        ASSERT_TRUE(reader.ReadGEDCOMFile(rw::test::FixturePath("/weave/events.ged")));
    }
    SlotTables& t() { return editor->store.active(); }
    // Ids go without their @ signs: "I3" for @I3@.
    Row indi(const char* id) { return editor->store.GetITableInd(QString::fromLatin1(id)); }
    Row fam(const char* id) { return editor->store.GetFTableInd(QString::fromLatin1(id)); }
};

} // namespace rw::testing
