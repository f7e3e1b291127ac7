#include "report/model/ReportCache.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
#include "report/model/ParallelTasks.h"
#include "report/model/ReportBuild.h"
#include "report/model/ReportModel.h"
#include "store/RecordStore.h"
#include "store/TextPool.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <vector>

namespace rw {

namespace {

// The file format's revision, the file's first line.
constexpr char Revision[] = "110";

// Rows of one block of the body: what one restoring thread reads at a time.
constexpr qint32 BlockRows = 16384;
// The top bit of a text's count: its characters follow as Latin-1 bytes.
constexpr quint32 Latin1Text = 0x80000000u;

// The hash that tells a damaged stretch of the body.
quint64 StretchHash(const char* begin, const char* end)
{
    return quint64(qHashBits(begin, size_t(end - begin), 0));
}

// The offset of the body: the header's end rounded up to a multiple of eight.
constexpr qint64 BodyStart(qint64 headerEnd)
{
    return (headerEnd + 7) & ~qint64(7);
}

// The first header text holds the revision of the build that made the model
// (ReportLoaderRevision); the file's own first line stays the format's.
QString LoaderRevision()
{
    return QString::fromLatin1(ReportLoaderRevision);
}

// The header's writer: values as escaped UTF-8 lines.
class CacheWriter {
public:
    explicit CacheWriter(QSaveFile& file) : file_(file) { buffer_.reserve(1 << 20); }

    void text(QStringView t)
    {
        if (!t.isEmpty()) {
            const QByteArray bytes = t.toUtf8();
            for (char c : bytes) {
                switch (c) {
                case '\\':
                    buffer_ += "\\\\";
                    break;
                case '\r':
                    buffer_ += "\\r";
                    break;
                case '\n':
                    buffer_ += "\\n";
                    break;
                default:
                    buffer_ += c;
                }
            }
        }
        endLine();
    }
    void value(const Text& t) { text(t.view()); }
    void value(qint64 n)
    {
        char digits[24];
        const auto r = std::to_chars(digits, digits + sizeof digits, n);
        buffer_.append(digits, r.ptr - digits);
        endLine();
    }
    void value(qint32 n) { value(qint64(n)); }
    void value(qint16 n) { value(qint64(n)); }
    // Writes the header and the zero bytes that bring the body to its start.
    bool flush(qint64 written)
    {
        const qint64 end = written + buffer_.size();
        buffer_.append(QByteArray(BodyStart(end) - end, '\0'));
        return file_.write(buffer_) == buffer_.size();
    }

private:
    void endLine() { buffer_ += "\r\n"; }

    QSaveFile& file_;
    QByteArray buffer_;
};

// The reader: one line at a time from the file's bytes; any value that does not convert, or a
// line past the end, makes the file damaged.
class CacheReader {
public:
    explicit CacheReader(const QByteArray& bytes) : bytes_(bytes)
    {
        if (bytes_.startsWith("\xEF\xBB\xBF"))
            pos_ = 3;
    }

    bool damaged() const { return damaged_; }

    QByteArrayView line()
    {
        if (pos_ >= bytes_.size()) {
            damaged_ = true;
            return {};
        }
        const char* begin = bytes_.constData() + pos_;
        const char* end =
            static_cast<const char*>(std::memchr(begin, '\n', size_t(bytes_.size() - pos_)));
        qsizetype length = end ? end - begin : bytes_.size() - pos_;
        pos_ += length + (end ? 1 : 0);
        if (length > 0 && begin[length - 1] == '\r')
            --length;
        return QByteArrayView(begin, length);
    }
    qsizetype pos() const { return pos_; }

