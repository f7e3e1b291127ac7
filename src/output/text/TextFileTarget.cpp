#include "output/text/TextFileTarget.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/MarkerChars.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"

#include <QSysInfo>
#include <QtEndian>

#include <cerrno>
#include <mutex>
#include <utility>

namespace rw {

namespace {

// Lines collect in memory and go to the file in pieces of about this size: one system call a
// report line made the text report write-bound.
constexpr qsizetype WriteBufferBytes = 256 * 1024;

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

// The reporter's number for a failed file operation, by what the system said.
int ErrorNumberOf(int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
        return DiskFullError;
    case EACCES:
    case EPERM:
    case EROFS:
        return PermissionDeniedError;
    case ENOENT:
    case ENOTDIR:
        return PathNotFoundError;
    default:
        return PathFileAccessError;
    }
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

bool TextFileTarget::put(const std::vector<char16_t>& units, int& systemError, QString& reason)
{
    errno = 0;
    const char* bytes = reinterpret_cast<const char*>(units.data());
    const qint64 size = qint64(units.size()) * 2;
    qint64 done = 0;
    while (done < size) {
        const qint64 written = file_.write(bytes + done, size - done);
        if (written <= 0) {
            systemError = errno;
            reason = file_.errorString();
            return false;
        }
        done += written;
    }
    return true;
}

void TextFileTarget::throwWriteFailure(int systemError, const QString& reason)
{
    failed_ = true;
    throw OutputLost(
        ErrorNumberOf(systemError),
        QStringLiteral("The text report \"%1\" could not be written: %2.").arg(path_, reason));
}

void TextFileTarget::writeNow()
{
    if (failed_) {
        buffer_.clear();
        return;
    }
    int systemError = 0;
    QString reason;
    const bool written = put(buffer_, systemError, reason);
    buffer_.clear();
    if (!written)
        throwWriteFailure(systemError, reason);
}

void TextFileTarget::writeBuffer()
{
    if (failed_ || !firstPieceWritten_) {
        firstPieceWritten_ = true;
        writeNow();
        return;
    }
    if (!writerTried_) {
        writerTried_ = true;
        threaded_ = writer_.start([this] { runWriter(); });
    }
    if (!threaded_) {
        writeNow();
        return;
    }
    std::unique_lock lock(writer_.mutex());
    writer_.wait(lock, [this] { return !handedBusy_; });
    if (writerFailed_) {
        buffer_.clear();
        throwWriteFailure(writerError_, writerReason_);
    }
    std::swap(handed_, buffer_); // the writer left its last piece empty, with its room
    if (buffer_.capacity() == 0)
        buffer_.reserve((WriteBufferBytes + WriteBufferBytes / 4) / 2);
    handedBusy_ = true;
    lock.unlock();
    writer_.notify();
}

void TextFileTarget::runWriter()
{
    for (;;) {
        std::unique_lock lock(writer_.mutex());
        writer_.wait(lock, [this] { return handedBusy_ || writer_.stopRequested(); });
        if (!handedBusy_)
            return;
        const bool skip = writerFailed_;
        lock.unlock();
        int systemError = 0;
        QString reason;
        const bool written = skip || put(handed_, systemError, reason);
        lock.lock();
        if (!written) {
            writerFailed_ = true;
            writerError_ = systemError;
            writerReason_ = reason;
        }
        handed_.clear();
        handedBusy_ = false;
        lock.unlock();
        writer_.notify();
    }
}

void TextFileTarget::finishWriter()
{
    if (!threaded_)
        return;
    {
        std::unique_lock lock(writer_.mutex());
        writer_.wait(lock, [this] { return !handedBusy_; });
    }
    writer_.stop();
    threaded_ = false;
    writerTried_ = false;
    if (std::exchange(writerFailed_, false) && !failed_)
        throwWriteFailure(writerError_, writerReason_);
}

void TextFileTarget::abandonWriter()
{
    writer_.stop();
    threaded_ = false;
    writerTried_ = false;
    handed_.clear();
    handedBusy_ = false;
    writerFailed_ = false;
}

void TextFileTarget::TextFileOpen(const QString& path)
{
    guarded(
        "TextFileOpen", [&] { return QStringList{path}; },
        [&] {
            abandonWriter();
            if (file_.isOpen())
                file_.close();
            open_ = false;
            path_ = path;
            pending_.clear();
            buffer_.clear();
            failed_ = false;
            firstPieceWritten_ = false;
            file_.setFileName(path);
            errno = 0;
            if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
                const int systemError = errno;
                failed_ = true;
                throw OutputLost(ErrorNumberOf(systemError),
                                 QStringLiteral("The text report \"%1\" could not be created: %2.")
                                     .arg(path, file_.errorString()));
            }
            open_ = true;
            buffer_.reserve((WriteBufferBytes + WriteBufferBytes / 4) / 2);
            AppendUtf16LE(buffer_, u"\uFEFF"); // the byte-order mark FF FE
            writeNow();
        });
}

void TextFileTarget::TextFileWrite(const QString& text)
{
    guarded(
        "TextFileWrite", [&] { return QStringList{text.left(MaxReportedLocationLength)}; },
        [&] {
            if (!open_)
                return;
            AppendUtf16LE(buffer_, pending_);
            AppendUtf16LE(buffer_, text);
            AppendUtf16LE(buffer_, u"\r\n");
            pending_.clear();
            if (qsizetype(buffer_.size()) * 2 >= WriteBufferBytes)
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
            try {
                finishWriter();
                writeNow();
            } catch (...) {
                file_.close();
                throw;
            }
            errno = 0;
            const bool flushed = file_.flush();
            const int systemError = errno;
            file_.close();
            if (!flushed && !failed_) {
                failed_ = true;
                throw OutputLost(ErrorNumberOf(systemError),
                                 QStringLiteral("The text report \"%1\" could not be closed: %2.")
                                     .arg(path_, file_.errorString()));
            }
        });
}

void TextFileTarget::removeFile()
{
    if (!path_.isEmpty() && FileExists(path_))
        QFile::remove(path_);
}

qint32 TextFileTarget::scaleWidth()
{
    return UnboundedPageWidth;
}

// A finished report is shown; an unfinished one is taken away, so that no file that looks like
// a whole report is left behind.
void TextFileTarget::endDoc(bool complete)
{
    TextFileClose();
    if (!complete || failed_) {
        removeFile();
        return;
    }
    if (layer().hooks().showDocument)
        layer().hooks().showDocument(path_);
}

void TextFileTarget::killDoc()
{
    TextFileClose();
    removeFile();
}

// The underline is as long as the whole line written, the text held for it included.
void TextFileTarget::printOut(const QString& run)
{
    const QString text = WithBracketedReferences(run);
    const qsizetype lineLength = pending_.size() + text.size();
    TextFileWrite(text);
    if (layer().state().CurrentFontUnderline)
        TextFileWrite(QString(lineLength, u'-'));
}

void TextFileTarget::printOutNoLF(const QString& run)
{
    TextFileWriteNoLF(WithBracketedReferences(run));
}

} // namespace rw
