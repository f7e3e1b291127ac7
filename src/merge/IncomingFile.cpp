/*
 * Loads a GEDCOM file into slot 1 for merging and reports either success with notices or a refusal
 * with its reason. The path and size are checked before the store is touched; then the reader
 * fills slot 1 while it is the active slot, and the records of the merged kinds are counted to
 * tell a usable file from one with nothing to merge.
 */
#include "merge/IncomingFile.h"

#include "core/RunContext.h"
#include "gedcom/GedcomReadLoop.h"
#include "merge/SlotRecords.h"
#include "store/RecordStore.h"

#include <QDir>
#include <QFileInfo>

namespace rw {

qint64 MergedRecordCount(const RecordStore& store, int slot)
{
    qint64 n = 0;
    for (MergeKind kind : MergeKinds)
        n += RecordCount(const_cast<RecordStore&>(store).slot(slot), kind);
    return n;
}

IncomingRead ReadIncomingFile(RecordStore& store, MergeData& data, const QString& path,
                              const ProjectProgress* progress)
{
    IncomingRead result;
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        result.message = QStringLiteral("%1: no such GEDCOM file can be read.").arg(shown);
        return result;
    }
    if (info.size() == 0) {
        result.message = QStringLiteral("%1: the file is empty.").arg(shown);
        return result;
    }
    GedcomLoad load;
    SetDefaultImportOpts(load.options);
    load.MergeIdPrefix = data.MergeIdPrefix;
    load.GedcomFile = path;
    // The slot active on entry is put back before the outcome is looked at, so the returns below
    // leave it as it was.
    const int kept = store.ActiveSlot();
    store.setActiveSlot(1);
    GedcomReader reader(store, load, nullptr, progress);
    const bool read = reader.ReadGEDCOMFile(path);
    const qint64 records = MergedRecordCount(store, 1);
    // The count was taken before this reset, so the test for 0 further down still sees it;
    // whatever else the file held is dropped here.
    if (read && records == 0)
        store.ResetSlot(1);
    store.setActiveSlot(kept);
    if (!read) {
        result.message = reader.refusal().isEmpty()
                             ? QStringLiteral("%1: the file was not read.").arg(shown)
                             : shown + QStringLiteral(": ") + reader.refusal();
        return result;
    }
    if (records == 0) {
        result.message =
            QStringLiteral("%1: no records to merge. Possibly not a valid GEDCOM file").arg(shown);
        return result;
    }
    result.ok = true;
    result.notices = TextsOf(load.notices, store.context().textLookup());
    return result;
}

} // namespace rw