    void read(Text& t)
    {
        const QByteArrayView raw = line();
        if (raw.isEmpty()) {
            t = Text();
            return;
        }
        if (!raw.contains('\\')) {
            // Most texts are ASCII, whose bytes are their characters.
            const bool ascii = std::all_of(raw.begin(), raw.end(), [](char c) {
                return static_cast<unsigned char>(c) < 0x80;
            });
            t = ascii ? Text(QLatin1StringView(raw.data(), raw.size()))
                      : Text(QString::fromUtf8(raw));
            return;
        }
        QByteArray plain;
        plain.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != '\\') {
                plain += raw[i];
                continue;
            }
            if (++i >= raw.size()) {
                damaged_ = true;
                break;
            }
            switch (raw[i]) {
            case '\\':
                plain += '\\';
                break;
            case 'r':
                plain += '\r';
                break;
            case 'n':
                plain += '\n';
                break;
            default:
                damaged_ = true;
            }
        }
        t = Text(QString::fromUtf8(plain));
    }
    template <class N> void readNumber(N& n)
    {
        const QByteArrayView raw = line();
        qint64 value = 0;
        const auto r = std::from_chars(raw.data(), raw.data() + raw.size(), value);
        if (raw.isEmpty() || r.ec != std::errc() || r.ptr != raw.data() + raw.size() ||
            value < std::numeric_limits<N>::min() || value > std::numeric_limits<N>::max()) {
            damaged_ = true;
            return;
        }
        n = N(value);
    }
    void read(qint32& n) { readNumber(n); }
    void read(qint16& n) { readNumber(n); }
    void read(qint64& n) { readNumber(n); }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    bool damaged_ = false;
};

// The tables' fields in binary, gathered in memory.
class RowWriter {
public:
    // A text of Latin-1 characters alone, most texts, takes a byte a character (the count's top
    // bit says so, and a zero byte keeps an odd count even); any other, its UTF-16 units.
    void value(const Text& t)
    {
        const QStringView chars = t.view();
        if (std::all_of(chars.begin(), chars.end(), [](QChar c) { return c.unicode() < 0x100; })) {
            const quint32 n = quint32(chars.size()) | Latin1Text;
            raw(&n, sizeof n);
            const qsizetype at = buffer_.size();
            buffer_.resize(at + chars.size() + (chars.size() & 1), '\0');
            std::transform(chars.begin(), chars.end(), buffer_.begin() + at,
                           [](QChar c) { return char(c.unicode()); });
            return;
        }
        const quint32 n = quint32(chars.size());
        raw(&n, sizeof n);
        raw(chars.utf16(), size_t(n) * sizeof(char16_t));
    }
    void value(qint16 n) { raw(&n, sizeof n); }
    void value(qint32 n) { raw(&n, sizeof n); }
    void value(quint32 n) { raw(&n, sizeof n); }
    void value(quint64 n) { raw(&n, sizeof n); }
    void value(double d) { raw(&d, sizeof d); }

    QByteArray& bytes() { return buffer_; }

protected:
    void raw(const void* data, size_t bytes)
    {
        buffer_.append(static_cast<const char*>(data), qsizetype(bytes));
    }

    QByteArray buffer_;
};

// The body's writer. The body is written in stretches (a block of rows, the trailer, the
// directory), each hashed as a whole when it is sealed, so that a reader can tell a damaged
// stretch before it reads it.
class BodyWriter : public RowWriter {
public:
    explicit BodyWriter(QSaveFile& file) : file_(file) { buffer_.reserve(4 << 20); }

    // Bytes of the body written so far.
    quint64 offset() const { return written_ + quint64(buffer_.size()); }
    bool ok() const { return ok_; }

    // Bytes made elsewhere, in the stretch being written.
    void put(const QByteArray& bytes) { buffer_ += bytes; }

    // Ends the stretch begun at the last seal: writes it out and answers its hash.
    quint64 seal()
    {
        const quint64 hash = StretchHash(buffer_.constData(), buffer_.constData() + buffer_.size());
        ok_ = ok_ && file_.write(buffer_) == buffer_.size();
        written_ += quint64(buffer_.size());
        buffer_.clear();
        return hash;
    }

private:
    QSaveFile& file_;
    quint64 written_ = 0;
    bool ok_ = true;
};

// The body's reader over one stretch of the file's bytes; reading past its end, or a text
// longer than what is left, makes it damaged and reads blanks from then on.
class BodyReader {
public:
    BodyReader(const char* begin, const char* end) : at_(begin), end_(end) {}

    bool damaged() const { return damaged_; }
    const char* at() const { return at_; }

