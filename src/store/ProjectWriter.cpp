#include "store/ProjectWriter.h"

#include "core/FileRoutines.h"
#include "core/RunContext.h"
#include "platform/ReplacementFile.h"
#include "platform/SideBySide.h"
#include "store/CodePageFit.h"
#include "store/IdIndex.h"
#include "store/LongWork.h"
#include "store/ProjectLayout.h"
#include "store/ProjectLoader.h"
#include "store/ProjectValueLines.h"
#include "store/RecoverySave.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <memory>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace rw {

namespace {

const QString CrLf = QStringLiteral("\r\n");

// The default record number of a level-0 record saved without one: prefix and row.
template <class R> constexpr const char* RecordNumberPrefix = nullptr;
template <> inline constexpr const char* RecordNumberPrefix<IndiRecord> = "RTWV_I";
template <> inline constexpr const char* RecordNumberPrefix<FamRecord> = "RTWV_F";
template <> inline constexpr const char* RecordNumberPrefix<NoteRecord> = "RTWV_N";
template <> inline constexpr const char* RecordNumberPrefix<SourceRecord> = "RTWV_S";
template <> inline constexpr const char* RecordNumberPrefix<RepoRecord> = "RTWV_R";

template <class R> void fillRecordNumber(R& record, Row row)
{
    if constexpr (RecordNumberPrefix<R> != nullptr) {
        if (record.RecordNumber.isEmpty())
            record.RecordNumber = QLatin1StringView(RecordNumberPrefix<R>) + QString::number(row);
    }
}

// The display caches (an event's date as the interface language phrases it, its year) are
// written empty: they are not data but what the windows happened to show before the save, and
// the loader drops them anyway. So a save writes the same bytes for the same data, whether the
// project was just imported, opened or shown in every window.
template <class R> void writeRow(ProjectLineWriter& writer, R& record)
{
    forEachRowField(record, [&](auto& value, unsigned flags) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Text>) {
            if (flags & DisplayCache) {
                writer.write(QStringView());
                return;
            }
        }
        writer.write(value);
    });
}

// The file a save of the active slot writes: the merge dataset for the merge slot, the recovery
// copy during a recovery save, else the project file. The state names the project file all
// along, so that the windows may read it while the save runs.
QString SavedFile(const ProjectFiles& f)
{
    if (f.store.ActiveSlot() != 0)
        return MergeDatasetFile(f.state.ProjectFile);
    return f.state.RecoverySave ? RecoveryCopyFile(f.state) : f.state.ProjectFile;
}

bool diskFull(int error)
{
    return error == ENOSPC || error == EDQUOT || error == EFBIG;
}

// "Project was not saved." with the reason: why when given, else the system's words for error,
// or, with no error number, that an error reported during the save kept the old file.
void ReportNotSaved(ProjectFiles& f, int error, const QString& what, const QString& why = {})
{
    RunContext& context = f.context;
    const auto gui = [&](const char* english) {
        return context.GuiStr(QString::fromLatin1(english));
    };
    f.progress.unload();
    QString text = gui("Project was not saved.") + CrLf + CrLf;
    if (diskFull(error)) {
        text += gui("The disk is full.");
        context.shell().messageBox(text, gui("No Disk Space"), MessageButtons::Ok,
                                   MessageIcon::Stop);
        return;
    }
    text += what + QStringLiteral(": ") +
            (!why.isEmpty() ? why
             : error != 0   ? QString::fromLocal8Bit(std::strerror(error))
                            : gui("an error was reported while it was written, so the file saved "
                                    "before was kept."));
    context.shell().messageBox(text, gui("Project Save Error"), MessageButtons::Ok,
                               MessageIcon::Stop);
}

