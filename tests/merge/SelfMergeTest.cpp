// A file merged with itself: every record matches itself at 95, and 100 once the impact step
// has seen that the two render alike.
#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "merge/IncomingFile.h"
#include "merge/MatchPipeline.h"
#include "merge/ProjectImpact.h"
#include "merge/SlotRecords.h"
#include "store/RecordStore.h"

#include <gtest/gtest.h>

using namespace rw;

namespace {

const QString Testdata = QStringLiteral(RW_TESTDATA_DIR);

struct Merge {
    RunContext context;
    RecordStore store{context};
    MergeData data;
    MergeJob job;

    bool readProject(const QString& path)
    {
        GedcomLoad load;
        SetDefaultImportOpts(load.options);
        GedcomReader reader(store, load);
        return reader.ReadGEDCOMFile(path);
    }
    bool run(const QString& project, const QString& incoming, MergeOptions options = {})
    {
        if (!readProject(project))
            return false;
        if (!ReadIncomingFile(store, data, incoming).ok)
            return false;
        MatchPipeline pipeline(store, data, options, {}, job);
        return pipeline.DoMergeMatches();
    }
    QString incomingId(MergeKind kind, Row r)
    {
        return WithoutPrefix(RecordId(store.slot(1), kind, r), data.MergeIdPrefix);
    }
};

// Every record is matched at 95 to itself, or to an exact duplicate of itself, and shown at 100.
TEST(SelfMerge, EveryRecordMatchesItselfAndRendersAlike)
{
    Merge m;
    const QString file = Testdata + QStringLiteral("/programs/royal92.ged");
    ASSERT_TRUE(m.run(file, file));
    ImpactAssessor impact(m.store, m.data);
    MergeRenderer renderer(m.store);
    for (MergeKind kind : MergeKinds)
        for (Row r = 1; r <= m.data.tables.count(kind); ++r) {
            const MatchRow& row = m.data.tables.row(kind, r);
            if (IsPrivate(RecordId(m.store.slot(1), kind, r)))
                continue;
            ASSERT_GT(row.ProjectRow, 0) << KindTag(kind).toStdString() << ' ' << r;
            if (row.ProjectRow != r) {
                EXPECT_EQ(renderer.render(0, kind, row.ProjectRow).section(u'\n', 1),
                          renderer.render(0, kind, r).section(u'\n', 1));
            }
            EXPECT_EQ(row.Score, 95);
            EXPECT_EQ(row.ShownScore, 100)
                << renderer.render(1, kind, r).toStdString() << "----\n"
                << renderer.render(0, kind, row.ProjectRow).toStdString();
        }
}

} // namespace