    void read(Text& t)
    {
        quint32 n = 0;
        read(n);
        if (n == 0 || damaged_)
            return;
        if (n & Latin1Text) {
            n &= ~Latin1Text;
            const size_t bytes = size_t(n) + (n & 1);
            if (size_t(end_ - at_) < bytes) {
                damaged_ = true;
                return;
            }
            t = Text(QLatin1StringView(at_, qsizetype(n)));
            at_ += bytes;
            return;
        }
        if (quint64(end_ - at_) / sizeof(char16_t) < n) {
            damaged_ = true;
            return;
        }
        // The body starts at an even offset and every value has an even size, so the
        // characters are aligned as UTF-16.
        t = Text(QStringView(reinterpret_cast<const char16_t*>(at_), qsizetype(n)));
        at_ += size_t(n) * sizeof(char16_t);
    }
    template <class N> void read(N& n)
    {
        if (damaged_ || size_t(end_ - at_) < sizeof n) {
            damaged_ = true;
            return;
        }
        std::memcpy(&n, at_, sizeof n);
        at_ += sizeof n;
    }

private:
    const char* at_;
    const char* end_;
    bool damaged_ = false;
};

template <class R> void WriteRecord(RowWriter& out, const R& record)
{
    forEachField(record, [&](const char*, const auto& v, unsigned flags) {
        if (!(flags & NotStored))
            out.value(v);
    });
}

template <class R> void ReadRecord(BodyReader& in, R& record)
{
    forEachField(record, [&](const char*, auto& v, unsigned flags) {
        if (!(flags & NotStored))
            in.read(v);
    });
}

// The fewest bytes a record of type R takes in the body: every text empty.
template <class R> size_t LeastRecordBytes()
{
    size_t bytes = 0;
    const R blank{};
    forEachField(blank, [&](const char*, const auto& v, unsigned flags) {
        if (!(flags & NotStored))
            bytes += std::is_same_v<std::decay_t<decltype(v)>, Text> ? sizeof(quint32) : sizeof v;
    });
    return bytes;
}

// Where the rows of one table lie in the body: the offset and hash of every block of BlockRows
// rows, then the table's end.
struct BlockPlace {
    quint64 offset = 0;
    quint64 hash = 0;
};
struct TablePlace {
    std::vector<BlockPlace> blocks;
    quint64 end = 0;
};

// A block of rows as the body stores it: compressed (rows repeat much of their dates, places
// and flags), after the count of compressed bytes, and padded to a multiple of eight so that
// every stretch begins aligned.
QByteArray PackedBlock(const QByteArray& rows)
{
    const QByteArray packed = qCompress(rows, 1);
    const quint32 n = quint32(packed.size());
    QByteArray block(sizeof n, Qt::Uninitialized);
    std::memcpy(block.data(), &n, sizeof n);
    block += packed;
    block.resize((block.size() + 7) & ~qsizetype(7), '\0');
    return block;
}

// The rows of a stored block; false when it does not inflate.
bool UnpackBlock(const char* begin, const char* end, QByteArray& rows)
{
    quint32 n = 0;
    if (size_t(end - begin) < sizeof n)
        return false;
    std::memcpy(&n, begin, sizeof n);
    if (n > size_t(end - begin) - sizeof n)
        return false;
    rows = qUncompress(reinterpret_cast<const uchar*>(begin + sizeof n), qsizetype(n));
    return !rows.isEmpty();
}

// The most rows a stored block of this many bytes can hold: Deflate makes at most 1032 bytes of
// one.
quint64 MostRows(quint64 stored, size_t leastRecordBytes)
{
    return stored * 1032 / leastRecordBytes;
}

// Writes the table's blocks: made and compressed side by side, written in order. False when
// the run was cancelled.
template <class R>
bool WriteTable(BodyWriter& out, const ReportTable<R>& table, TablePlace& place,
                RunContext& context)
{
    const qint32 count = table.count();
    std::vector<QByteArray> blocks(size_t((qint64(count) + BlockRows - 1) / BlockRows));
    const bool complete = RunTasksInOrder(
        blocks.size(), 0, 0, context,
        [&](size_t b) {
            RowWriter rows;
            const qint32 first = qint32(b) * BlockRows + 1;
            const qint32 last = std::min(count, first + BlockRows - 1);
            for (qint32 row = first; row <= last; ++row)
                WriteRecord(rows, table[row]);
            blocks[b] = PackedBlock(rows.bytes());
        },
        [&](size_t b) {
            const quint64 offset = out.offset();
            out.put(blocks[b]);
            blocks[b] = QByteArray();
            place.blocks.push_back({offset, out.seal()});
        });
    place.end = out.offset();
    return complete;
}