// The first identifier that a load of the slot's file would meet twice in its kind (letter case
// aside), which makes the load refuse the file: "<kind> <id>", or empty when there is none.
// Deleted individuals and families are not indexed by the load, nor empty identifiers. Where
// the slot's own index leads every identifier to its row, as it does after an import or a load,
// no identifier is repeated; only a kind where it does not is checked entry by entry.
QString RepeatedIdentifier(RecordStore& store)
{
    SlotTables& t = store.active();
    const auto indexed = [](const auto& record) {
        if constexpr (requires { record.Deleted; })
            return !record.Id.isEmpty() && record.Deleted == FlagFalse;
        else
            return !record.Id.isEmpty();
    };
    const auto repeatIn = [&](const auto& table, IndexKind kind, const char* name) -> QString {
        bool indexLeadsHome = true;
        for (Row r = 1; indexLeadsHome && r <= table.count(); ++r)
            indexLeadsHome = !indexed(table[r]) || store.GetIndexRow(kind, table[r].Id.view()) == r;
        if (indexLeadsHome)
            return {};
        IdIndex seen;
        seen.reserve(table.count());
        for (Row r = 1; r <= table.count(); ++r) {
            if (indexed(table[r]) && !seen.insert(table[r].Id.view(), r))
                return QLatin1StringView(name) + u' ' + table[r].Id.toString();
        }
        return {};
    };
    QString found = repeatIn(t.IndiRecords, IndexKind::Indi, "INDI");
    if (found.isEmpty())
        found = repeatIn(t.FamRecords, IndexKind::Fam, "FAM");
    if (found.isEmpty())
        found = repeatIn(t.NoteRecords, IndexKind::Note, "NOTE");
    if (found.isEmpty())
        found = repeatIn(t.SourceRecords, IndexKind::Source, "SOUR");
    if (found.isEmpty())
        found = repeatIn(t.RepoRecords, IndexKind::Repo, "REPO");
    if (found.isEmpty())
        found = repeatIn(t.MediaRecords, IndexKind::Media, "OBJE");
    return found;
}

qint64 rowTotal(RecordStore& store)
{
    SlotTables& t = store.active();
    qint64 total = 0;
    forEachFileTable(t, [&](auto& table) { total += table.count(); });
    total += t.MediaRecords.count(); // the media appendix
    if (store.ActiveSlot() == 0)
        total += qint64(store.IndLisRows.size()) - 1;
    return total;
}

class ProjectSave {
public:
    explicit ProjectSave(ProjectFiles& files)
        : f_(files), state_(files.state), context_(files.context), file_(SavedFile(files)),
          out_(file_)
    {
    }

    void run();

private:
    QString gui(const char* english) const { return context_.GuiStr(QString::fromLatin1(english)); }
    void showProgress();
    void cancel();
    qint16 fileEncoding();
    QString lettersLost();
    void reportNotSaved(int error, const QString& what, const QString& why = {});
    void afterSave();
    void finishMerge();

    ProjectFiles& f_;
    ProjectState& state_;
    RunContext& context_;
    QString file_;
    // The new file; an incomplete one never stays behind, whatever ended the save.
    ReplacementFile out_;
};

void ProjectSave::showProgress()
{
    if (state_.RecoverySave) {
        f_.progress.showStatus(gui("Performing recovery data backup..."), 100, 100, StatusGreen);
        return;
    }
    QString step;
    if (f_.store.ActiveSlot() == 1)
        step = gui("Saving merge data");
    else if (state_.RebuildActive)
        step = gui("Step 4 of 4: Saving rebuilt project");
    else
        step = gui("Saving project");
    f_.progress.start(state_.ProjectBaseName, step + QStringLiteral("..."));
}

void ProjectSave::run()
{
    const ErrorScope errors(context_.errorReporter());
    // A file that would not load again never goes over one that does. The check reads only the
    // identifiers, which the writing leaves alone, so it runs beside the writing.
    std::future<QString> repeated;
    try {
        repeated = std::async(std::launch::async, RepeatedIdentifier, std::ref(f_.store));
    } catch (const std::system_error&) {
        repeated = std::async(std::launch::deferred, RepeatedIdentifier, std::ref(f_.store));
    }
    if (!out_.create()) {
        reportNotSaved(out_.error(), QDir::toNativeSeparators(QFileInfo(file_).absolutePath()));
        return;
    }
    ProjectLineWriter writer(fileEncoding(), f_.ansi);
    writer.attach(out_.handle());
    showProgress();

    RowProgress bar(f_.progress, state_.RecoverySave, rowTotal(f_.store));
    LongWork work(context_);
    bool cancelled = false;
    const bool complete = WriteProjectValues(f_, writer, [&](qint64 rowsDone) {
        if (!work.next()) {
            cancelled = true;
            return false;
        }
        bar.rowDone(rowsDone);
        return !writer.failed();
    });
    if (cancelled) {
        writer.abandon();
        out_.discard();
        cancel();
        return;
    }
    if (writer.lostCharacters() > 0) {
        writer.abandon();
        out_.discard();
        reportNotSaved(0, QDir::toNativeSeparators(file_), lettersLost());
        return;
    }
    if (!complete || !writer.finish() || errors.errorSince()) {
        // Never let a file that missed a byte, or one written past an error, replace the last
        // good one.
        const int error = writer.errorNumber();
        writer.abandon();
        out_.discard();
        reportNotSaved(error, QDir::toNativeSeparators(file_));
        return;
    }
    if (const QString repeat = repeated.get(); !repeat.isEmpty()) {
        out_.discard();
        reportNotSaved(0, QDir::toNativeSeparators(file_),
                       gui("two records have the identifier %1, so the file could not be "
                           "loaded again.")
                           .arg(repeat));
        return;
    }
    if (!out_.commit()) {
        // The old file stays as it was; the new one goes with the failed save, which the
        // editor can repeat from what it holds.
        const int error = out_.error();
        out_.discard();
        reportNotSaved(error, QDir::toNativeSeparators(file_));
        return;
    }
    afterSave();
}

