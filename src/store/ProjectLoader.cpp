#include "store/ProjectLoader.h"

#include "core/FileRoutines.h"
#include "core/MediaDisplay.h"
#include "core/RunContext.h"
#include "core/RunControl.h"
#include "core/StrayControls.h"
#include "platform/FileDescriptor.h"
#include "platform/FileEncoding.h"
#include "platform/ReplacementFile.h"
#include "platform/SideBySide.h"
#include "platform/Worker.h"
#include "store/BackRefs.h"
#include "store/Libraries.h"
#include "store/LongWork.h"
#include "store/ProjectLayout.h"
#include "store/ProjectValueLines.h"
#include "store/RefLists.h"
#include "store/References.h"
#include "store/TextMemo.h"
#include "store/TextPool.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>

#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

namespace rw {

namespace {

// --- Row references ---------------------------------------------------------------------------

// The row counts of the tables references point into, and of the tables named by the letters of
// back-reference entries.
class RefCounts {
public:
    explicit RefCounts(SlotTables& t) : t_(t)
    {
        forEachLetteredTable(t, [&](auto& table) {
            using R = typename std::remove_cvref_t<decltype(table)>::Record;
            letters_[size_t(LetterOf<R>() - u'A')] = table.count();
            return true;
        });
    }

    template <class R> Row of() const { return TableOf<R>(t_).count(); }

    // True when every entry of a row list is empty or names a row from 1 to count. The lists are
    // read by the million, so the entries are checked in one pass over the characters.
    bool rowList(QStringView list, Row count) const
    {
        const char16_t* chars = list.utf16();
        const qsizetype size = list.size();
        qsizetype i = firstEntry(chars, size);
        while (i < size) {
            const qsizetype start = ++i; // past the separator
            Row row = 0;
            if (!entryRow(chars, size, i, row))
                return false;
            if (i > start && (row < 1 || row > count))
                return false;
        }
        return true;
    }

    // True when every entry of a back-reference list is empty or a table's letter and a row of
    // that table.
    bool backRefList(QStringView list) const
    {
        const char16_t* chars = list.utf16();
        const qsizetype size = list.size();
        qsizetype i = firstEntry(chars, size);
        while (i < size) {
            ++i; // past the separator
            if (i == size || chars[i] == ListSep.unicode())
                continue; // an empty entry
            const char16_t letter = chars[i++];
            const Row count = letter >= u'A' && letter <= u'Z' ? letters_[letter - u'A'] : -1;
            Row row = 0;
            if (!entryRow(chars, size, i, row) || row < 1 || row > count)
                return false;
        }
        return true;
    }

private:
    // Where the first entry's separator is: what comes before it is no entry.
    static qsizetype firstEntry(const char16_t* chars, qsizetype size)
    {
        qsizetype i = 0;
        while (i < size && chars[i] != ListSep.unicode())
            ++i;
        return i;
    }

    // Reads the digits of an entry from i up to the next separator (or the end) into row, as
    // ListEntryRow reads them; false when the entry is not a plain decimal row.
    static bool entryRow(const char16_t* chars, qsizetype size, qsizetype& i, Row& row)
    {
        const qsizetype start = i;
        qint64 value = 0;
        for (; i < size && chars[i] != ListSep.unicode(); ++i) {
            const unsigned digit = unsigned(chars[i]) - u'0';
            if (digit > 9 || i - start >= 10)
                return false;
            value = value * 10 + digit;
        }
        if (value > std::numeric_limits<Row>::max())
            return false;
        row = Row(value);
        return true;
    }

    SlotTables& t_;
    std::array<Row, 26> letters_ = [] {
        std::array<Row, 26> none{};
        none.fill(-1); // a letter that names no table
        return none;
    }();
};

// True when every row reference of the record's stored fields names a row of its table, and,
// when `backRefs`, every back-reference entry a row of the table its letter names.
template <class R> bool recordInRange(R& record, const RefCounts& counts, bool backRefs)
{
    bool ok = true;
    forEachReference<NotStored>(record, [&](auto ref, const auto& value) {
        using Ref = decltype(ref);
        if (!ok)
            return;
        if constexpr (Ref::form == RefForm::Rows)
            ok = counts.rowList(value.view(), counts.of<typename Ref::target>());
        else if constexpr (Ref::form == RefForm::Row)
            ok = value >= 0 && value <= counts.of<typename Ref::target>();
        else if constexpr (Ref::form == RefForm::Owner || Ref::form == RefForm::SoleOwner ||
                           Ref::form == RefForm::Referrers)
            ok = !backRefs || counts.backRefList(value.view());
    });
    return ok;
}

// --- Loading ----------------------------------------------------------------------------------

// The fewest bytes one row can take in the file: a number is never empty, so each number of a
// row takes a line of its own; a row of texts alone can share a count line with its neighbours
// and is given one byte.
template <class R, size_t... I> constexpr int NumberCountImpl(std::index_sequence<I...>)
{
    constexpr auto fields = R::Fields();
    return (0 + ... +
            int(InRow<R, I>() &&
                !std::is_same_v<typename std::remove_cvref_t<decltype(std::get<I>(fields))>::Value,
                                Text>));
}

template <class R> constexpr int NumberCount()
{
    return NumberCountImpl<R>(std::make_index_sequence<FieldCount<R>()>());
}

template <class Table> struct RowType;
template <class R> struct RowType<RecordTable<R>> {
    using type = R;
};
// The person list's lines, read as the rows of a table are.
struct ListLines {
    std::vector<IndLisRow>& lines;
    Row count() const { return Row(lines.size()) - 1; }
    IndLisRow& operator[](Row row) { return lines[size_t(row)]; }
};
template <> struct RowType<ListLines> {
    using type = IndLisRow;
};
template <class E> struct RowType<LibraryTable<E>> {
    using type = E;
};

// The fields that name another record by its identifier (fields), and the kind of record each
// names (kindOf). A file gives each its own copy of the text, which the load then swaps for a
// share of the named record's own identifier (IdentifierSharer): read into the pool's passing
// lane, the copies let go give their memory back, a hundred megabytes on a million people.
template <class R> struct IdentifierFields {
    static constexpr std::array<Text R::*, 0> fields{};
    static IndexKind kindOf(const R&) { return IndexKind::Indi; }
};
template <> struct IdentifierFields<EventRecord> {
    static constexpr std::array fields{&EventRecord::OwnerId};
    static IndexKind kindOf(const EventRecord& event)
    {
        return event.IsFamilyEvent != FlagFalse ? IndexKind::Fam : IndexKind::Indi;
    }
};
template <> struct IdentifierFields<FamRecord> {
    static constexpr std::array fields{&FamRecord::HusbandId, &FamRecord::WifeId};
    static IndexKind kindOf(const FamRecord&) { return IndexKind::Indi; }
};
template <> struct IdentifierFields<FamcLinkRecord> {
    static constexpr std::array fields{&FamcLinkRecord::FamilyId};
    static IndexKind kindOf(const FamcLinkRecord&) { return IndexKind::Fam; }
};
template <> struct IdentifierFields<FamsLinkRecord> {
    static constexpr std::array fields{&FamsLinkRecord::FamilyId};
    static IndexKind kindOf(const FamsLinkRecord&) { return IndexKind::Fam; }
};
template <> struct IdentifierFields<IndLisRow> {
    static constexpr std::array fields{&IndLisRow::IndiId};
    static IndexKind kindOf(const IndLisRow&) { return IndexKind::Indi; }
};

template <class R> bool NamesRecordById(const R& record, const void* field)
{
    for (Text R::*member : IdentifierFields<R>::fields)
        if (field == &(record.*member))
            return true;
    return false;
}

// Makes each text given a share of the identifier of the record the index finds under it, when
// that identifier is the same text to the letter (the index ignores letter case). The records
// named lie all over their tables, so the texts go a batch at a time: the rows of the whole batch
// are looked up first and their identifiers fetched ahead of the compare, which keeps many of
// those reads under way at once instead of one after the other.
class IdentifierSharer {
public:
    IdentifierSharer(const RecordStore& store, const SlotTables& slot) : store_(store), slot_(slot)
    {
    }
    ~IdentifierSharer() { flush(); }
    IdentifierSharer(const IdentifierSharer&) = delete;
    IdentifierSharer& operator=(const IdentifierSharer&) = delete;

