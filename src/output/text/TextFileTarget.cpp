#include "output/text/TextFileTarget.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/ProgramError.h"
#include "core/ReportMarks.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"
#include "platform/FileDescriptor.h"
#include "platform/ReplacementFile.h"

#include <QSysInfo>
#include <QtEndian>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <unistd.h>
#include <utility>

namespace rw {

namespace {

// Lines collect in memory and go to the file in pieces of about this size: one system call a
// report line made the text report write-bound.
constexpr qsizetype WriteBufferBytes = 256 * 1024;
// A made piece this large goes to the file as it came instead of being copied into the lines.
constexpr qsizetype MadePieceKept = WriteBufferBytes / 4;
// A line given whole this long is held rather than copied (TextFileTarget::holds).
constexpr qsizetype HeldLineUnits = 64;

// Appends the text as UTF-16LE code units.
void AppendUtf16LE(std::vector<char16_t>& units, QStringView text)
{
    const char16_t* in = text.utf16();
    if constexpr (QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        units.insert(units.end(), in, in + text.size());
    } else {
        for (qsizetype i = 0; i < text.size(); ++i)
            units.push_back(qToLittleEndian(in[i]));
    }
}

// Appends the text as UTF-16LE code units, its cross-reference marks shown as square brackets
// (WithBracketedReferences) on the way.
void AppendBracketed(std::vector<char16_t>& units, QStringView text)
{
    const size_t from = units.size();
    AppendUtf16LE(units, text);
    const char16_t open = qToLittleEndian(char16_t(CrossRefOpen.unicode()));
    const char16_t close = qToLittleEndian(char16_t(CrossRefClose.unicode()));
    for (size_t i = from; i < units.size(); ++i) {
        if (units[i] == open)
            units[i] = qToLittleEndian(u'[');
        else if (units[i] == close)
            units[i] = qToLittleEndian(u']');
    }
}

QString SystemReason(int systemError)
{
    return QString::fromLocal8Bit(std::strerror(systemError ? systemError : EIO));
}

} // namespace

QString WithBracketedReferences(const QString& run)
{
    QString shown = run;
    shown.replace(CrossRefOpen, u'[');
    shown.replace(CrossRefClose, u']');
    return shown;
}

TextFileTarget::~TextFileTarget() = default;

// The error site is made only when an error happens: a write runs for every report line.
template <typename Arguments, typename Work>
void TextFileTarget::guarded(const char* procedure, Arguments&& arguments, Work&& work)
{
    try {
        work();
    } catch (...) {
        GuardOutput(layer().context(),
                    ErrorSite(QStringLiteral("RTPSOutputControl"), QString::fromLatin1(procedure),
                              arguments()),
                    [] { throw; });
    }
}

// The text may be held where the file takes UTF-16LE as the string holds it, and where the
// string owns its characters (a copy of it then keeps them).
bool TextFileTarget::holds(const QString& text) const
{
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return false;
    return !sink_ && text.size() >= HeldLineUnits && text.data_ptr().isMutable();
}

void TextFileTarget::keepBuffered(qint64 count)
{
    qint64 before = 0; // the units of the lines held before the one looked at
    for (size_t k = 0; k < held_.size(); ++k) {
        const HeldLine& line = held_[k];
        const qint64 start = qint64(line.at) + before;
        if (count < start + line.text.size()) {
            if (count <= start) {
                buffer_.resize(size_t(count - before));
            } else { // a mark within the line: its beginning is kept as units
                buffer_.resize(line.at);
                AppendUtf16LE(buffer_, QStringView(line.text).left(count - start));
            }
            held_.resize(k);
            heldUnits_ = before;
            return;
        }
        before += line.text.size();
    }
    buffer_.resize(size_t(count - before));
}

void TextFileTarget::put(std::vector<char16_t>& units, std::vector<HeldLine>& held,
                         const QByteArray& made)
{
    std::vector<iovec> pieces;
    pieces.reserve(2 * held.size() + 2);
    const auto add = [&pieces](const void* data, size_t bytes) {
        pieces.push_back({const_cast<void*>(data), bytes});
    };
    size_t from = 0;
    for (const HeldLine& line : held) {
        add(units.data() + from, (line.at - from) * 2);
        add(line.text.constData(), size_t(line.text.size()) * 2);
        from = line.at;
    }
    add(units.data() + from, (units.size() - from) * 2);
    add(made.constData(), size_t(made.size()));
    qint64 bytes = 0;
    for (const iovec& piece : pieces)
        bytes += qint64(piece.iov_len);
    const bool written = WriteAll(file_->handle(), pieces);
    const int systemError = errno;
    units.clear(); // its room kept for the next piece
    held.clear();
    if (!written)
        throw FileNotWritten(FileErrorNumber(systemError),
                             QStringLiteral("The text report \"%1\" could not be written: %2.")
                                 .arg(path_, SystemReason(systemError)));
    fileBytes_ += bytes;
    writeBehind_.written(file_->handle(), fileBytes_);
}

void TextFileTarget::writeNow(const QByteArray& made)
{
    if (failed_) {
        buffer_.clear();
        held_.clear();
        heldUnits_ = 0;
        return;
    }
    handed_ += bufferedUnits() + made.size() / 2;
    heldUnits_ = 0;
    try {
        put(buffer_, held_, made);
    } catch (...) {
        failed_ = true;
        throw;
    }
}

void TextFileTarget::writeBuffer(QByteArray made)
{
    if (sink_) {
        sendPiece();
        return;
    }
    if (failed_ || !firstPieceWritten_) {
        firstPieceWritten_ = true;
        writeNow(made);
        return;
    }
    if (!writer_) {
        // One piece written while the next is filled.
        writer_ = std::make_unique<OrderedWriter<Piece>>(
            [this](Piece& piece) {
                put(piece.units, piece.held, piece.made);
                piece.made = QByteArray();
            },
            OrderedWriter<Piece>::Limits{.pieces = 1, .spares = 1});
        writer_->start();
    }
    Piece next = writer_->spare(); // empty, with the room of a piece written
    if (next.units.capacity() == 0)
        next.units.reserve((WriteBufferBytes + WriteBufferBytes / 4) / 2);
    handed_ += bufferedUnits() + made.size() / 2;
    std::swap(next.units, buffer_);
    std::swap(next.held, held_);
    heldUnits_ = 0;
    next.made = std::move(made);
    try {
        writer_->hand(std::move(next));
    } catch (...) {
        failed_ = true;
        buffer_.clear();
        held_.clear();
        throw;
    }
}

void TextFileTarget::finishWriter()
{
    if (!writer_)
        return;
    const auto writer = std::move(writer_);
    try {
        writer->drain();
    } catch (...) {
        if (!failed_) {
            failed_ = true;
            throw;
        }
    }
}

void TextFileTarget::abandonWriter()
{
    writer_.reset(); // drops what is not written
}

void TextFileTarget::TextFileOpen(const QString& path)
{
    guarded(
        "TextFileOpen", [&] { return QStringList{path}; },
        [&] {
            abandonWriter();
            discardFile();
            open_ = false;
            path_ = path;
            pending_.clear();
            buffer_.clear();
            held_.clear();
            heldUnits_ = 0;
            failed_ = false;
            firstPieceWritten_ = false;
            handed_ = 0;
            fileBytes_ = 0;
            writeBehind_.reset();
            file_ = std::make_unique<ReplacementFile>(path);
            if (!file_->create()) {
                const int systemError = file_->error();
                file_.reset();
                failed_ = true;
                throw OutputLost(FileErrorNumber(systemError),
                                 QStringLiteral("The text report \"%1\" could not be created: %2.")
                                     .arg(path, SystemReason(systemError)));
            }
            open_ = true;
            buffer_.reserve((WriteBufferBytes + WriteBufferBytes / 4) / 2);
            AppendUtf16LE(buffer_, u"\uFEFF"); // the byte-order mark FF FE
            writeNow();
        });
}

void TextFileTarget::TextFileWrite(const QString& text)
{
    writeFileLine(text, false);
}

void TextFileTarget::writeFileLine(const QString& text, bool bracketed)
{
    guarded(
        "TextFileWrite",
        [&] {
            return QStringList{
                (bracketed ? WithBracketedReferences(text) : text).left(MaxReportedLocationLength)};
        },
        [&] {
            if (!open_)
                return;
            AppendUtf16LE(buffer_, pending_);
            if (bracketed) {
                AppendBracketed(buffer_, text);
            } else if (holds(text)) {
                held_.push_back({buffer_.size(), text});
                heldUnits_ += text.size();
            } else {
                AppendUtf16LE(buffer_, text);
            }
            AppendUtf16LE(buffer_, u"\r\n");
            pending_.clear();
            if (bufferedUnits() * 2 >= WriteBufferBytes)
                writeBuffer();
        });
}

void TextFileTarget::TextFileWriteNoLF(const QString& text)
{
    guarded(
        "TextFileWriteNoLF", [&] { return QStringList{text.left(MaxReportedLocationLength)}; },
        [&] { pending_ += text; });
}

void TextFileTarget::TextFileClose()
{
    if (!pending_.isEmpty())
        TextFileWrite(QString());
    guarded(
        "TextFileClose", [] { return QStringList{}; },
        [&] {
            if (!open_)
                return;
            open_ = false;
            finishWriter();
            writeNow();
        });
    commitFile();
}

void TextFileTarget::abandonFile()
{
    abandonWriter();
    open_ = false;
    pending_.clear();
    buffer_.clear();
    held_.clear();
    heldUnits_ = 0;
    discardFile();
}

void TextFileTarget::commitFile()
{
    guarded(
        "TextFileClose", [] { return QStringList{}; },
        [&] {
            if (!file_ || failed_)
                return;
            const int lostOnTheWay = writeBehind_.finish();
            if (lostOnTheWay != 0 || !file_->commit()) {
                const int systemError = lostOnTheWay != 0 ? lostOnTheWay : file_->error();
                failed_ = true;
                discardFile();
                throw FileNotWritten(
                    FileErrorNumber(systemError),
                    QStringLiteral("The text report \"%1\" could not be closed: %2. Any earlier "
                                   "report of that name is unchanged.")
                        .arg(path_, SystemReason(systemError)));
            }
            file_.reset();
        });
}

void TextFileTarget::discardFile()
{
    writeBehind_.finish(); // what it met no longer matters
    if (file_)
        file_->discard();
    file_.reset();
}

qint32 TextFileTarget::scaleWidth()
{
    return UnboundedPageWidth;
}

// A finished report takes its name and is shown; an unfinished one is thrown away, and the
// earlier report of the name stays.
void TextFileTarget::endDoc(bool complete)
{
    if (sink_) {
        if (complete && !buffer_.empty())
            sendPiece(); // the line begun stays held
        return;
    }
    if (complete && !failed_)
        TextFileClose();
    if (!complete || failed_) {
        abandonFile();
        return;
    }
    if (layer().hooks().showDocument)
        layer().hooks().showDocument(path_);
}

void TextFileTarget::killDoc()
{
    abandonFile();
}

// The underline is as long as the whole line written, the text held for it included.
void TextFileTarget::printOut(const QString& run)
{
    const qsizetype lineLength = pending_.size() + run.size();
    writeFileLine(run, true);
    if (layer().state().CurrentFontUnderline)
        TextFileWrite(QString(lineLength, u'-'));
}

void TextFileTarget::printOutNoLF(const QString& run)
{
    TextFileWriteNoLF(WithBracketedReferences(run));
}

std::unique_ptr<OutputTarget> TextFileTarget::pieceMaker(PieceSink sink) const
{
    auto maker = std::make_unique<TextFileTarget>();
    maker->sink_ = std::move(sink);
    maker->open_ = true;
    maker->path_ = path_; // named in its messages
    maker->buffer_.reserve((WriteBufferBytes + WriteBufferBytes / 4) / 2);
    return maker;
}

void TextFileTarget::sendPiece()
{
    MadePiece piece;
    piece.bytes =
        QByteArray(reinterpret_cast<const char*>(buffer_.data()), qsizetype(buffer_.size()) * 2);
    buffer_.clear();
    sink_(std::move(piece));
}

void TextFileTarget::addMadePiece(MadePiece piece)
{
    guarded(
        "TextFileWrite", [] { return QStringList{}; },
        [&] {
            if (!open_)
                return;
            if (piece.bytes.size() >= MadePieceKept) {
                writeBuffer(std::move(piece.bytes));
                return;
            }
            const auto* units = reinterpret_cast<const char16_t*>(piece.bytes.constData());
            buffer_.insert(buffer_.end(), units, units + piece.bytes.size() / 2);
            if (bufferedUnits() * 2 >= WriteBufferBytes)
                writeBuffer();
        });
}

void TextFileTarget::continueFrom(const OutputTarget& maker)
{
    pending_ = static_cast<const TextFileTarget&>(maker).pending_;
}

void TextFileTarget::takeBackTo(qint64 mark)
{
    guarded(
        "TextFileWrite", [] { return QStringList{}; },
        [&] {
            if (!open_ || failed_)
                return;
            if (mark >= handed_) {
                keepBuffered(mark - handed_);
                return;
            }
            finishWriter(); // what was handed over is in the file now
            const off_t at = off_t(mark) * 2;
            if (::ftruncate(file_->handle(), at) != 0 ||
                ::lseek(file_->handle(), at, SEEK_SET) < 0) {
                const int systemError = errno;
                failed_ = true;
                throw FileNotWritten(
                    FileErrorNumber(systemError),
                    QStringLiteral("The text report \"%1\" could not be written: %2.")
                        .arg(path_, SystemReason(systemError)));
            }
            handed_ = mark;
            fileBytes_ = at;
            writeBehind_.reset(); // what follows the mark goes on its way again
            buffer_.clear();
            held_.clear();
            heldUnits_ = 0;
        });
}

} // namespace rw