qint16 ProjectSave::fileEncoding()
{
    const qint16 chosen = state_.ProjectEncoding;
    // The recovery copy and the merge dataset are the program's own working files, read back by
    // their byte-order mark: where the chosen code page would lose a letter they keep it in
    // UTF-16LE. Only the project file itself refuses (see lettersLost()).
    const bool workingFile = state_.RecoverySave || f_.store.ActiveSlot() == 1;
    if (workingFile && ProjectTextEncoding(chosen) == TextEncoding::Ansi &&
        !SlotFitsCodePage(f_.store, f_.ansi))
        return EncodingUtf16LEBom;
    return chosen;
}

QString ProjectSave::lettersLost()
{
    constexpr int Named = 5;
    QStringList records = RecordsOutsideCodePage(f_.store, f_.ansi, Named + 1);
    QString why =
        gui("the code page %1 cannot hold every letter of the project").arg(f_.ansi.name());
    if (!records.isEmpty()) {
        const bool more = records.size() > Named;
        records = records.mid(0, Named);
        why += QStringLiteral(", ") + gui("first in these records:") + u' ' +
               records.join(QStringLiteral(", ")) + (more ? QStringLiteral(", ...") : QString());
    }
    return why + QStringLiteral(". ") +
           gui("Save Project as... writes it in UTF-8 or Unicode, which hold every letter.");
}

void ProjectSave::reportNotSaved(int error, const QString& what, const QString& why)
{
    ReportNotSaved(f_, error, what, why);
}

void ProjectSave::cancel()
{
    f_.progress.unload();
    f_.progress.beep();
    if (state_.RebuildActive) {
        state_.RebuildActive = false;
        return;
    }
    context_.shell().messageBox(gui("Project was not saved."), gui("Operation Canceled"),
                                MessageButtons::Ok, MessageIcon::Stop);
}

void ProjectSave::afterSave()
{
    const bool slot0 = f_.store.ActiveSlot() == 0;
    ProjectHooks& hooks = f_.hooks;
    if (slot0 && hooks.SaveCurs)
        hooks.SaveCurs(ViewStateFile(file_));
    if (slot0 && !state_.RebuildActive && !state_.RecoverySave) {
        for (const QString& recovery : RecoverySetFiles(state_))
            KillFile(context_, recovery);
    }
    if (hooks.SaveFavorites)
        hooks.SaveFavorites();
    if (hooks.SaveToDos)
        hooks.SaveToDos();
    // A merge is finished by a save of the project itself, never by its recovery copy.
    if (slot0 && !state_.RecoverySave && FileExists(MergeDatasetFile(state_.ProjectFile)))
        finishMerge();
    if (!state_.RecoverySave)
        state_.DataChanged = false;
    state_.RecoverChanged = false;
    f_.progress.statusReady();
    if (!state_.MergeAnalysisRunning)
        f_.progress.unload();
}