// Reads rows first to last of table from the bytes begin to end, which they must fill exactly.
template <class R>
bool ReadRows(ReportTable<R>& table, qint32 first, qint32 last, const char* begin, const char* end)
{
    BodyReader in(begin, end);
    for (qint32 row = first; row <= last && !in.damaged(); ++row)
        ReadRecord(in, table[row]);
    return !in.damaged() && in.at() == end;
}

// The header's counts in file order, with the model's table counts among the totals.
struct CacheCounts {
    qint32 persons = 0, families = 0, media = 0, events = 0, notes = 0, sources = 0, repos = 0;
    qint32 spouseLinks = 0, parentLinks = 0, childLinks = 0, subjectNames = 0;
    qint32 dateIndex = 0, placeIndex = 0, occupationIndex = 0, deathCauseIndex = 0;
};

template <class Io, class T> void Totals(Io&& io, T& t, CacheCounts& c)
{
    io(t.CacheHeaderText1), io(t.CacheHeaderText2), io(t.CacheHeaderText3);
    io(t.DMstackCount), io(t.MDstackCount), io(t.LoadedMediaCount), io(t.PortraitTotal);
    io(t.DocumentTotal), io(t.RestingPlaceTotal), io(t.FamMediaTotal), io(t.SourceMediaTotal);
    io(t.NoteRefTotal), io(t.SourcesPresent), io(t.AssocListsBuilt);
    io(c.persons), io(t.WithheldIndiCount), io(c.families), io(t.WithheldFamCount), io(c.media);
    io(c.events), io(c.notes), io(t.LoadedNoteCount), io(c.sources), io(t.LoadedSourceCount);
    io(t.CiteRecordCount), io(c.repos), io(c.dateIndex), io(c.placeIndex);
    io(c.occupationIndex), io(c.deathCauseIndex), io(c.spouseLinks), io(c.parentLinks);
    io(c.childLinks);
}

template <class Io, class T> void Trailer(Io&& io, T& t, CacheCounts& c)
{
    io(t.EmptyIdCount), io(t.SeveralSpouseFamilies), io(t.SeveralParentFamilies);
    io(t.SupersededMediaCount), io(t.PersonSequence), io(c.subjectNames);
    io(t.MissingMediaFiles);
}

void WriteIdentity(CacheWriter& out, const CacheSource& source)
{
    out.text(source.path);
    out.value(source.size);
    out.value(source.modified);
    out.text(QString::fromLatin1(source.contentHash));
}

bool ReadIdentity(CacheReader& in, CacheSource& source)
{
    Text path, hash;
    in.read(path);
    in.read(source.size);
    in.read(source.modified);
    in.read(hash);
    source.path = path.toString();
    source.contentHash = hash.toString().toLatin1();
    return !in.damaged();
}

bool ReadHead(CacheReader& in, CacheSource& source)
{
    return in.line() == Revision && ReadIdentity(in, source);
}

// The head and the loader revision that follows it (the first header text).
bool ReadHeadOfThisLoader(CacheReader& in, CacheSource& source)
{
    Text loader;
    if (!ReadHead(in, source))
        return false;
    in.read(loader);
    return !in.damaged() && loader.view() == LoaderRevision();
}

// A fingerprint of the file's bytes, to notice an edit that kept the size and the time: a
// 64-bit hash, fast enough to read a large file at the speed of memory (a cryptographic one
// took longer than the rest of a restore). Empty when the file cannot be read.
QByteArray ContentHash(QFile& file)
{
    size_t hash = 0;
    const qint64 size = file.size();
    if (uchar* mapped = size > 0 ? file.map(0, size) : nullptr) {
        hash = qHashBits(mapped, size_t(size), hash);
        file.unmap(mapped);
    } else {
        QByteArray block;
        while (!(block = file.read(4 << 20)).isEmpty())
            hash = qHashBits(block.constData(), size_t(block.size()), hash);
        if (file.error() != QFileDevice::NoError)
            return {};
    }
    return QByteArray::number(quint64(hash), 16);
}