    // Every identifier field of the record.
    template <class R> void shareFields(R& record)
    {
        const IndexKind kind = IdentifierFields<R>::kindOf(record);
        for (Text R::*member : IdentifierFields<R>::fields)
            share(kind, record.*member);
    }

private:
    static constexpr size_t Batch = 64;
    struct Named {
        Text* text;
        IndexKind kind;
        const Text* own; // the named record's identifier, or null
    };

    void share(IndexKind kind, Text& text)
    {
        if (text.isEmpty())
            return;
        batch_[size_++] = {&text, kind, nullptr};
        if (size_ == Batch)
            flush();
    }
    void flush()
    {
        for (size_t i = 0; i < size_; ++i) {
            Named& n = batch_[i];
            n.own = identifierOf(n.kind, store_.GetIndexRow(n.kind, n.text->view()));
            __builtin_prefetch(n.own);
        }
        for (size_t i = 0; i < size_; ++i)
            if (batch_[i].own)
                __builtin_prefetch(batch_[i].own->block());
        for (size_t i = 0; i < size_; ++i) {
            const Named& n = batch_[i];
            if (n.own && n.own->block() != n.text->block() && *n.own == *n.text)
                *n.text = *n.own;
        }
        size_ = 0;
    }
    const Text* identifierOf(IndexKind kind, Row row) const
    {
        const auto in = [row](const auto& table) {
            return table.holds(row) ? &table[row].Id : nullptr;
        };
        return kind == IndexKind::Fam ? in(slot_.FamRecords) : in(slot_.IndiRecords);
    }