void ProjectSave::finishMerge()
{
    ProjectHooks& hooks = f_.hooks;
    if (!hooks.MergeIsFinished)
        return; // no merge state here to judge by: its files stay
    if (!hooks.MergeIsFinished()) {
        if (hooks.SaveMergeDoneData)
            hooks.SaveMergeDoneData(f_.progress);
        if (hooks.ClearAppliedSinceSave)
            hooks.ClearAppliedSinceSave();
        if (hooks.SaveMergeData)
            hooks.SaveMergeData(f_.progress);
        return;
    }
    f_.progress.unload();
    context_.shell().messageBox(gui("The current merge process is complete."),
                                gui("Merge Completed"), MessageButtons::Ok,
                                MessageIcon::Information);
    for (const QString& merge :
         {MergeDatasetFile(state_.ProjectFile), MergeComparisonFile(state_.ProjectFile),
          MergeHistoryFile(state_.ProjectFile)})
        KillFile(context_, merge);
    if (hooks.SetMergeMenusEnabled)
        hooks.SetMergeMenusEnabled(false);
}

// A stretch of the file after its head: `count` items (the rows of a table, or one column of
// the reference appendix) of `values` values each, written by write(writer, first, last).
// Before each row the save asks whether to go on; the appendix is written whole.
struct Stretch {
    Row count = 0;
    int values = 1;
    bool rows = true;
    std::function<void(ProjectLineWriter& writer, Row first, Row last)> write;
};

std::vector<Stretch> FileStretches(RecordStore& store)
{
    SlotTables& t = store.active();
    std::vector<Stretch> stretches;
    forEachFileTable(t, [&](auto& table) {
        using R = std::remove_reference_t<decltype(table[1])>;
        stretches.push_back({table.count(), RowValueCount<R>(), true,
                             [&table](ProjectLineWriter& writer, Row first, Row last) {
                                 for (Row i = first; i <= last; ++i)
                                     writeRow(writer, table[i]);
                             }});
    });
    if (store.ActiveSlot() == 0)
        stretches.push_back({Row(store.IndLisRows.size()) - 1, RowValueCount<IndLisRow>(), true,
                             [&store](ProjectLineWriter& writer, Row first, Row last) {
                                 for (Row i = first; i <= last; ++i)
                                     writeRow(writer, store.IndLisRows[size_t(i)]);
                             }});
    stretches.push_back(
        {t.MediaRecords.count(), 1, true, [&t](ProjectLineWriter& writer, Row first, Row last) {
             for (Row i = first; i <= last; ++i)
                 writer.write(t.MediaRecords[i].CiteRows);
         }});
    forEachReferenceAppendix(t, [&](auto& table, auto member) {
        stretches.push_back({table.count(), 1, false,
                             [&table, member](ProjectLineWriter& writer, Row first, Row last) {
                                 for (Row i = first; i <= last; ++i)
                                     writer.write(table[i].*member);
                             }});
    });
    return stretches;
}

// The part of a stretch that one share formats.
struct Share {
    const Stretch* stretch;
    Row first;
    Row last;
    qint64 rowsBefore; // the rows of the file before `first`, when the stretch counts rows
};

std::vector<Share> SplitIntoShares(const std::vector<Stretch>& stretches, qint64 shareValues)
{
    std::vector<Share> shares;
    qint64 rows = 0;
    for (const Stretch& stretch : stretches) {
        const Row items = Row(std::max<qint64>(1, shareValues / stretch.values));
        for (Row first = 1; first <= stretch.count; first += items)
            shares.push_back(
                {&stretch, first, std::min(stretch.count, first + items - 1), rows + first - 1});
        if (stretch.rows)
            rows += stretch.count;
    }
    return shares;
}

// Asks before each row of the share whether to go on.
bool RowsGoOn(const Share& share, const std::function<bool(qint64 rowsDone)>& nextRow)
{
    if (!share.stretch->rows)
        return true;
    for (Row i = share.first; i <= share.last; ++i) {
        if (!nextRow(share.rowsBefore + i - share.first + 1))
            return false;
    }
    return true;
}

// Writes every stretch straight into the writer, one value after the other.
bool WriteStretches(ProjectLineWriter& writer, const std::vector<Stretch>& stretches,
                    const std::function<bool(qint64 rowsDone)>& nextRow)
{
    qint64 rows = 0;
    for (const Stretch& stretch : stretches) {
        for (Row i = 1; i <= stretch.count; ++i) {
            if (stretch.rows && !nextRow(rows + i))
                return false;
            stretch.write(writer, i, i);
        }
        if (stretch.rows)
            rows += stretch.count;
    }
    return true;
}

