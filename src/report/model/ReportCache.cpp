#include "report/model/ReportCache.h"

#include "core/RunContext.h"
#include "core/RunControl.h"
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
#include <charconv>
#include <cstring>

namespace rw {

namespace {

// The file format's revision, the file's first line.
constexpr char Revision[] = "109";

// The first header text holds the revision of the build that made the model
// (ReportLoaderRevision); the file's own first line stays the format's.
QString LoaderRevision()
{
    return QString::fromLatin1(ReportLoaderRevision);
}

// The writer: values as escaped UTF-8 lines into a buffer flushed in large blocks.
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
    void value(double d)
    {
        char digits[32];
        const auto r = std::to_chars(digits, digits + sizeof digits, d);
        buffer_.append(digits, r.ptr - digits);
        endLine();
    }
    void flag(qint16 f)
    {
        buffer_ += f != 0 ? "True" : "False";
        endLine();
    }
    bool flush()
    {
        const bool ok = file_.write(buffer_) == buffer_.size();
        buffer_.clear();
        return ok;
    }
    bool ok() const { return ok_; }

private:
    void endLine()
    {
        buffer_ += "\r\n";
        if (buffer_.size() > (1 << 20))
            ok_ = flush() && ok_;
    }

    QSaveFile& file_;
    QByteArray buffer_;
    bool ok_ = true;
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
    bool atEnd() const { return pos_ >= bytes_.size(); }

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
    void read(double& d)
    {
        const QByteArrayView raw = line();
        const auto r = std::from_chars(raw.data(), raw.data() + raw.size(), d);
        if (raw.isEmpty() || r.ec != std::errc() || r.ptr != raw.data() + raw.size())
            damaged_ = true;
    }
    void readFlag(qint16& f)
    {
        const QByteArrayView raw = line();
        if (raw == "True")
            f = -1;
        else if (raw == "False")
            f = 0;
        else
            damaged_ = true;
    }

private:
    const QByteArray& bytes_;
    qsizetype pos_ = 0;
    bool damaged_ = false;
};

template <class R> void WriteRecord(CacheWriter& out, const R& record)
{
    forEachField(record, [&](const char*, const auto& v, unsigned flags) {
        if (flags & NotStored)
            return;
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, qint16>) {
            if (flags & AsWord) {
                out.flag(v);
                return;
            }
        }
        out.value(v);
    });
}

template <class R> void ReadRecord(CacheReader& in, R& record)
{
    forEachField(record, [&](const char*, auto& v, unsigned flags) {
        if (flags & NotStored)
            return;
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, qint16>) {
            if (flags & AsWord) {
                in.readFlag(v);
                return;
            }
        }
        in.read(v);
    });
}

template <class R> void WriteTable(CacheWriter& out, const ReportTable<R>& table)
{
    for (qint32 row = 1; row <= table.count(); ++row)
        WriteRecord(out, table[row]);
}

