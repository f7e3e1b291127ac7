// A merge run on two small GEDCOM texts, for the tests of the merge and of its windows: the
// project read into slot 0, the incoming file into slot 1, and the matching run over both.
#pragma once

#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "merge/IncomingFile.h"
#include "merge/MatchPipeline.h"
#include "merge/SlotRecords.h"
#include "store/RecordStore.h"

#include <QFile>
#include <QTemporaryDir>

namespace rw::testing {

// Both texts are whole GEDCOM files (HEAD to TRLR).
inline bool RunMerge(RecordStore& store, MergeData& data, const QByteArray& project,
                     const QByteArray& incoming, MergeOptions options = {})
{
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    };
    GedcomLoad load;
    SetDefaultImportOpts(load.options);
    GedcomReader reader(store, load);
    if (!reader.ReadGEDCOMFile(write("project.ged", project)))
        return false;
    if (!ReadIncomingFile(store, data, write("incoming.ged", incoming)).ok)
        return false;
    MergeJob job;
    MatchPipeline pipeline(store, data, options, {}, job);
    return pipeline.DoMergeMatches();
}

struct MergeFixture {
    RunContext context;
    RecordStore store{context};
    MergeData data;

    bool run(const QByteArray& project, const QByteArray& incoming, MergeOptions options = {})
    {
        return RunMerge(store, data, project, incoming, options);
    }
    Row projectRow(MergeKind kind, QStringView id) { return FindRecord(store.slot(0), kind, id); }
    Row incomingRow(MergeKind kind, QStringView id)
    {
        return FindRecord(store.slot(1), kind, data.MergeIdPrefix + id.toString());
    }
};

} // namespace rw::testing
