// DocxPackage: the zip container of one .docx file. Parts are added with their content type;
// the package writes "[Content_Types].xml" itself. A saved package is written straight into a
// file beside its final name and moved over it, so that a failed save leaves any earlier
// document of that name as it was and is never reported as a success.
//
// A part can be large (the body of a long report runs to gigabytes of XML): a DeflatedPart
// compresses it as it is written, so that only its compressed stream is ever held, and the
// package copies that stream into the archive as it stands.
#pragma once

#include <QByteArray>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace rw {

class TaskPool;

// Bytes compressed as they come (raw deflate at the quickest level, the method of a zip entry),
// with the size and CRC-32 of what went in. Each piece handed over is compressed on its own, on
// one of the part's helper threads while the writer goes on: a run of deflate blocks ended on a
// byte boundary. The pieces follow each other in the order they were handed over, and an empty
// last block ends the stream; the bytes depend only on the pieces, not on the helpers there
// were. Not copyable;
// owned by its writer (one thread), then the package.
class DeflatedPart {
public:
    // The threads that compress: 0, a few beside the writer as the machine has cores; 1, every
    // piece in turn on the writer's thread.
    explicit DeflatedPart(unsigned threads = 0);
    ~DeflatedPart();
    DeflatedPart(const DeflatedPart&) = delete;
    DeflatedPart& operator=(const DeflatedPart&) = delete;

    // Takes the bytes as the next piece and leaves the array empty (with the room of an earlier
    // piece, when there is one). Waits while a few pieces are still waiting, so that what is
    // held stays small.
    void take(QByteArray& bytes);
    // The next piece, made by make (which fills the array it is given) on the helper that
    // compresses it: writing mark-up can go beside the writer as well. What make throws is
    // thrown again by this or a later take() or finish(), and the part is no longer ok.
    void take(std::function<void(QByteArray&)> make);
    // Ends the stream, once every piece is compressed; nothing can be added after it. False
    // when the compressor failed.
    bool finish();

    // A place in the stream to come back to: what was handed over before it stays, what comes
    // after it can be taken back (a part of the document found wrong after it was added).
    struct Mark {
        size_t blocks = 0;
        quint64 size = 0, compressedSize = 0;
        quint32 crc = 0;
    };
    // Waits for every piece handed over to be compressed.
    Mark mark();
    // Drops every piece handed over since mark, as if it had never been.
    void takeBackTo(const Mark& mark);

    bool ok() const { return ok_; }
    quint64 size() const { return size_; }
    quint32 crc() const { return crc_; }
    quint64 compressedSize() const { return compressedSize_; }
    // The compressed stream, in the pieces it was made in.
    const std::vector<QByteArray>& blocks() const { return blocks_; }

private:
    struct Piece;
    void hand(std::shared_ptr<Piece> piece);
    void settle(size_t most);

    std::unique_ptr<TaskPool> pool_; // none: in turn
    std::deque<std::shared_ptr<Piece>> compressing_;
    std::vector<QByteArray> spares_;
    std::vector<QByteArray> blocks_;
    quint64 size_ = 0;
    quint64 compressedSize_ = 0;
    quint32 crc_ = 0;
    bool ok_ = true;
    bool finished_ = false;
};

class DocxPackage {
public:
    DocxPackage();
    ~DocxPackage();
    DocxPackage(DocxPackage&&) noexcept;
    DocxPackage& operator=(DocxPackage&&) noexcept;

    // A part of the package: its name inside the zip ("word/document.xml") and content type.
    void addPart(const QString& name, const QString& contentType, QByteArray data);
    // A part compressed as it was written (finished).
    void addPart(const QString& name, const QString& contentType,
                 std::unique_ptr<DeflatedPart> data);
    // A default content type by extension ("png" -> "image/png").
    void addDefault(const QString& extension, const QString& contentType);

    // Writes the package to path. False, with the reason in error (and the system's error
    // number in systemError, 0 when there is none), when the archive cannot be built, written or
    // moved into place; the earlier file of that name is then unchanged.
    bool save(const QString& path, QString& error, int* systemError = nullptr) const;

private:
    struct Part {
        QString name;
        QString contentType;
        QByteArray data;
        std::unique_ptr<DeflatedPart> deflated;
    };
    QByteArray contentTypes() const;
    class ZipWriter;
    bool write(ZipWriter& zip, QString& error) const;

    std::vector<Part> parts_;
    std::vector<std::pair<QString, QString>> defaults_;
};

} // namespace rw