// Reads count rows into table; false when the file is damaged or the run was cancelled.
template <class R>
bool ReadTable(CacheReader& in, ReportTable<R>& table, qint32 count, RunContext& context)
{
    table.reset(count);
    for (qint32 row = 1; row <= count; ++row) {
        if ((row & 4095) == 0) {
            GoDoEvents(context);
            if (!context.flags().processActive)
                return false;
        }
        ReadRecord(in, table[row]);
        if (in.damaged())
            return false;
    }
    return true;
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
    CacheWriter out(file);
    file.write("\xEF\xBB\xBF");
    out.text(QString::fromLatin1(Revision));
    WriteIdentity(out, source);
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
    Totals([&](const auto& v) { out.value(v); }, totals, counts);
    const auto cancelled = [&] {
        GoDoEvents(context);
        return !context.flags().processActive;
    };
    WriteTable(out, model.ReportIndis);
    WriteTable(out, model.ParentLinks);
    WriteTable(out, model.SpouseLinks);
    if (cancelled()) {
        file.cancelWriting();
        return false;
    }
    WriteTable(out, model.ReportFams);
    WriteTable(out, model.ChildLinks);
    WriteTable(out, model.ReportMediaItems);
    WriteTable(out, model.ReportEvents);
    if (cancelled()) {
        file.cancelWriting();
        return false;
    }
    WriteTable(out, model.ReportNoteItems);
    WriteTable(out, model.ReportSourceItems);
    WriteTable(out, model.ReportRepoItems);
    WriteTable(out, model.DateIndex);
    WriteTable(out, model.PlaceIndex);
    WriteTable(out, model.OccupationIndex);
    WriteTable(out, model.DeathCauseIndex);
    Trailer([&](const auto& v) { out.value(v); }, totals, counts);
    WriteTable(out, model.SubjectNameList);
    out.value(totals.SubjectIndiId);
    if (!out.flush() || !out.ok() || !file.commit()) {
        if (whyNot)
            *whyNot = file.errorString();
        file.cancelWriting(); // nothing of a failed write is kept
        return false;
    }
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

bool RecoverRTPSData(const QString& gedcomPath, const QString& cacheFile, ReportModel& model,
                     RunContext& context, RecordStore* indexes)
{
    QFile file(cacheFile);
    if (cacheFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    const auto damaged = [&] {
        model.clear();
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
    pool.expectInput(bytes.size());
    ReportModel restored;
    CacheCounts counts;
    ModelTotals& totals = restored.totals;
    Totals([&](auto& v) { in.read(v); }, totals, counts);
    // A model of another build is stale like a foreign file. The revision is the file's, not
    // the model's: the model keeps its own header text as a fresh build does.
    if (totals.CacheHeaderText1.view() != LoaderRevision())
        return damaged();
    totals.CacheHeaderText1 = model.totals.CacheHeaderText1;
    if (in.damaged() || counts.persons < 0 || counts.families < 0 || counts.events < 0 ||
        counts.media < 0 || counts.notes < 0 || counts.sources < 0 || counts.repos < 0 ||
        counts.spouseLinks < 0 || counts.parentLinks < 0 || counts.childLinks < 0 ||
        counts.dateIndex < 0 || counts.placeIndex < 0 || counts.occupationIndex < 0 ||
        counts.deathCauseIndex < 0 ||
        qint64(counts.persons) + counts.events + counts.families > bytes.size())
        return damaged();
    bool ok = ReadTable(in, restored.ReportIndis, counts.persons, context) &&
              ReadTable(in, restored.ParentLinks, counts.parentLinks, context) &&
              ReadTable(in, restored.SpouseLinks, counts.spouseLinks, context) &&
              ReadTable(in, restored.ReportFams, counts.families, context) &&
              ReadTable(in, restored.ChildLinks, counts.childLinks, context) &&
              ReadTable(in, restored.ReportMediaItems, counts.media, context) &&
              ReadTable(in, restored.ReportEvents, counts.events, context) &&
              ReadTable(in, restored.ReportNoteItems, counts.notes, context) &&
              ReadTable(in, restored.ReportSourceItems, counts.sources, context) &&
              ReadTable(in, restored.ReportRepoItems, counts.repos, context) &&
              ReadTable(in, restored.DateIndex, counts.dateIndex, context) &&
              ReadTable(in, restored.PlaceIndex, counts.placeIndex, context) &&
              ReadTable(in, restored.OccupationIndex, counts.occupationIndex, context) &&
              ReadTable(in, restored.DeathCauseIndex, counts.deathCauseIndex, context);
    if (!context.flags().processActive)
        return false; // cancelled: the file stays
    if (!ok)
        return damaged();
    Trailer([&](auto& v) { in.read(v); }, totals, counts);
    if (in.damaged() || counts.subjectNames < 0 ||
        !ReadTable(in, restored.SubjectNameList, counts.subjectNames, context))
        return context.flags().processActive ? damaged() : false;
    Text subject;
    in.read(subject);
    if (in.damaged() || !in.atEnd())
        return damaged();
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
