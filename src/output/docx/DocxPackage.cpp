#include "output/docx/DocxPackage.h"

#include "output/docx/DeflateBlocks.h"
#include "platform/FileDescriptor.h"
#include "platform/ReplacementFile.h"
#include "platform/SideBySide.h"
#include "platform/WriteBehind.h"

#include <QThread>
#include <QXmlStreamWriter>

#include <libdeflate.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <unistd.h>

namespace rw {

// ---- DeflatedPart ----------------------------------------------------------------------------

namespace {

// The helpers beside the writer: the report's own thread keeps a core busy, and a few helpers
// compress a body faster than it is written.
unsigned CompressHelpers(unsigned asked)
{
    if (asked > 0)
        return asked - 1;
    return unsigned(std::clamp(QThread::idealThreadCount() - 2, 1, 8));
}

// Raw deflate of one piece at the quickest level, on its own, its last block ended on a byte
// boundary (as a sync flush ends it) so that the next piece's blocks can follow it. libdeflate
// compresses a report's mark-up about half again as fast as zlib and a little smaller, but only
// into whole streams. Empty with ok false when the compressor fails.
QByteArray DeflatePiece(const QByteArray& input, bool& ok)
{
    ok = true;
    if (input.isEmpty())
        return {};
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    if (!compressor) {
        ok = false;
        return {};
    }
    QByteArray out;
    out.resize(qsizetype(libdeflate_deflate_compress_bound(compressor, size_t(input.size()))));
    const size_t made = libdeflate_deflate_compress(
        compressor, input.constData(), size_t(input.size()), out.data(), size_t(out.size()));
    libdeflate_free_compressor(compressor);
    out.resize(qsizetype(made));
    ok = made > 0 && OpenDeflateEnd(out);
    // Kept until the package is written: only the compressed bytes, not the room for them.
    out.resize(ok ? out.size() : 0);
    out.squeeze();
    return out;
}

// The end of a raw deflate stream: an empty last block.
QByteArray LastBlock()
{
    z_stream z{};
    QByteArray out(16, '\0');
    if (deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const bool ended = deflate(&z, Z_FINISH) == Z_STREAM_END;
    out.resize(ended ? out.size() - qsizetype(z.avail_out) : 0);
    deflateEnd(&z);
    return out;
}

} // namespace

// A piece on its way: its input (made on the helper when make is set) and what came out. The
// helper sets done under the lock; the owner reads the rest once done is set.
struct DeflatedPart::Piece {
    QByteArray input;
    std::function<void(QByteArray&)> make;
    QByteArray output;
    quint32 crc = 0;
    bool ok = true;
    std::exception_ptr failure;

    std::mutex lock;
    std::condition_variable changed;
    bool done = false;

    void await()
    {
        std::unique_lock guard(lock);
        changed.wait(guard, [&] { return done; });
    }