    const RecordStore& store_;
    const SlotTables& slot_;
    std::array<Named, Batch> batch_;
    size_t size_ = 0;
};

// Tables come here emptied by the slot's reset.
template <class R> void sizeTable(RecordTable<R>& table, Row count)
{
    table.resize(count);
}

template <class E> void sizeTable(LibraryTable<E>& table, Row count)
{
    table.reserve(count);
    for (Row r = 0; r < count; ++r)
        table.append(E{});
}

void removeLeadingListSeps(Text& text)
{
    QStringView v = text.view();
    qsizetype n = 0;
    while (n < v.size() && v[n] == ListSep)
        ++n;
    if (n > 0)
        text = Text(v.mid(n));
}

// FileDateStamp: the file's last change in local time, short date and short time.
QString FileDateStamp(const QString& path)
{
    const QDateTime changed = QFileInfo(path).lastModified();
    const QLocale locale;
    return locale.toString(changed.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(changed.time(), QLocale::ShortFormat);
}

// Copies in to out from their present offsets in steps, so that a cancelled load stops the copy
// soon: by the kernel (which may clone), or by sendfile where it cannot copy between these two
// files. False when a step fails or stop is set.
bool CopyInKernel(int in, int out, const std::atomic<bool>& stop)
{
    constexpr size_t Step = size_t(16) << 20;
    bool ranged = true;
    qint64 copied = 0;
    while (!stop.load(std::memory_order_relaxed)) {
        const ssize_t n = ranged ? ::copy_file_range(in, nullptr, out, nullptr, Step, 0)
                                 : ::sendfile(out, in, nullptr, Step);
        if (n > 0) {
            copied += n;
            continue;
        }
        if (n == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (ranged && copied == 0 &&
            (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
            ranged = false;
            continue;
        }
        return false;
    }
    return false;
}

// Reads up to `bytes` from in into buffer, as many as there are before the end.
ssize_t ReadFully(int in, char* buffer, size_t bytes)
{
    size_t got = 0;
    while (got < bytes) {
        const ssize_t n = ::read(in, buffer + got, bytes - got);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        got += size_t(n);
    }
    return ssize_t(got);
}

bool WriteFully(int out, const char* buffer, size_t bytes)
{
    while (bytes > 0) {
        const ssize_t n = ::write(out, buffer, bytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer += n;
        bytes -= size_t(n);
    }
    return true;
}

// Copies in to out, both at offset 0, writing around the page cache (O_DIRECT): a copy of a
// large project that no one reads then fills no gigabyte of cache, which on a machine short
// of memory would first have to be reclaimed from everything else running. Nothing when out
// cannot be written so (false, with the offsets unmoved); else the whole copy, or false.
bool CopyAroundCache(int in, int out, const std::atomic<bool>& stop, bool& tried)
{
    constexpr size_t Block = 4096; // a multiple of every device's logical block
    constexpr size_t Step = size_t(2) << 20;
    tried = false;
    const int flags = ::fcntl(out, F_GETFL);
    if (flags < 0 || ::fcntl(out, F_SETFL, flags | O_DIRECT) != 0)
        return false;
    const auto buffered = qScopeGuard([&] { ::fcntl(out, F_SETFL, flags); });
    std::unique_ptr<char, decltype(&std::free)> buffer(
        static_cast<char*>(std::aligned_alloc(Block, Step)), &std::free);
    if (!buffer)
        return false;
    for (bool first = true; !stop.load(std::memory_order_relaxed); first = false) {
        const ssize_t n = ReadFully(in, buffer.get(), Step);
        if (n < 0)
            return tried = true, false;
        const size_t whole = size_t(n) & ~(Block - 1);
        if (whole > 0 && !WriteFully(out, buffer.get(), whole)) {
            if (first && errno == EINVAL && ::lseek(in, 0, SEEK_SET) == 0)
                return false; // the file system takes no such writes
            return tried = true, false;
        }
        tried = true;
        if (size_t(n) < Step) {
            // The end, less than a block, written through the cache.
            ::fcntl(out, F_SETFL, flags);
            return WriteFully(out, buffer.get() + whole, size_t(n) - whole);
        }
    }
    return tried = true, false;
}

// Copies the bytes of source into the open file out (given the permissions of source) until
// done or until stop is set; false when the copy is not whole.
bool CopyFileBytes(const std::string& source, int out, const std::atomic<bool>& stop)
{
    const FileDescriptor input(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    if (!input.isOpen())
        return false;
    const int in = input.get();
    struct stat info {};
    if (out < 0 || ::fstat(in, &info) != 0 || ::fchmod(out, info.st_mode & 07777) != 0)
        return false;
    // A file system that clones files does so at once.
    if (::ioctl(out, FICLONE, in) == 0)
        return !stop.load(std::memory_order_relaxed);
    bool tried = false;
    const bool copied = CopyAroundCache(in, out, stop, tried);
    if (tried)
        return copied && !stop.load(std::memory_order_relaxed);
    return CopyInKernel(in, out, stop) && !stop.load(std::memory_order_relaxed);
}

// The empty rows of the tables, made once their counts are read, each task the rows of one table
// and `then` once they are all made. Beside, the rows are made on threads of their own while the
// file is passed over, and the readers of the tables wait for them (made()); otherwise here.
class TableRows {
public:
    using Task = std::function<void()>;
    TableRows(std::vector<Task> tasks, Task then, bool beside)
        : tasks_(std::move(tasks)), then_(std::move(then))
    {
        if (!beside || !worker_.start([this] { make(0); }))
            make(1); // what it throws ends the load here
    }
    TableRows(const TableRows&) = delete;
    TableRows& operator=(const TableRows&) = delete;

    // Waits until the rows are made; false when making them failed.
    bool made()
    {
        std::unique_lock lock(worker_.mutex());
        worker_.wait(lock, [&] { return over_; });
        return made_;
    }
    // Waits until the rows are made, and throws again what making them threw.
    void finish() { worker_.join(); }

private:
    void make(unsigned threads)
    {
        bool made = false;
        // However it ends, no reader waits for rows that will not come.
        const auto end = qScopeGuard([&] {
            const std::lock_guard lock(worker_.mutex());
            made_ = made;
            over_ = true;
            worker_.notify();
        });
        RunAllTasks(tasks_.size(), threads, [this](size_t k) { tasks_[k](); });
        then_();
        made = true;
    }

    std::vector<Task> tasks_;
    Task then_;
    bool made_ = false; // under the worker's mutex, as over_
    bool over_ = false;
    Worker worker_; // last: stopped and joined before the tasks go
};

} // namespace

// The last good copy of the project, made while the load runs: the file is copied to the copy's
// new file on a thread of its own, and the new file goes over the last good copy only when the
// load turned out good. A good load waits for the bytes, so that the copy is whole and apart from
// the project before the user can work, but not for their way to the disk: the copy's thread
// syncs the new file and puts it in place, and whatever writes the project first waits for that
// (FinishLastGoodCopy). A load that fails or is cancelled stops the copy and removes it. Where no
// thread can be started, a good load copies the file when it is done.
class LastGoodCopy {
public:
    explicit LastGoodCopy(const QString& projectFile)
        : out_(LastGoodCopyFile(projectFile)), source_(QFile::encodeName(projectFile).constData())
    {
        if (!out_.create())
            return;
        const int fd = out_.handle();
        started_ = worker_.start([this, fd] { copyAndPlace(fd); });
    }
    ~LastGoodCopy()
    {
        settle(false);
        finish();
    }
    LastGoodCopy(const LastGoodCopy&) = delete;
    LastGoodCopy& operator=(const LastGoodCopy&) = delete;

    // Says how the load went. Good waits until the bytes are copied and leaves the copy to be
    // put in place; otherwise the copy is stopped and removed. The first word counts.
    void settle(bool good)
    {
        {
            const std::lock_guard lock(worker_.mutex());
            if (settled_)
                return;
            settled_ = true;
            good_ = good;
        }
        if (!good)
            worker_.requestStop();
        else
            worker_.notify();
        if (!started_) {
            if (good && out_.handle() >= 0)
                copied_ = CopyFileBytes(source_, out_.handle(), worker_.stopFlag());
            place();
        } else if (good) {
            std::unique_lock lock(worker_.mutex());
            worker_.wait(lock, [this] { return copyDone_; });
        }
    }
    // Waits until the copy is in place or removed.
    void finish()
    {
        if (started_)
            worker_.joinCleanly();
        started_ = false;
    }

private:
    void copyAndPlace(int fd)
    {
        const bool copied = CopyFileBytes(source_, fd, worker_.stopFlag());
        std::unique_lock lock(worker_.mutex());
        copied_ = copied;
        copyDone_ = true;
        worker_.notify();
        worker_.wait(lock, [this] { return settled_; });
        lock.unlock();
        place();
    }
    // Syncs the copy and puts it over the last good copy when the load was good and the copy
    // whole; otherwise removes it.
    void place()
    {
        if (!good_ || !copied_ || !out_.commit())
            out_.discard();
    }

    ReplacementFile out_;
    std::string source_; // read by the worker
    bool started_ = false;
    // Guarded by the worker's mutex while the worker runs.
    bool copied_ = false;   // the copy is whole
    bool copyDone_ = false; // the worker's copy has ended
    bool settled_ = false;
    bool good_ = false; // set with settled_
    Worker worker_;
};

namespace {

enum class Outcome { Loaded, Cancelled, Failed, Error };

class ProjectLoad {
public:
    ProjectLoad(ProjectFiles& files, const LoadSharing& sharing)
        : f_(files), state_(files.state), context_(files.context), store_(files.store),
          reader_(files.ansi), work_(files.context), sharing_(sharing)
    {
    }

    Outcome run();
    void fail();
    // Settles the last good copy started by the load: kept only when the load is good. A good
    // load leaves its copy to finish beside the open project; any other waits for its removal.
    void settleLastGoodCopy(bool good)
    {
        if (!lastGood_)
            return;
        lastGood_->settle(good);
        if (good)
            state_.LastGoodCopyInProgress = std::exchange(lastGood_, nullptr);
        else
            lastGood_->finish();
    }

private:
    QString gui(const char* english) const { return context_.GuiStr(QString::fromLatin1(english)); }
    SlotTables& t() { return store_.active(); }
    bool slot0() const { return store_.ActiveSlot() == 0; }
    bool readFailed() const
    {
        return reader_.failed() || state_.ProjectReadFailed || store_.flags().ProjectLoadFailed;
    }

    void openInput();
    void showProgress();
    bool readVersion();
    bool readCountsAndSize();
    bool countsFit(const std::array<qint32, 25>& counts, qint32 listRows) const;
    bool readTables();
    bool nextRow(qint64 row);
    // One memo for each column of a table, so that the rows share the values they repeat.
    using ColumnMemos = std::vector<TextMemo>;
    template <class R> static ColumnMemos memosFor() { return ColumnMemos(FieldCount<R>()); }
    template <class R> void readRow(ProjectLineReader& reader, R& record, ColumnMemos& memos);
    template <class R> void readRow(R& record)
    {
        ColumnMemos memos = memosFor<R>();
        readRow(reader_, record, memos);
    }
    // Whether tables as large as the largest, of that many rows, are read side by side.
    bool sideBySide(Row largest) const
    {
        return sharing_.sideBySideRows > 0 && largest >= sharing_.sideBySideRows;
    }
    // The values one row of the table takes in this file.
    template <class R> qint64 valuesPerRow() const;
    bool readTablesInTurn();
    bool readTablesSideBySide();
    struct TablePart;
    template <class Table> void readTablePart(Table& table, TablePart& part);
    // What a row needs once it is read. afterRow touches the row and what belongs to its table
    // alone, so the tables may be read side by side; enterRow gives the slot what the row adds
    // to the lists that keep row order (its id to the index of its kind, an event's custom
    // type), one table after the other.
    template <class R> void afterRow(R&, Row) {}
    void afterRow(SubmRecord& r, Row row);
    void afterRow(EventRecord& r, Row) { r.DisplayDate.clear(); }
    void afterRow(CiteRecord& r, Row) { r.DisplayDate.clear(); }
    void afterRow(SourceEventRecord& r, Row) { r.DisplayDate.clear(); }
    void afterRow(MediaRecord& r, Row row);
    void afterRow(MediaLibEntry& r, Row) { removeLeadingListSeps(r.FileKey); }
    void afterRow(PlaceLibEntry& r, Row);
    // The tables with an id index, and those whose rows enterRow takes.
    template <class R>
    static constexpr bool Indexed =
        std::is_same_v<R, IndiRecord> || std::is_same_v<R, FamRecord> ||
        std::is_same_v<R, NoteRecord> || std::is_same_v<R, SourceRecord> ||
        std::is_same_v<R, RepoRecord> || std::is_same_v<R, MediaRecord>;
    template <class R> static constexpr bool Entered = Indexed<R> || std::is_same_v<R, EventRecord>;
    // The tables that may be read in pieces side by side: afterRow touches their rows alone
    // (a submitter raises the slot's counter, a place library entry may fail the load).
    template <class R>
    static constexpr bool InPieces =
        !std::is_same_v<R, SubmRecord> && !std::is_same_v<R, PlaceLibEntry>;
    template <class R> void enterRow(R&, Row) {}
    void enterRow(IndiRecord& r, Row row);
    void enterRow(FamRecord& r, Row row);
    void enterRow(NoteRecord& r, Row row) { indexId(IndexKind::Note, r.Id, row); }
    void enterRow(SourceRecord& r, Row row) { indexId(IndexKind::Source, r.Id, row); }
    void enterRow(RepoRecord& r, Row row) { indexId(IndexKind::Repo, r.Id, row); }
    void enterRow(MediaRecord& r, Row row) { indexId(IndexKind::Media, r.Id, row); }
    void enterRow(EventRecord& r, Row row);
    void indexId(IndexKind kind, const Text& id, Row row);
    void readReferenceAppendix();
    // Checks the references of a record as it is read, while it is still in the cache.
    template <class R> void checkReferences(R& record)
    {
        if (!recordInRange(record, *counts_, backRefsStored()))
            referencesBad_ = true;
    }
    // From version 21 on the file holds the back references; older ones are rebuilt.
    bool backRefsStored() const { return version_ >= 21; }
    // A load of the records alone reads past the person list.
    bool listPassedOver() const { return slot0() && state_.RecordsOnlyLoad; }
    bool skipList() { return reader_.skipValues(qint64(listLines_) * valuesPerRow<IndLisRow>()); }
    void shareIdentifierTexts();
    void rebuild();
    void readViewState();

    ProjectFiles& f_;
    ProjectState& state_;
    RunContext& context_;
    RecordStore& store_;
    ProjectLineReader reader_;
    LongWork work_;
    LoadSharing sharing_;
    QString input_;
    double version_ = 0;
    int wholeVersion_ = 0;
    qint64 done_ = 0;
    std::optional<RowProgress> bar_;
    std::optional<RefCounts> counts_;   // the tables' sizes, known once the counts are read
    std::array<Row, 25> tableCounts_{}; // of the tables in file order
    Row largest_ = 0;                   // the most rows of a table
    std::optional<TableRows> rows_;     // made once the counts are read
    bool referencesBad_ = false;
    bool listReadAside_ = false; // the person list was read with the tables, side by side
    Row listLines_ = 0;          // the person list's lines in the file
    std::shared_ptr<LastGoodCopy> lastGood_; // of the project (slot 0), made during the load
};

void ProjectLoad::openInput()
{
    input_ = slot0() ? state_.ProjectFile : MergeDatasetFile(state_.ProjectFile);
    if (slot0() && f_.hooks.SetMergeMenusEnabled)
        f_.hooks.SetMergeMenusEnabled(FileExists(MergeDatasetFile(state_.ProjectFile)));
    state_.ProjectEncoding = GetFileEncoding(input_);
    if (!reader_.open(input_, state_.ProjectEncoding)) {
        const bool missing = !QFileInfo::exists(input_);
        throw ProgramError(
            missing ? FileNotFoundError : PathFileAccessError,
            (missing ? QStringLiteral("File not found: ") : QStringLiteral("Cannot open ")) +
                input_);
    }
    if (slot0() && !state_.ReadOnlyLoad)
        lastGood_ = std::make_shared<LastGoodCopy>(state_.ProjectFile);
}

void ProjectLoad::showProgress()
{
    if (slot0()) {
        f_.progress.start(state_.ProjectBaseName, gui("Loading project") + QStringLiteral("..."));
    } else {
        const QString caption =
            state_.RematchingMerge ? gui("Rematching Merge Data") : gui("Merging");
        f_.progress.start(caption + QStringLiteral("..."),
                          gui("Loading merge project data") + QStringLiteral("..."));
    }
    CheckStop(context_);
}

// A first line that gives no version (an empty, cut or foreign file) makes the file damaged.
bool ProjectLoad::readVersion()
{
    QString first;
    reader_.read(first);
    bool ok = false;
    version_ = first.mid(11).trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(version_) || std::fabs(version_) > 1e6)
        return false;
    wholeVersion_ = int(std::nearbyint(version_));
    state_.ProjectFileVersion = wholeVersion_;
    reader_.clearFailed();
    return true;
}

// A damaged file can state any count; the counts must fit in the bytes the file has, so that no
// table is sized beyond what the file could fill.
bool ProjectLoad::countsFit(const std::array<qint32, 25>& counts, qint32 listRows) const
{
    const qint64 numberLine =
        ProjectTextEncoding(state_.ProjectEncoding) == TextEncoding::Utf16LE ? 6 : 3;
    qint64 least = listRows;
    size_t i = 0;
    forEachFileTable(const_cast<ProjectLoad*>(this)->t(), [&](auto& table) {
        using R = typename RowType<std::remove_cvref_t<decltype(table)>>::type;
        const qint64 perRow = NumberCount<R>() > 0 ? NumberCount<R>() * numberLine : 1;
        least += qint64(counts[i++]) * perRow;
    });
    return least <= reader_.size();
}

bool ProjectLoad::readCountsAndSize()
{
    SlotTables& slot = t();
    if (wholeVersion_ >= 2 && slot0()) {
        for (int k = HighIdNums::Individual; k <= HighIdNums::PrivateNote; ++k)
            reader_.read(slot.HighIds.value[size_t(k)]);
    }
    std::array<qint32, 25> counts{};
    qint32 delIndi = 0;
    qint32 delFam = 0;
    size_t i = 0;
    forEachFileTable(slot, [&](auto& table) {
        reader_.read(counts[i++]);
        if (static_cast<void*>(&table) == static_cast<void*>(&slot.IndiRecords))
            reader_.read(delIndi);
        if (static_cast<void*>(&table) == static_cast<void*>(&slot.FamRecords))
            reader_.read(delFam);
    });
    qint32 listRows = 0;
    if (slot0())
        reader_.read(listRows);
    for (qint32 c : counts)
        if (c < 0)
            return false;
    if (reader_.failed() || listRows < 0 || !countsFit(counts, listRows))
        return false;

    // Every table sized once, from the counts; a load of the project empties both slots.
    const HighIdNums ids = slot.HighIds;
    if (slot0())
        store_.ResetTables();
    else
        store_.ResetSlot(1);
    slot.HighIds = ids;
    slot.DelIndiCount = delIndi;
    slot.DelFamCount = delFam;
    // Making the empty rows is most of this step, the person list's lines too. The id indexes
    // take their rows as the records are read, without growing on the way.
    qint64 total = 0;
    std::vector<TableRows::Task> sizing;
    i = 0;
    forEachFileTable(slot, [&](auto& table) {
        using R = typename RowType<std::remove_cvref_t<decltype(table)>>::type;
        const qint32 count = counts[i];
        tableCounts_[i++] = count;
        largest_ = std::max(largest_, count);
        total += count;
        if (std::is_same_v<R, MediaRecord> && version_ >= 4)
            total += count; // their citations' rows come after the person list
        sizing.push_back([&slot, &table, count] {
            const TextPool rows; // the rows this thread makes
            sizeTable(table, count);
            if constexpr (Indexed<R>)
                slot.Indexes[size_t(IndexOf<R>())].reserve(count);
        });
    });
    if (slot0()) {
        listLines_ = listRows;
        const size_t lines = listPassedOver() ? 1 : size_t(listRows) + 1;
        sizing.push_back([this, lines] { store_.IndLisRows.assign(lines, IndLisRow{}); });
        store_.ClearIndLisTable();
        if (!listPassedOver()) {
            store_.ReserveIndLisTable(listRows);
            total += listRows;
        }
    }
    bar_.emplace(f_.progress, false, total);
    rows_.emplace(
        std::move(sizing), [this, &slot] { counts_.emplace(slot); }, sideBySide(largest_));
    return true;
}

bool ProjectLoad::nextRow(qint64 row)
{
    if (!work_.next())
        return false;
    bar_->rowDone(done_ + row);
    return true;
}

template <class R>
void ProjectLoad::readRow(ProjectLineReader& reader, R& record, ColumnMemos& memos)
{
    std::size_t column = 0;
    forEachRowField(record, [&](auto& value, unsigned flags) {
        TextMemo& memo = memos[column++];
        if constexpr (std::is_same_v<R, MediaRecord>) {
            if (version_ < 23 && static_cast<void*>(&value) == static_cast<void*>(&record.Date))
                return; // media dates came with version 23
        }
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, Text>) {
            const auto readText = [&] {
                reader.read(value, memo);
                if ((flags & FreeText) && HoldsStrayControl(value.view()))
                    value = WithoutStrayControls(value.view());
            };
            // Which field this is, the compiler knows: the other fields take the lane as it is.
            if (NamesRecordById(record, &value)) {
                const TextPool::InLane passing(TextPool::Passing);
                readText();
            } else {
                readText();
            }
        } else {
            reader.read(value);
        }
    });
}

void ProjectLoad::indexId(IndexKind kind, const Text& id, Row row)
{
    if (!id.isEmpty())
        store_.AddToIndex(kind, id.view(), row);
}

void ProjectLoad::afterRow(SubmRecord& r, Row)
{
    const QStringView id = r.Id.view();
    if (!id.startsWith(u'U'))
        return;
    bool numeric = false;
    const double number = id.mid(1).toDouble(&numeric);
    double& counter = t().HighIds[HighIdNums::Submitter];
    if (numeric && number > counter)
        counter = number;
}

void ProjectLoad::enterRow(IndiRecord& r, Row row)
{
    if (r.Deleted == FlagFalse)
        indexId(IndexKind::Indi, r.Id, row);
}

void ProjectLoad::enterRow(FamRecord& r, Row row)
{
    if (r.Deleted == FlagFalse)
        indexId(IndexKind::Fam, r.Id, row);
}

void ProjectLoad::enterRow(EventRecord& r, Row)
{
    CustomEventTypes& custom = state_.CustomEvents;
    if (r.Tag == "EVEN") {
        if (r.IsFamilyEvent != FlagFalse)
            custom.AddFamCustomEvent(r.Rare->EventType);
        else
            custom.AddIndiCustomEvent(r.Rare->EventType, false);
    } else if (r.Tag == "ATTR") {
        custom.AddIndiCustomEvent(r.Rare->EventType, true);
    }
}

void ProjectLoad::afterRow(MediaRecord& r, Row)
{
    removeLeadingListSeps(r.File);
    r.BackRefs.clear(); // the appendix gives them again, and the uses are counted from them
    r.RefCount = 0;
}

void ProjectLoad::afterRow(PlaceLibEntry& r, Row)
{
    bool fault = false;
    r.DisplayText = UplacWithCoords(r.PlaceKey, context_.flags().decimalComma, &fault);
    if (fault)
        state_.ProjectReadFailed = true;
}

template <class R> qint64 ProjectLoad::valuesPerRow() const
{
    // Media dates came with version 23.
    return RowValueCount<R>() - (std::is_same_v<R, MediaRecord> && version_ < 23 ? 1 : 0);
}

// The tables one after the other, each row read, finished and indexed in turn.
bool ProjectLoad::readTablesInTurn()
{
    bool going = true;
    forEachFileTable(t(), [&](auto& table) {
        using R = typename RowType<std::remove_cvref_t<decltype(table)>>::type;
        ColumnMemos memos = memosFor<R>();
        for (Row i = 1; going && i <= table.count(); ++i) {
            going = nextRow(i);
            if (!going)
                break;
            auto& record = table[i];
            readRow(reader_, record, memos);
            afterRow(record, i);
            enterRow(record, i);
            checkReferences(record);
        }
        done_ += table.count();
    });
    return going;
}

// Rows first to last of one table read by a reader of its own, from where the first row's first
// value is.
struct ProjectLoad::TablePart {
    Row first = 1;
    Row last = 0;
    qint64 offset = 0;
    qint32 emptyRun = 0;
    qint64 bytes = 0;
    std::atomic<qint64> rowsRead = 0;
    std::atomic<bool>* stop = nullptr;
    bool failed = false;
    bool referencesBad = false;
    std::exception_ptr error;
};

template <class Table> void ProjectLoad::readTablePart(Table& table, TablePart& part)
{
    using R = typename RowType<Table>::type;
    try {
        TextPool texts; // this thread's texts, which live as long as the store
        texts.expectInput(part.bytes);
        ProjectLineReader reader(f_.ansi);
        if (!reader.openAt(input_, state_.ProjectEncoding, part.offset, part.emptyRun)) {
            part.failed = true;
            return;
        }
        ColumnMemos memos = memosFor<R>();
        const bool backRefs = backRefsStored();
        for (Row i = part.first; i <= part.last; ++i) {
            if ((i - part.first) % 1024 == 1023) {
                part.rowsRead.store(i - part.first, std::memory_order_relaxed);
                if (part.stop->load(std::memory_order_relaxed))
                    return;
            }
            auto& record = table[i];
            readRow(reader, record, memos);
            if constexpr (!std::is_same_v<R, IndLisRow>) {
                afterRow(record, i);
                if (!recordInRange(record, *counts_, backRefs))
                    part.referencesBad = true;
            }
        }
        part.rowsRead.store(part.last - part.first + 1, std::memory_order_relaxed);
        part.failed = reader.failed();
    } catch (...) {
        part.error = std::current_exception();
    }
}

// The large tables side by side on helper threads, the others on this one: a pass over the
// values (found, not decoded) tells where each table or piece begins, and each is read from
// there by the first helper free while the pass goes on to the next. This thread shows the
// progress and takes a Cancel meanwhile. The ids are indexed afterwards, one table after the other,
// in row order as when the tables are read in turn.
bool ProjectLoad::readTablesSideBySide()
{
    SlotTables& slot = t();
    std::deque<TablePart> parts; // the tables' pieces, then the person list's
    ListLines list{store_.IndLisRows};
    std::atomic<bool> stop = false;
    std::mutex lock;
    std::condition_variable ended;
    size_t running = 0;
    // The large parts are read on helpers, no more than the machine has cores for, started
    // with the first part found.
    size_t asideParts = 0;
    std::optional<TaskPool> helpers;
    // However this ends, the parts still to be read are dropped and the helpers stop before
    // what they read into goes.
    const auto stopHelpers = qScopeGuard([&] {
        stop = true;
        helpers.reset();
    });
    std::vector<std::function<void()>> here;
    const auto start = [&](const std::function<void()>& read) {
        if (!helpers)
            helpers.emplace(unsigned(SideBySideThreads(asideParts, 0)));
        if (helpers->threads() == 0)
            return false; // no thread to be had: the part is read here
        {
            const std::lock_guard<std::mutex> hold(lock);
            ++running;
        }
        helpers->post([&, read] {
            if (!stop.load(std::memory_order_relaxed))
                read();
            const std::lock_guard<std::mutex> hold(lock);
            --running;
            ended.notify_one();
        });
        return true;
    };
    // The parts, each with its first value's number from the first table's first value.
    struct Planned {
        TablePart* part;
        qint64 first;
        qint64 values;
        bool aside;
        std::function<void()> read;
    };
    std::vector<Planned> plan;
    qint64 values = 0;
    size_t k = 0; // the table's place in the file, the person list's after them
    const auto planParts = [&](auto& table) {
        using R = typename RowType<std::remove_cvref_t<decltype(table)>>::type;
        const size_t index = k++;
        const Row count = index < tableCounts_.size() ? tableCounts_[index] : listLines_;
        const bool aside = count >= sharing_.sideBySideRows;
        const Row piece =
            aside && InPieces<R> && sharing_.pieceRows > 0 ? sharing_.pieceRows : count;
        for (Row first = 1; count > 0; first += piece) {
            TablePart& part = parts.emplace_back();
            part.first = first;
            part.last = Row(std::min<qint64>(count, qint64(first) + piece - 1));
            const qint64 partValues = qint64(part.last - first + 1) * valuesPerRow<R>();
            part.bytes = partValues * 4; // about: enough to tell a large part from a small one
            part.stop = &stop;
            plan.push_back({&part, values, partValues, aside, [this, &table, &part] {
                                if (rows_->made())
                                    readTablePart(table, part);
                            }});
            values += partValues;
            asideParts += aside ? 1 : 0;
            if (part.last == count)
                break;
        }
    };
    forEachFileTable(slot, planParts);
    if (listPassedOver()) {
        values += qint64(listLines_) * valuesPerRow<IndLisRow>();
        listReadAside_ = true;
    } else if (slot0()) {
        planParts(list);
        listReadAside_ = true;
    }
    // Where each part begins: found by slices of the file side by side, the reader then put
    // past the parts; or else in one pass over their values, each part started as it is found.
    const auto begin = [&](Planned& planned) {
        if (!planned.aside || !start(planned.read))
            here.push_back(planned.read);
    };
    std::vector<qint64> firsts;
    for (const Planned& planned : plan)
        firsts.push_back(planned.first);
    firsts.push_back(values);
    std::vector<ValuePlace> places;
    bool found = true;
    if (FindValuePlaces(input_, state_.ProjectEncoding, f_.ansi, reader_.size(),
                        sharing_.sliceBytes, {reader_.offset(), reader_.emptyRunCount()}, firsts,
                        places)) {
        for (size_t i = 0; i < plan.size(); ++i) {
            plan[i].part->offset = places[i].offset;
            plan[i].part->emptyRun = places[i].emptyRun;
            begin(plan[i]);
        }
        // The reader goes on past the tables; what failed ahead of them (the header's rows)
        // still fails the file.
        const bool failedAhead = reader_.failed();
        found = reader_.openAt(input_, state_.ProjectEncoding, places.back().offset,
                               places.back().emptyRun);
        if (!found || failedAhead)
            reader_.setFailed();
    } else {
        for (Planned& planned : plan) {
            if (!found)
                break;
            planned.part->offset = reader_.offset();
            planned.part->emptyRun = reader_.emptyRunCount();
            begin(planned);
            found = reader_.skipValues(planned.values);
        }
        if (found && listPassedOver())
            found = skipList();
    }
    rows_->finish();
    if (!found)
        return true; // the file is cut short: the reader has failed, and the helpers stop
    for (const auto& read : here)
        read();
    const auto rowsRead = [&] {
        qint64 rows = 0;
        for (const TablePart& part : parts)
            rows += part.rowsRead.load(std::memory_order_relaxed);
        return rows;
    };
    // The window's events are served at least once, so that a Cancel is taken however soon
    // the tables are read.
    for (bool reading = true; reading;) {
        {
            std::unique_lock<std::mutex> hold(lock);
            reading =
                !ended.wait_for(hold, std::chrono::milliseconds(20), [&] { return running == 0; });
        }
        bar_->rowDone(rowsRead());
        CheckStop(context_); // every wait
        if (!context_.flags().processActive)
            stop = true;
    }
    helpers.reset();
    for (const TablePart& part : parts)
        if (part.error)
            std::rethrow_exception(part.error);
    if (stop)
        return false;
    for (const TablePart& part : parts) {
        if (part.failed)
            reader_.setFailed();
        referencesBad_ = referencesBad_ || part.referencesBad;
    }
    done_ = rowsRead();
    bar_->rowDone(done_);
    forEachFileTable(slot, [&](auto& table) {
        using R = typename RowType<std::remove_cvref_t<decltype(table)>>::type;
        if constexpr (Entered<R>) {
            for (Row i = 1; i <= table.count(); ++i)
                enterRow(table[i], i);
        }
    });
    if (listReadAside_) {
        for (Row i = 1; i <= list.count(); ++i)
            if (!list[i].IndiId.isEmpty())
                store_.AddToIndLisTable(list[i].IndiId.view(), i);
    }
    return true;
}

bool ProjectLoad::readTables()
{
    // However the reading ends, an error thrown included, the rows are no longer being made
    // when it is told.
    const auto rowsMade = qScopeGuard([this] {
        if (rows_)
            rows_->made();
    });
    readRow(t().Head);
    readRow(t().Subn);
    bool going = sideBySide(largest_) ? readTablesSideBySide() : readTablesInTurn();
    checkReferences(t().Head); // against the tables' counts, known once their rows are made
    checkReferences(t().Subn);
    if (going && !slot0() && t().IndiRecords.count() >= 1)
        state_.MergeIdPrefix = t().IndiRecords[1].Id.view().startsWith(u"M#") ? QStringLiteral("M#")
                                                                              : QStringLiteral("#");
    if (listPassedOver() && !listReadAside_) {
        skipList(); // a file cut short has failed the reader
    } else if (slot0() && !listReadAside_) {
        const Row lines = Row(store_.IndLisRows.size()) - 1;
        ColumnMemos memos = memosFor<IndLisRow>();
        for (Row i = 1; going && i <= lines; ++i) {
            going = nextRow(i);
            if (!going)
                break;
            IndLisRow& line = store_.IndLisRows[size_t(i)];
            readRow(reader_, line, memos);
            if (!line.IndiId.isEmpty())
                store_.AddToIndLisTable(line.IndiId.view(), i);
        }
        done_ += lines;
    }
    if (version_ >= 4) {
        for (Row i = 1; going && i <= t().MediaRecords.count(); ++i) {
            going = nextRow(i);
            if (!going)
                break;
            Text& cites = t().MediaRecords[i].CiteRows;
            reader_.read(cites);
            if (!counts_->rowList(cites.view(), counts_->of<CiteRecord>()))
                referencesBad_ = true;
        }
    }
    return going;
}

// Once the identifiers are indexed: the fields that name a record by its identifier share the
// text of that identifier. It writes those fields and the counts of the identifiers' texts, and
// gives back to their pools the copies it lets go, nothing else.
void ProjectLoad::shareIdentifierTexts()
{
    SlotTables& s = t();
    IdentifierSharer sharer(store_, s);
    forEachFileTable(s, [&](auto& table) {
        using R = typename RowType<std::remove_cvref_t<decltype(table)>>::type;
        if constexpr (!IdentifierFields<R>::fields.empty()) {
            for (Row i = 1; i <= table.count(); ++i)
                sharer.shareFields(table[i]);
        }
    });
    if (slot0()) {
        for (size_t i = 1; i < store_.IndLisRows.size(); ++i)
            sharer.shareFields(store_.IndLisRows[i]);
    }
}

void ProjectLoad::readReferenceAppendix()
{
    // The parts of one owner share the text that names it.
    EntryMemo owners;
    forEachLetteredTable(t(), [&](auto& table) {
        using R = typename std::remove_cvref_t<decltype(table)>::Record;
        owners.expect(LetterOf<R>(), table.count());
        return true;
    });
    forEachReferenceAppendix(t(), [&](auto& table, auto member) {
        if (version_ < 9 && static_cast<void*>(&table) == static_cast<void*>(&t().ChanRecords))
            return; // the change records' owners came with version 9
        for (Row i = 1; i <= table.count(); ++i) {
            Text& references = table[i].*member;
            reader_.read(references, owners);
            if (backRefsStored() && !counts_->backRefList(references.view()))
                referencesBad_ = true;
        }
    });
}

void ProjectLoad::rebuild()
{
    if (version_ >= 7) {
        readReferenceAppendix();
        CountUsesFromBackReferences(store_);
        if (slot0() && version_ < 11)
            RecreatePlaceLibrary(store_);
        if (version_ < 21) {
            ClearBackReferences(store_);
            InsertBackReferences(store_);
            CreateMediaLibrary(store_, true);
            RecreatePlaceLibrary(store_);
        }
    } else if (slot0()) {
        InsertBackReferences(store_);
        CreateMediaLibrary(store_, true);
        RecreatePlaceLibrary(store_);
    }
    // The places load without stray controls (readRow), so their library entries must too, or
    // a lookup by a place's key would miss its entry.
    CleanPlaceLibraryTexts(store_);
}

void ProjectLoad::readViewState()
{
    const QString file = ViewStateFile(state_.ProjectFile);
    if (state_.RestoreViewState != 1 || !FileExists(file))
        return;
    TextFileReader view(f_.ansi);
    if (!view.open(file, TextEncoding::Ansi))
        return;
    QString lines[4];
    for (QString& line : lines)
        view.readLine(line);
    ViewState& v = state_.View;
    const qint64 indi = lines[0].trimmed().toLongLong();
    const qint64 fam = lines[1].trimmed().toLongLong();
    v.CurrentIndi = indi > t().IndiRecords.count() || indi < 0 ? 0 : qint32(indi);
    v.CurrentFam = fam > t().FamRecords.count() || fam < 0 ? 0 : qint32(fam);
    v.TreeSelectedBox = qint16(lines[2].trimmed().toShort());
    v.ListShowsFamilies = lines[3] == QLatin1StringView("FamList");
}

Outcome ProjectLoad::run()
{
    openInput();
    showProgress();
    state_.ProjectReadFailed = false;
    store_.flags().ProjectLoadFailed = false;
    if (slot0()) {
        state_.ReportDataStale = true;
        state_.ReportPrepCount = 0;
    }
    if (!readVersion() || !readCountsAndSize())
        return Outcome::Failed;
    if (!readTables())
        return Outcome::Cancelled;
    if (readFailed() || referencesBad_)
        return Outcome::Failed;
    // The identifiers' shares are made from the records, which the appendix of back references
    // leaves as they are: on a thread of their own while the appendix is read. The two sides
    // write nothing in common: the sharing writes the identifier fields and the counts of the
    // identifiers' texts and gives the copies it lets go back to the pools they came from, which
    // no thread fills any more; the appendix writes the back references and the uses, with its
    // texts from a pool of its own. Where no thread can be had, or the back references are
    // rebuilt, they are made here.
    Worker beside;
    const bool asides =
        slot0() && backRefsStored() && beside.start([this] { shareIdentifierTexts(); });
    if (!asides)
        shareIdentifierTexts();
    {
        const TextPool appendix; // apart from the pools whose texts the sharing lets go
        rebuild();
    }
    if (asides)
        beside.join();
    if (readFailed() || reader_.emptyRunCount() > 0 || referencesBad_)
        return Outcome::Failed;
    if (version_ < 10) {
        f_.progress.setStep(gui("Recreating library tables.  Please wait") + QStringLiteral("..."));
        CreateMediaLibrary(store_, true);
        if (!context_.flags().processActive)
            return Outcome::Cancelled;
        RecreatePlaceLibrary(store_);
        if (!context_.flags().processActive)
            return Outcome::Cancelled;
    }
    if (slot0() && !listPassedOver() && f_.hooks.LoadIndiList &&
        (version_ < 22 || (store_.IndLisRows.size() <= 1 && t().IndiRecords.count() > 0)))
        f_.hooks.LoadIndiList();
    reader_.close();
    state_.LoadingProject = false;
    if (!slot0())
        return Outcome::Loaded;
    readViewState();
    settleLastGoodCopy(true);
    if (f_.hooks.LoadMergeDoneData)
        f_.hooks.LoadMergeDoneData(f_.progress);
    return Outcome::Loaded;
}

void ProjectLoad::fail()
{
    reader_.close();
    f_.progress.unload();
    if (!slot0()) {
        context_.shell().messageBox(gui("Merge data file contained errors."),
                                    gui("Merge Data Load Error"), MessageButtons::Ok,
                                    MessageIcon::Stop);
    } else {
        OfferLastGoodCopy(f_);
    }
    state_.RebuildActive = false;
    if (slot0()) {
        state_.ReportDataStale = true;
        state_.ReportPrepCount = 0;
    }
    context_.flags().processActive = false;
}

} // namespace

bool CopyReplacing(const QString& source, const QString& target)
{
    ReplacementFile out(target);
    const std::atomic<bool> never = false;
    return out.create() &&
           CopyFileBytes(QFile::encodeName(source).constData(), out.handle(), never) &&
           out.commit();
}

void OfferLastGoodCopy(ProjectFiles& files)
{
    ProjectState& state = files.state;
    FinishLastGoodCopy(state);
    Shell& shell = files.context.shell();
    const auto gui = [&](const char* english) {
        return files.context.GuiStr(QString::fromLatin1(english));
    };
    const QString lastGood = LastGoodCopyFile(state.ProjectFile);
    if (!FileExists(lastGood)) {
        shell.messageBox(gui("Project file contained errors."), gui("Project Load Error"),
                         MessageButtons::Ok, MessageIcon::Stop);
        return;
    }
    const QString prompt = gui("Project file contained errors.") + QStringLiteral("\r\n\r\n") +
                           gui("Restore last known successful version (") +
                           FileDateStamp(lastGood) + QStringLiteral(")?");
    if (shell.messageBox(prompt, gui("Project Load Error"), MessageButtons::YesNo,
                         MessageIcon::Stop) == MessageResult::Yes) {
        // The damaged file is kept for the user before the good copy goes over it.
        if (CopyReplacing(state.ProjectFile, DamagedCopyFile(state.ProjectFile)) &&
            CopyReplacing(lastGood, state.ProjectFile))
            state.LastGoodRestored = true;
    }
}

bool ReferencesInRange(SlotTables& tables, bool backReferences)
{
    const RefCounts counts(tables);
    bool ok = recordInRange(tables.Head, counts, backReferences) &&
              recordInRange(tables.Subn, counts, backReferences);
    forEachFileTable(tables, [&](auto& table) {
        for (Row i = 1; ok && i <= table.count(); ++i)
            ok = recordInRange(table[i], counts, backReferences);
    });
    return ok;
}

void FinishLastGoodCopy(ProjectState& state)
{
    if (const std::shared_ptr<LastGoodCopy> copy = std::exchange(state.LastGoodCopyInProgress, {}))
        copy->finish();
}

void LoadProject(ProjectFiles& files, const LoadSharing& sharing)
{
    ProjectState& state = files.state;
    FinishLastGoodCopy(state);
    StoreFlags& storeFlags = files.store.flags();
    state.LoadingProject = true;
    storeFlags.ProjectLoadActive = true;
    state.LastGoodRestored = false;
    // The texts of the file live as long as the store: they come from large chunks.
    TextPool texts;
    texts.expectInput(QFileInfo(state.ProjectFile).size());
    ProjectLoad load(files, sharing);
    const Outcome outcome =
        Guard(files.context.errorReporter(),
              ErrorSite(QStringLiteral("RTWVAppFiles"), QStringLiteral("LoadProject")),
              Outcome::Error, [&] { return load.run(); });
    load.settleLastGoodCopy(outcome == Outcome::Loaded);
    // Every way out leaves the load finished, so that saves and recovery saves run again.
    state.LoadingProject = false;
    storeFlags.ProjectLoadActive = false;
    if (outcome == Outcome::Failed)
        load.fail();
    else if (outcome != Outcome::Loaded)
        state.RebuildActive = false;
    if (outcome == Outcome::Error)
        files.context.flags().processActive = false; // the load is not done
}

} // namespace rw
