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

void TextFileTarget::writeBuffer()
{
    if (failed_) {
        buffer_.clear();
        return;
    }
    errno = 0;
    const char* bytes = reinterpret_cast<const char*>(buffer_.data());
    const qint64 size = qint64(buffer_.size()) * 2;
    qint64 done = 0;
    while (done < size) {
        const qint64 written = file_.write(bytes + done, size - done);
        if (written <= 0) {
            const int systemError = errno;
            failed_ = true;
            throw OutputLost(ErrorNumberOf(systemError),
                             QStringLiteral("The text report \"%1\" could not be written: %2.")
                                 .arg(path_, file_.errorString()));
        }
        done += written;
    }
    buffer_.clear();
}

void TextFileTarget::TextFileOpen(const QString& path)
{
    guarded(
        "TextFileOpen", [&] { return QStringList{path}; },
        [&] {
            if (file_.isOpen())
                file_.close();
            path_ = path;
            pending_.clear();
            buffer_.clear();
            failed_ = false;
            file_.setFileName(path);
            errno = 0;
            if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
                const int systemError = errno;
                failed_ = true;
                throw OutputLost(ErrorNumberOf(systemError),
                                 QStringLiteral("The text report \"%1\" could not be created: %2.")
                                     .arg(path, file_.errorString()));
            }
            buffer_.reserve((WriteBufferBytes + WriteBufferBytes / 4) / 2);
            AppendUtf16LE(buffer_, u"\uFEFF"); // the byte-order mark FF FE
            writeBuffer();
        });
}

void TextFileTarget::TextFileWrite(const QString& text)
{
    guarded(
        "TextFileWrite", [&] { return QStringList{text.left(MaxReportedLocationLength)}; },
        [&] {
            if (!file_.isOpen())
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
            if (!file_.isOpen())
                return;
            writeBuffer();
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