// Formats the stretches in shares on several threads and joins them into the writer in order:
// the same bytes as WriteStretches.
bool WriteStretchesInShares(ProjectLineWriter& writer, const std::vector<Stretch>& stretches,
                            const std::function<bool(qint64 rowsDone)>& nextRow,
                            const ValueSharing& sharing)
{
    const std::vector<Share> shares = SplitIntoShares(stretches, sharing.shareValues);
    const size_t threads = SideBySideThreads(shares.size(), sharing.threads);
    // A few shares in hand per thread keep every thread busy while the joins wait for the disk.
    std::vector<std::unique_ptr<ProjectLineWriter>> slots(2 * threads + 2);
    for (auto& slot : slots)
        slot = std::make_unique<ProjectLineWriter>(writer.encodingCode(), writer.codePage());
    return RunInOrder(
        shares.size(), unsigned(threads), slots.size(),
        [&](size_t task, size_t slot) {
            ProjectLineWriter& out = *slots[slot];
            out.openShare();
            shares[task].stretch->write(out, shares[task].first, shares[task].last);
        },
        [&](size_t task, size_t slot) {
            if (!RowsGoOn(shares[task], nextRow))
                return false;
            writer.appendShare(*slots[slot]);
            return !writer.failed();
        });
}

// The record numbers the file gives records saved without one, set before the rows are
// formatted (on other threads, which only read the store).
void FillRecordNumbers(SlotTables& t)
{
    forEachFileTable(t, [&](auto& table) {
        using R = std::remove_reference_t<decltype(table[1])>;
        if constexpr (RecordNumberPrefix<R> != nullptr) {
            for (Row i = 1; i <= table.count(); ++i)
                fillRecordNumber(table[i], i);
        }
    });
}

} // namespace

bool WriteProjectValues(ProjectFiles& files, ProjectLineWriter& writer,
                        const std::function<bool(qint64 rowsDone)>& nextRow,
                        const ValueSharing& sharing)
{
    RecordStore& store = files.store;
    SlotTables& t = store.active();
    const bool slot0 = store.ActiveSlot() == 0;

    writer.write(QStringLiteral("%1%2")
                     .arg(QLatin1StringView(ProjectVersionPrefix))
                     .arg(ProjectFormatVersion));
    if (slot0) {
        for (int k = HighIdNums::Individual; k <= HighIdNums::PrivateNote; ++k)
            writer.write(t.HighIds.value[size_t(k)]);
    }
    forEachFileTable(t, [&](auto& table) {
        writer.write(qint32(table.count()));
        if (static_cast<void*>(&table) == static_cast<void*>(&t.IndiRecords))
            writer.write(qint32(t.DelIndiCount));
        if (static_cast<void*>(&table) == static_cast<void*>(&t.FamRecords))
            writer.write(qint32(t.DelFamCount));
    });
    if (slot0)
        writer.write(qint32(store.IndLisRows.size() - 1));
    writeRow(writer, t.Head);
    if (t.Subn.RecordNumber.isEmpty())
        t.Subn.RecordNumber = QStringLiteral("RTWV_SUB0");
    writeRow(writer, t.Subn);

    FillRecordNumbers(t);
    const std::vector<Stretch> stretches = FileStretches(store);
    const bool complete = sharing.threads == 1
                              ? WriteStretches(writer, stretches, nextRow)
                              : WriteStretchesInShares(writer, stretches, nextRow, sharing);
    if (!complete)
        return false;
    writer.flushEmptyRun();
    return !writer.failed();
}

void SaveProject(ProjectFiles& files)
{
    ProjectState& state = files.state;
    FinishLastGoodCopy(state);
    RunFlags& run = files.context.flags();
    run.processActive = true;
    state.SavingProject = true;
    const bool ran =
        Guard(files.context.errorReporter(),
              ErrorSite(QStringLiteral("RTWVAppFiles"), QStringLiteral("SaveProject")), false, [&] {
                  ProjectSave(files).run();
                  return true;
              });
    // Whatever happened, the next save and the recovery save may run.
    if (!ran && !files.context.flags().formsUnloaded)
        ReportNotSaved(files, 0, QDir::toNativeSeparators(SavedFile(files)));
    else if (!ran)
        files.progress.unload();
    state.SavingProject = false;
    run.processActive = false;
}

} // namespace rw
