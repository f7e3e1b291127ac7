// Showing a record in the panels reads it and nothing more: every individual and family of real
// files shown, in either event view, leaves the project's GEDCOM export as it was.
#include "EditFixture.h"

#include "display/DisplayContext.h"
#include "edit/PanelContent.h"
#include "gedcom/writer/GedcomExport.h"
#include "support/OutsideFiles.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace rw;
using namespace rw::testing;

namespace {

// The export's records, the header left out (it carries the time of the export).
QByteArray ExportedRecords(RecordStore& store, const QString& path)
{
    ExportRequest request;
    request.path = path;
    const ExportResult result = ExportGedcom(store, request);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    const qsizetype firstRecord = all.indexOf("\n0 @");
    return firstRecord < 0 ? all : all.mid(firstRecord);
}

TEST(ShowingRecords, ChangesNothingOfRealFiles)
{
    RW_NEEDS_TESTDATA();
    const QDir programs(rw::test::TestdataPath("/programs"));
    const QStringList files = programs.entryList({QStringLiteral("*.ged")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    QTemporaryDir dir;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        FamilyProject project;
        ASSERT_TRUE(project.read(programs.filePath(name)));
        RecordStore& store = project.store;
        const QByteArray before = ExportedRecords(store, dir.filePath(QStringLiteral("a.ged")));
        DisplayContext display(store);
        const SlotTables& t = store.active();
        for (Row indi = 1; indi <= t.IndiRecords.count(); ++indi) {
            LoadPersonPanel(display, indi);
            LoadPersonPanel(display, indi, true);
        }
        for (Row fam = 1; fam <= t.FamRecords.count(); ++fam)
            LoadFamilyPanel(display, fam);
        EXPECT_EQ(ExportedRecords(store, dir.filePath(QStringLiteral("b.ged"))), before);
    }
}

} // namespace