// The model's tables in the body's order, each handed to f with its place in that order.
constexpr int TableCount = 15;
template <class Model, class F> void ForEachTable(Model& m, F&& f)
{
    int k = 0;
    const auto each = [&](auto& table) { f(k++, table); };
    each(m.ReportIndis), each(m.ParentLinks), each(m.SpouseLinks), each(m.ReportFams);
    each(m.ChildLinks), each(m.ReportMediaItems), each(m.ReportEvents), each(m.ReportNoteItems);
    each(m.ReportSourceItems), each(m.ReportRepoItems), each(m.DateIndex), each(m.PlaceIndex);
    each(m.OccupationIndex), each(m.DeathCauseIndex), each(m.SubjectNameList);
}

std::array<qint32, TableCount> TableCounts(const CacheCounts& c)
{
    return {c.persons,   c.parentLinks, c.spouseLinks,     c.families,        c.childLinks,
            c.media,     c.events,      c.notes,           c.sources,         c.repos,
            c.dateIndex, c.placeIndex,  c.occupationIndex, c.deathCauseIndex, c.subjectNames};
}

// A block of rows of one table and the bytes that hold them.
struct RowBlock {
    int table = 0;
    qint32 first = 0, last = 0;
    quint64 begin = 0, end = 0;
    quint64 hash = 0;
};

} // namespace

namespace {

// Why the cache file could not be written, in words: a full disk (or quota, or file size limit)
// said so, any other failure with the system's reason.
QString WriteFailure(const QString& cacheFile, const QFileDevice& file, int systemError)
{
    const QString where = QDir::toNativeSeparators(cacheFile);
    // Qt tells a full disk as a resource error.
    if (file.error() == QFileDevice::ResourceError || systemError == ENOSPC ||
        systemError == EDQUOT || systemError == EFBIG)
        return QStringLiteral("%1: the disk is full").arg(where);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("%1: %2").arg(where, file.errorString());
    return QStringLiteral("%1: %2").arg(
        where, QString::fromLocal8Bit(std::strerror(systemError != 0 ? systemError : EIO)));
}

} // namespace

CacheSource CacheSource::of(const QString& gedcomPath, bool withContent)
{
    CacheSource source;
    const QFileInfo info(gedcomPath);
    source.path = info.absoluteFilePath();
    if (!info.isFile())
        return source;
    source.size = info.size();
    source.modified = info.lastModified().toMSecsSinceEpoch();
    if (withContent) {
        QFile file(source.path);
        if (!file.open(QIODevice::ReadOnly)) {
            source.size = -1;
            return source;
        }
        source.contentHash = ContentHash(file);
    }
    return source;
}

QString RecoveryFileName(const QString& gedcomPath, const QString& cacheFolder)
{
    if (gedcomPath.isEmpty())
        return {};
    const QFileInfo info(gedcomPath);
    const QByteArray key =
        QCryptographicHash::hash(info.absoluteFilePath().toUtf8(), QCryptographicHash::Sha1)
            .toHex()
            .left(16);
    return QDir(cacheFolder)
        .filePath(info.completeBaseName() + u'-' + QString::fromLatin1(key) +
                  QStringLiteral(".rln"));
}