    // Runs on a helper, or on the writer's thread in turn.
    void run()
    {
        if (make) {
            try {
                make(input);
            } catch (...) {
                failure = std::current_exception();
                input.clear();
            }
            make = nullptr;
        }
        if (!failure) {
            crc = libdeflate_crc32(0, input.constData(), size_t(input.size()));
            output = DeflatePiece(input, ok);
        }
        std::lock_guard guard(lock);
        done = true;
        changed.notify_all();
    }
};

DeflatedPart::DeflatedPart(unsigned threads)
{
    crc_ = quint32(crc32(0, nullptr, 0));
    if (const unsigned helpers = CompressHelpers(threads); helpers > 0) {
        pool_ = std::make_unique<TaskPool>(helpers);
        if (pool_->threads() == 0)
            pool_.reset();
    }
}

DeflatedPart::~DeflatedPart()
{
    // Every piece handed over is compressed before the helpers go.
    pool_.reset();
}

void DeflatedPart::take(QByteArray& bytes)
{
    if (bytes.isEmpty() || finished_)
        return;
    auto piece = std::make_shared<Piece>();
    piece->input = std::move(bytes);
    bytes = QByteArray();
    if (!spares_.empty()) {
        bytes = std::move(spares_.back());
        spares_.pop_back();
        bytes.resize(0);
    }
    hand(std::move(piece));
}

void DeflatedPart::take(std::function<void(QByteArray&)> make)
{
    if (finished_ || !make)
        return;
    auto piece = std::make_shared<Piece>();
    piece->make = std::move(make);
    hand(std::move(piece));
}

void DeflatedPart::hand(std::shared_ptr<Piece> piece)
{
    compressing_.push_back(piece);
    if (!pool_) {
        piece->run();
        settle(0);
        return;
    }
    pool_->post([piece] { piece->run(); });
    settle(2 * pool_->threads() + 2);
}

// Takes the pieces compressed, in order, until at most `most` are on their way.
void DeflatedPart::settle(size_t most)
{
    while (compressing_.size() > most) {
        std::shared_ptr<Piece> piece = std::move(compressing_.front());
        compressing_.pop_front();
        piece->await();
        if (piece->failure) {
            ok_ = false;
            std::rethrow_exception(piece->failure);
        }
        if (!piece->ok)
            ok_ = false;
        crc_ = quint32(crc32_combine(crc_, piece->crc, z_off_t(piece->input.size())));
        size_ += quint64(piece->input.size());
        compressedSize_ += quint64(piece->output.size());
        blocks_.push_back(std::move(piece->output));
        // Its room serves a later piece.
        if (spares_.size() < 2)
            spares_.push_back(std::move(piece->input));
    }
}

DeflatedPart::Mark DeflatedPart::mark()
{
    settle(0);
    return Mark{blocks_.size(), size_, compressedSize_, crc_};
}

void DeflatedPart::takeBackTo(const Mark& at)
{
    settle(0);
    blocks_.resize(at.blocks);
    size_ = at.size;
    compressedSize_ = at.compressedSize;
    crc_ = at.crc;
}

bool DeflatedPart::finish()
{
    if (finished_)
        return ok_;
    finished_ = true;
    settle(0);
    spares_.clear();
    const QByteArray end = LastBlock();
    if (end.isEmpty())
        ok_ = false;
    compressedSize_ += quint64(end.size());
    blocks_.push_back(end);
    return ok_;
}

// ---- The archive -----------------------------------------------------------------------------

namespace {

QString ZipReason(zip_error_t* error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

zip_int64_t SystemError(zip_error_t* error, int code)
{
    zip_error_set(error, code, errno);
    return -1;
}

// The archive written into an open file, the new file of a ReplacementFile, which then moves
// it into place: libzip writes the entries, seeks back to complete their headers, and writes
// the central directory. The archive is new, so there is nothing to read. What is written goes
// on its way to the disk as the file grows, so that the final sync has less left to wait for.
struct FileSink {
    int fd = -1;
    off_t at = 0;  // where the next write goes
    off_t end = 0; // the file's size
    WriteBehind behind;
    zip_error_t error;
};

zip_int64_t FileSinkCommand(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
{
    auto* sink = static_cast<FileSink*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_WRITABLE |
               zip_source_make_command_bitmap(ZIP_SOURCE_ACCEPT_EMPTY, -1);
    case ZIP_SOURCE_STAT:
        zip_error_set(&sink->error, ZIP_ER_READ, ENOENT); // libzip's "no such archive"
        return -1;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&sink->error, data, len);
    case ZIP_SOURCE_ACCEPT_EMPTY:
        return 0;
    case ZIP_SOURCE_BEGIN_WRITE:
        if (::ftruncate(sink->fd, 0) < 0 || ::lseek(sink->fd, 0, SEEK_SET) < 0)
            return SystemError(&sink->error, ZIP_ER_WRITE);
        sink->at = sink->end = 0;
        sink->behind.reset();
        return 0;
    case ZIP_SOURCE_WRITE:
        if (!WriteAll(sink->fd, {static_cast<const char*>(data), size_t(len)}))
            return SystemError(&sink->error, ZIP_ER_WRITE);
        sink->at += off_t(len);
        sink->end = std::max(sink->end, sink->at);
        sink->behind.written(sink->fd, sink->end);
        return zip_int64_t(len);
    case ZIP_SOURCE_SEEK_WRITE: {
        auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &sink->error);
        if (!args)
            return -1;
        const off_t at = ::lseek(sink->fd, off_t(args->offset), args->whence);
        if (at < 0)
            return SystemError(&sink->error, ZIP_ER_SEEK);
        sink->at = at;
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE: {
        const off_t at = ::lseek(sink->fd, 0, SEEK_CUR);
        return at < 0 ? SystemError(&sink->error, ZIP_ER_TELL) : zip_int64_t(at);
    }
    case ZIP_SOURCE_OPEN:
    case ZIP_SOURCE_READ:
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_COMMIT_WRITE: // the ReplacementFile syncs and moves the file
        if (const int lost = sink->behind.finish(); lost != 0) {
            zip_error_set(&sink->error, ZIP_ER_WRITE, lost);
            return -1;
        }
        return 0;
    case ZIP_SOURCE_SEEK:
    case ZIP_SOURCE_TELL:
    case ZIP_SOURCE_ROLLBACK_WRITE: // the ReplacementFile removes the file
    case ZIP_SOURCE_REMOVE:
    case ZIP_SOURCE_FREE:
        return 0;
    default:
        zip_error_set(&sink->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// A part compressed already, read out block by block and copied into its entry as it is.
struct DeflatedReader {
    const DeflatedPart* part = nullptr;
    size_t block = 0;
    qsizetype offset = 0;
    zip_error_t error;
};

zip_int64_t DeflatedReaderCommand(void* userdata, void* data, zip_uint64_t len,
                                  zip_source_cmd_t cmd)
{
    auto* reader = static_cast<DeflatedReader*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_SUPPORTS:
        return ZIP_SOURCE_SUPPORTS_READABLE;
    case ZIP_SOURCE_OPEN:
        reader->block = 0;
        reader->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const auto& blocks = reader->part->blocks();
        char* out = static_cast<char*>(data);
        zip_uint64_t done = 0;
        while (done < len && reader->block < blocks.size()) {
            const QByteArray& block = blocks[reader->block];
            const qsizetype n =
                std::min<qsizetype>(block.size() - reader->offset, qsizetype(len - done));
            std::memcpy(out + done, block.constData() + reader->offset, size_t(n));
            done += zip_uint64_t(n);
            reader->offset += n;
            if (reader->offset == block.size()) {
                ++reader->block;
                reader->offset = 0;
            }
        }
        return zip_int64_t(done);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &reader->error);
        if (!st)
            return -1;
        zip_stat_init(st);
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD;
        st->size = reader->part->size();
        st->comp_size = reader->part->compressedSize();
        st->crc = reader->part->crc();
        st->comp_method = ZIP_CM_DEFLATE;
        return zip_int64_t(sizeof(*st));
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&reader->error, data, len);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&reader->error);
        delete reader;
        return 0;
    default:
        zip_error_set(&reader->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

} // namespace

// The archive being written: into a buffer of its own (zipped) or into a file (save). It owns
// nothing it is given: each part's bytes stay alive in the package until zip_close has
// written them.
class DocxPackage::ZipWriter {
public:
    // Into memory.
    ZipWriter()
    {
        zip_error_init(&error_);
        zip_error_init(&sink_.error);
        source_ = zip_source_buffer_create(nullptr, 0, 0, &error_);
        open();
    }
    // Into the open file fd.
    explicit ZipWriter(int fd)
    {
        zip_error_init(&error_);
        zip_error_init(&sink_.error);
        sink_.fd = fd;
        source_ = zip_source_function_create(FileSinkCommand, &sink_, &error_);
        open();
    }
    ~ZipWriter()
    {
        if (archive_)
            zip_discard(archive_);
        if (source_)
            zip_source_free(source_);
        zip_error_fini(&sink_.error);
        zip_error_fini(&error_);
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    bool ok() const { return archive_ != nullptr; }
    QString reason() { return ZipReason(&error_); }
    // The system's error number behind the failure, 0 when the system gave none.
    int systemError()
    {
        return zip_error_system_type(&error_) == ZIP_ET_SYS ? zip_error_code_system(&error_) : 0;
    }

    bool add(const QString& name, const QByteArray& data, bool compress)
    {
        zip_source_t* part =
            zip_source_buffer(archive_, data.constData(), zip_uint64_t(data.size()), 0);
        if (!part)
            return fail();
        const zip_int64_t index = addSource(name, part);
        if (index < 0)
            return false;
        // Pictures are compressed already; the XML parts squeeze well at the quickest level.
        zip_set_file_compression(archive_, zip_uint64_t(index),
                                 compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, compress ? 1 : 0);
        return true;
    }

    bool add(const QString& name, const DeflatedPart& data)
    {
        auto* reader = new DeflatedReader;
        reader->part = &data;
        zip_error_init(&reader->error);
        zip_source_t* part = zip_source_function(archive_, DeflatedReaderCommand, reader);
        if (!part) {
            zip_error_fini(&reader->error);
            delete reader;
            return fail();
        }
        return addSource(name, part) >= 0;
    }

    // Closes the archive: every entry is compressed and written.
    bool close()
    {
        zip_source_keep(source_);
        if (zip_close(archive_) < 0)
            return fail();
        archive_ = nullptr;
        return true;
    }

    // The bytes of an archive closed in memory.
    bool take(QByteArray& bytes)
    {
        zip_stat_t stat;
        if (zip_source_stat(source_, &stat) < 0 || zip_source_open(source_) < 0) {
            zip_error_set(&error_, ZIP_ER_READ, 0);
            return false;
        }
        bytes.resize(qsizetype(stat.size));
        const zip_int64_t got = zip_source_read(source_, bytes.data(), stat.size);
        zip_source_close(source_);
        if (got != zip_int64_t(stat.size)) {
            zip_error_set(&error_, ZIP_ER_READ, 0);
            return false;
        }
        return true;
    }

private:
    void open()
    {
        if (source_)
            archive_ = zip_open_from_source(source_, ZIP_CREATE | ZIP_TRUNCATE, &error_);
    }

    zip_int64_t addSource(const QString& name, zip_source_t* part)
    {
        const zip_int64_t index = zip_file_add(archive_, name.toUtf8().constData(), part,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(part);
            fail();
        }
        return index;
    }

    bool fail()
    {
        zip_error_set(&error_, zip_error_code_zip(zip_get_error(archive_)),
                      zip_error_code_system(zip_get_error(archive_)));
        return false;
    }

    zip_error_t error_;
    FileSink sink_;
    zip_source_t* source_ = nullptr;
    zip_t* archive_ = nullptr;
};

namespace {

bool IsCompressedPicture(const QString& name)
{
    return name.endsWith(QLatin1String(".jpeg")) || name.endsWith(QLatin1String(".jpg")) ||
           name.endsWith(QLatin1String(".png"));
}

} // namespace

DocxPackage::DocxPackage() = default;
DocxPackage::~DocxPackage() = default;
DocxPackage::DocxPackage(DocxPackage&&) noexcept = default;
DocxPackage& DocxPackage::operator=(DocxPackage&&) noexcept = default;

void DocxPackage::addPart(const QString& name, const QString& contentType, QByteArray data)
{
    parts_.push_back(Part{name, contentType, std::move(data), nullptr});
}

void DocxPackage::addPart(const QString& name, const QString& contentType,
                          std::unique_ptr<DeflatedPart> data)
{
    parts_.push_back(Part{name, contentType, QByteArray(), std::move(data)});
}

void DocxPackage::addDefault(const QString& extension, const QString& contentType)
{
    for (const auto& d : defaults_)
        if (d.first == extension)
            return;
    defaults_.emplace_back(extension, contentType);
}

QByteArray DocxPackage::contentTypes() const
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("Types"));
    w.writeDefaultNamespace(
        QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
    auto def = [&w](const QString& extension, const QString& type) {
        w.writeEmptyElement(QStringLiteral("Default"));
        w.writeAttribute(QStringLiteral("Extension"), extension);
        w.writeAttribute(QStringLiteral("ContentType"), type);
    };
    def(QStringLiteral("rels"),
        QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    def(QStringLiteral("xml"), QStringLiteral("application/xml"));
    for (const auto& d : defaults_)
        def(d.first, d.second);
    for (const Part& part : parts_) {
        if (part.contentType.isEmpty())
            continue;
        w.writeEmptyElement(QStringLiteral("Override"));
        w.writeAttribute(QStringLiteral("PartName"), u'/' + part.name);
        w.writeAttribute(QStringLiteral("ContentType"), part.contentType);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return xml;
}

bool DocxPackage::write(ZipWriter& zip, QString& error) const
{
    if (!zip.ok()) {
        error = zip.reason();
        return false;
    }
    const QByteArray types = contentTypes();
    bool added = zip.add(QStringLiteral("[Content_Types].xml"), types, true);
    for (auto part = parts_.begin(); added && part != parts_.end(); ++part) {
        if (part->deflated && !part->deflated->ok()) {
            error = QStringLiteral("the part %1 could not be compressed").arg(part->name);
            return false;
        }
        added = part->deflated ? zip.add(part->name, *part->deflated)
                               : zip.add(part->name, part->data, !IsCompressedPicture(part->name));
    }
    if (!added || !zip.close()) {
        error = zip.reason();
        return false;
    }
    return true;
}

bool DocxPackage::save(const QString& path, QString& error, int* systemError) const
{
    int ignored = 0;
    int& system = systemError ? *systemError : ignored;
    ReplacementFile file(path);
    if (!file.create()) {
        system = file.error();
        error = QString::fromLocal8Bit(std::strerror(system));
        return false;
    }
    {
        ZipWriter zip(file.handle());
        if (!write(zip, error)) {
            system = zip.systemError();
            file.discard();
            return false;
        }
    }
    if (!file.commit()) {
        system = file.error();
        error = QString::fromLocal8Bit(std::strerror(system));
        return false;
    }
    return true;
}

} // namespace rw
