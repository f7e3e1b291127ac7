/*
 * Carries one PDF document from a new file to its final name, and turns failures into
 * FileNotWritten errors. create() makes the ReplacementFile, commit() puts it in place and
 * discard() drops it; the last two do nothing when no file is held. A failed commit goes through
 * fail(), which discards before it throws.
 */
#include "output/pdf/PdfFile.h"

#include "output/OutputTarget.h"

#include <cerrno>
#include <cstring>

namespace rw {

namespace {

// Error 0 gives an empty text, so that fail() leaves out the colon and the reason.
QString SystemReason(int error)
{
    return error == 0 ? QString() : QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

void PdfFile::create()
{
    file_ = std::make_unique<ReplacementFile>(finalName_);
    if (!file_->create()) {
        // Read before the reset, which destroys the object that holds the error number.
        const int system = file_->error();
        file_.reset();
        throw FileNotWritten(PathFileAccessError,
                             QStringLiteral("The PDF file \"%1\" could not be created: %2.")
                                 .arg(finalName_, SystemReason(system)),
                             system);
    }
}

void PdfFile::commit()
{
    if (!file_)
        return;
    if (!file_->commit())
        fail(SystemReason(file_->error()), file_->error());
    file_.reset();
}

void PdfFile::discard()
{
    if (file_)
        file_->discard();
    file_.reset();
}

void PdfFile::fail(const QString& why, int systemError)
{
    discard();
    // Both values go into one arg() call, so a "%2" within the file name is not taken for a
    // placeholder.
    throw FileNotWritten(
        PathFileAccessError,
        QStringLiteral("The PDF file \"%1\" could not be written%2. Any earlier file "
                       "of that name is unchanged.")
            .arg(finalName_, why.isEmpty() ? QString() : QStringLiteral(": ") + why),
        systemError);
}

QString WriteFailure(int system, const QString& writerSays)
{
    switch (system) {
    case ENOSPC:
        return QStringLiteral("the disk is full");
    case EDQUOT:
        return QStringLiteral("the disk quota is used up");
    case EFBIG:
        return QStringLiteral("the file would be larger than the system allows (the largest "
                              "file of that file system, or a limit on file sizes)");
    case 0:
        // Keeps what stands before the first " - ": "Write failed - code 5" gives "Write failed";
        // a text without that separator stays whole.
        return writerSays.section(QStringLiteral(" - "), 0, 0);
    default:
        return QString::fromLocal8Bit(std::strerror(system));
    }
}

} // namespace rw