bool SaveRTPSData(const ReportModel& model, const QString& gedcomPath, const QString& cacheFile,
                  RunContext& context, QString* whyNot)
{
    const CacheSource source = CacheSource::of(gedcomPath, true);
    if (source.size < 0) {
        if (whyNot)
            *whyNot = QStringLiteral("The GEDCOM file %1 cannot be read.").arg(gedcomPath);
        return false;
    }
    QDir().mkpath(QFileInfo(cacheFile).absolutePath());
    QSaveFile file(cacheFile);
    if (!file.open(QIODevice::WriteOnly)) {
        if (whyNot)
            *whyNot = file.errorString();
        return false;
    }
    const auto failed = [&] {
        if (whyNot)
            *whyNot = WriteFailure(cacheFile, file, errno);
        file.cancelWriting(); // nothing of a failed write is kept
        return false;
    };
    const QByteArray bom("\xEF\xBB\xBF");
    file.write(bom);
    CacheWriter head(file);
    head.text(QString::fromLatin1(Revision));
    WriteIdentity(head, source);
    CacheCounts counts{model.ReportIndis.count(),      model.ReportFams.count(),
                       model.ReportMediaItems.count(), model.ReportEvents.count(),
                       model.ReportNoteItems.count(),  model.ReportSourceItems.count(),
                       model.ReportRepoItems.count(),  model.SpouseLinks.count(),
                       model.ParentLinks.count(),      model.ChildLinks.count(),
                       model.SubjectNameList.count(),  model.DateIndex.count(),
                       model.PlaceIndex.count(),       model.OccupationIndex.count(),
                       model.DeathCauseIndex.count()};
    ModelTotals totals = model.totals;
    totals.CacheHeaderText1 = LoaderRevision();
    Totals([&](const auto& v) { head.value(v); }, totals, counts);
    if (!head.flush(bom.size()))
        return failed();

    BodyWriter body(file);
    std::array<TablePlace, TableCount> places;
    BlockPlace trailer;
    bool cancelled = false;
    ForEachTable(model, [&](int k, const auto& table) {
        if (cancelled)
            return;
        if (k == TableCount - 1) {
            // The run-wide totals that follow the tables, and the subject, before the list of
            // subject names.
            trailer.offset = body.offset();
            Trailer([&](const auto& v) { body.value(v); }, totals, counts);
            body.value(totals.SubjectIndiId);
            trailer.hash = body.seal();
        }
        cancelled = !WriteTable(body, table, places[size_t(k)], context);
        CheckStop(context);
        cancelled = cancelled || !context.flags().processActive;
    });
    if (cancelled) {
        file.cancelWriting();
        return false;
    }
    const quint64 directory = body.offset();
    for (const TablePlace& place : places) {
        body.value(quint32(place.blocks.size()));
        for (const BlockPlace& block : place.blocks)
            body.value(block.offset), body.value(block.hash);
        body.value(place.end);
    }
    body.value(trailer.offset), body.value(trailer.hash);
    const quint64 directoryHash = body.seal();
    body.value(directory), body.value(directoryHash);
    body.seal();
    // The last bytes are written before the commit, which forgets why a write failed.
    if (!body.ok() || !file.flush())
        return failed();
    if (!file.commit())
        return failed();
    return true;
}

