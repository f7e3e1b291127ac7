#include "output/text/TextFileTarget.h"

#include "core/ErrorReporter.h"
#include "core/FileRoutines.h"
#include "core/MarkerChars.h"
#include "core/ProgramError.h"
#include "core/RunContext.h"
#include "output/AttPrimitives.h"

#include <QtEndian>

#include <cerrno>

namespace rw {

namespace {

QByteArray Utf16LE(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(bytes.data());
    const char16_t* in = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = qToLittleEndian(in[i]);
    return bytes;
}

const QByteArray LineEnd = Utf16LE(QStringLiteral("\r\n"));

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

template <typename Work>
void TextFileTarget::guarded(const char* procedure, const QStringList& arguments, Work&& work)
{
    GuardOutput(
        layer().context(),
        ErrorSite(QStringLiteral("RTPSOutputControl"), QString::fromLatin1(procedure), arguments),
        work);
}

void TextFileTarget::writeBytes(const QByteArray& bytes)
{
    if (failed_)
        return;
    errno = 0;
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 written = file_.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const int systemError = errno;
            failed_ = true;
            throw OutputLost(ErrorNumberOf(systemError),
                             QStringLiteral("The text report \"%1\" could not be written: %2.")
                                 .arg(path_, file_.errorString()));
        }
        done += written;
    }
}

void TextFileTarget::TextFileOpen(const QString& path)
{
    guarded("TextFileOpen", {path}, [&] {
        if (file_.isOpen())
            file_.close();
        path_ = path;
        pending_.clear();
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
        writeBytes(QByteArray("\xFF\xFE", 2));
    });
}

void TextFileTarget::TextFileWrite(const QString& text)
{
    guarded("TextFileWrite", {text.left(MaxReportedLocationLength)}, [&] {
        if (!file_.isOpen())
            return;
        QByteArray bytes = Utf16LE(pending_ + text);
        pending_.clear();
        bytes += LineEnd;
        writeBytes(bytes);
    });
}

void TextFileTarget::TextFileWriteNoLF(const QString& text)
{
    guarded("TextFileWriteNoLF", {text.left(MaxReportedLocationLength)}, [&] { pending_ += text; });
}

void TextFileTarget::TextFileClose()
{
    if (!pending_.isEmpty())
        TextFileWrite(QString());
    guarded("TextFileClose", {}, [&] {
        if (!file_.isOpen())
            return;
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