bool CanRecover(const QString& gedcomPath, const QString& cacheFile)
{
    QFile file(cacheFile);
    if (cacheFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // The head alone: revision, identity and loader revision are the first six lines (room for
    // the longest path with every byte escaped).
    const QByteArray head = file.read(16384);
    file.close();
    CacheReader in(head);
    CacheSource stored;
    if (ReadHeadOfThisLoader(in, stored) && stored.sameFileAs(CacheSource::of(gedcomPath, false)))
        return true;
    QFile::remove(cacheFile);
    return false;
}

namespace {

// The identity a cache file's head holds; false when the file is no cache file of this
// revision of the loader.
bool ReadCacheHead(const QString& cacheFile, CacheSource& stored, bool& ofThisLoader)
{
    QFile file(cacheFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(16384);
    CacheReader in(head);
    if (!ReadHead(in, stored))
        return false;
    Text loader;
    in.read(loader);
    ofThisLoader = !in.damaged() && loader.view() == LoaderRevision();
    return true;
}

} // namespace

void PruneCacheFolder(const QString& cacheFolder, const QString& kept, int maxFiles,
                      qint64 maxBytes)
{
    const QFileInfoList files =
        QDir(cacheFolder).entryInfoList({QStringLiteral("*.rln")}, QDir::Files, QDir::Time);
    // The file just written takes its room first.
    const QFileInfo keptFile(kept);
    const QString keptPath = keptFile.absoluteFilePath();
    int count = keptFile.exists() ? 1 : 0;
    qint64 bytes = keptFile.exists() ? keptFile.size() : 0;
    for (const QFileInfo& file : files) { // the most recent first
        CacheSource stored;
        bool current = false;
        if (file.absoluteFilePath() == keptPath ||
            !ReadCacheHead(file.absoluteFilePath(), stored, current))
            continue;
        if (current && QFileInfo::exists(stored.path) && count < maxFiles &&
            bytes + file.size() <= maxBytes) {
            ++count;
            bytes += file.size();
        } else {
            QFile::remove(file.absoluteFilePath());
        }
    }
}

namespace {

// The body's directory and trailer: where each table's blocks lie, checked against the counts
// of the header, and the totals after the tables; counts comes with the header's and gains the
// trailer's. False when the file is damaged.
bool ReadDirectory(const char* body, quint64 bodySize, ModelTotals& totals, CacheCounts& counts,
                   Text& subject, std::vector<RowBlock>& out)
{
    constexpr quint64 FooterBytes = 2 * sizeof(quint64);
    if (bodySize < FooterBytes)
        return false;
    const quint64 end = bodySize - FooterBytes;
    quint64 footer[2];
    std::memcpy(footer, body + end, sizeof footer);
    const quint64 directory = footer[0];
    if (directory > end || StretchHash(body + directory, body + end) != footer[1])
        return false;
    BodyReader in(body + directory, body + end);
    std::array<TablePlace, TableCount> places;
    for (TablePlace& place : places) {
        quint32 n = 0;
        in.read(n);
        if (in.damaged() || n > (end - directory) / sizeof(BlockPlace))
            return false;
        place.blocks.resize(n);
        for (BlockPlace& block : place.blocks)
            in.read(block.offset), in.read(block.hash);
        in.read(place.end);
    }
    BlockPlace trailer;
    in.read(trailer.offset), in.read(trailer.hash);
    if (in.damaged() || in.at() != body + end)
        return false;

    // The trailer runs up to the list of subject names.
    const TablePlace& names = places[TableCount - 1];
    const quint64 trailerEnd = names.blocks.empty() ? names.end : names.blocks.front().offset;
    if (trailer.offset > trailerEnd || trailerEnd > directory ||
        StretchHash(body + trailer.offset, body + trailerEnd) != trailer.hash)
        return false;
    BodyReader tail(body + trailer.offset, body + trailerEnd);
    Trailer([&](auto& v) { tail.read(v); }, totals, counts);
    tail.read(subject);
    if (tail.damaged() || tail.at() != body + trailerEnd)
        return false;

    std::array<size_t, TableCount> leastBytes{};
    const ReportModel blank;
    ForEachTable(blank, [&](int k, const auto& table) {
        leastBytes[size_t(k)] = LeastRecordBytes<std::decay_t<decltype(table[0])>>();
    });
    // The stretches follow each other without a gap: every block, the trailer, the directory.
    const std::array<qint32, TableCount> rows = TableCounts(counts);
    quint64 next = 0;
    for (int k = 0; k < TableCount; ++k) {
        const TablePlace& place = places[size_t(k)];
        if (rows[size_t(k)] < 0 ||
            place.blocks.size() != size_t((qint64(rows[size_t(k)]) + BlockRows - 1) / BlockRows))
            return false;
        for (size_t b = 0; b < place.blocks.size(); ++b) {
            const qint32 first = qint32(b) * BlockRows + 1;
            const RowBlock block{k,
                                 first,
                                 std::min(rows[size_t(k)], first + BlockRows - 1),
                                 place.blocks[b].offset,
                                 b + 1 < place.blocks.size() ? place.blocks[b + 1].offset
                                                             : place.end,
                                 place.blocks[b].hash};
            // A block too short for its rows is damage: the counts of a damaged file never
            // size the tables beyond what the file could hold.
            if (block.begin != next || block.end < block.begin || block.end > directory ||
                MostRows(block.end - block.begin, leastBytes[size_t(k)]) <
                    quint64(block.last - block.first + 1))
                return false;
            out.push_back(block);
            next = block.end;
        }
        if (place.end != next)
            return false;
        if (k == TableCount - 2) {
            if (trailer.offset != next)
                return false;
            next = trailerEnd;
        }
    }
    return next == directory;
}

} // namespace

bool RecoverRTPSData(const QString& gedcomPath, const QString& cacheFile, ReportModel& model,
                     RunContext& context, RecordStore* indexes)
{
    QFile file(cacheFile);
    if (cacheFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const uchar* mapped = size > 0 ? file.map(0, size) : nullptr;
    QByteArray readIn;
    if (!mapped && size > 0) {
        readIn = file.readAll();
        mapped = reinterpret_cast<const uchar*>(readIn.constData());
    }
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), mapped ? size : 0);
    const auto damaged = [&] {
        model.clear();
        file.close();
        QFile::remove(cacheFile);
        return false;
    };
    CacheReader in(bytes);
    CacheSource stored;
    if (!ReadHead(in, stored))
        return damaged();
    const CacheSource now = CacheSource::of(gedcomPath, true);
    if (!stored.sameFileAs(now) || stored.contentHash != now.contentHash)
        return damaged();

    TextPool pool; // the restored texts live as long as the model
    pool.expectInput(size / MaxModelThreads);
    ReportModel restored;
    CacheCounts counts;
    ModelTotals& totals = restored.totals;
    Totals([&](auto& v) { in.read(v); }, totals, counts);
    // A model of another build is stale like a foreign file. The revision is the file's, not
    // the model's: the model keeps its own header text as a fresh build does.
    if (in.damaged() || totals.CacheHeaderText1.view() != LoaderRevision())
        return damaged();
    totals.CacheHeaderText1 = model.totals.CacheHeaderText1;
    const qint64 bodyStart = BodyStart(in.pos());
    if (bodyStart > size)
        return damaged();
    const char* body = bytes.constData() + bodyStart;
    const quint64 bodySize = quint64(size - bodyStart);
    std::vector<RowBlock> blocks;
    Text subject;
    if (!ReadDirectory(body, bodySize, totals, counts, subject, blocks))
        return damaged();

    // The tables are sized side by side, then their blocks checked and read.
    const std::array<qint32, TableCount> rows = TableCounts(counts);
    const bool sized = RunTasks(TableCount, 0, 0, context, [&](size_t task) {
        ForEachTable(restored, [&](int k, auto& table) {
            if (size_t(k) == task)
                table.reset(rows[task]);
        });
        return true;
    });
    const auto readBlock = [&](size_t task) {
        const RowBlock& block = blocks[task];
        const char* begin = body + block.begin;
        const char* end = body + block.end;
        QByteArray rows;
        if (StretchHash(begin, end) != block.hash || !UnpackBlock(begin, end, rows))
            return false;
        bool read = false;
        ForEachTable(restored, [&](int k, auto& table) {
            if (k == block.table)
                read = ReadRows(table, block.first, block.last, rows.constData(),
                                rows.constData() + rows.size());
        });
        return read;
    };
    const bool ok = sized && RunTasks(blocks.size(), 0, qint64(bodySize), context, readBlock);
    if (!context.flags().processActive)
        return false; // cancelled: the file stays
    if (!ok)
        return damaged();
    file.close();
    // The subject chosen before the restore stays when the restored persons hold it.
    bool subjectFound = false;
    for (qint32 i = 1; i <= restored.ReportIndis.count() && !subjectFound; ++i)
        subjectFound = !model.totals.SubjectIndiId.isEmpty() &&
                       restored.ReportIndis[i].IndiId == model.totals.SubjectIndiId;
    totals.SubjectIndiId = subjectFound ? model.totals.SubjectIndiId : subject;
    model = std::move(restored);
    if (indexes) {
        // Withheld and deleted rows have no identifier; they stay out of the indexes.
        const auto fill = [&](IndexKind kind, const auto& table, auto id) {
            for (qint32 row = 1; row <= table.count(); ++row)
                if (!(table[row].*id).isEmpty())
                    indexes->AddToIndex(kind, (table[row].*id).view(), row);
        };
        fill(IndexKind::Indi, model.ReportIndis, &ReportIndi::IndiId);
        fill(IndexKind::Fam, model.ReportFams, &ReportFam::FamId);
        fill(IndexKind::Note, model.ReportNoteItems, &ReportNoteItem::NoteId);
        fill(IndexKind::Source, model.ReportSourceItems, &ReportSourceItem::SourceId);
        fill(IndexKind::Repo, model.ReportRepoItems, &ReportRepoItem::RepoId);
    }
    return true;
}

} // namespace rw
