/*
 * Works out the file name for the next attempt after a report file could not be opened. The
 * current name is made of baseName_ and sequence_, while offered_ is a free number looked up
 * before the question is asked. Each accepted answer changes the name and then looks up a new
 * offer; an answer that returns false leaves the state as it was.
 */
#include "press/FileInUse.h"

#include <QDir>
#include <QFileInfo>

namespace rw {

int FreeOutputSequence(const QString& folder, const QString& baseName, const QString& extension,
                       int after)
{
    const QDir dir(folder);
    // With after = 0 and "_1" and "_2" present, the result is 3. The name is only looked up, not
    // reserved.
    int n = after + 1;
    while (QFileInfo::exists(
        dir.filePath(QStringLiteral("%1_%2.%3").arg(baseName).arg(n).arg(extension))))
        ++n;
    return n;
}

FileInUseFlow::FileInUseFlow(QString folder, QString baseName, QString extension)
    : folder_(std::move(folder)), baseName_(std::move(baseName)), extension_(std::move(extension))
{
    offered_ = FreeOutputSequence(folder_, baseName_, extension_, sequence_);
}

QString FileInUseFlow::baseName() const
{
    return sequence_ > 0 ? QStringLiteral("%1_%2").arg(baseName_).arg(sequence_) : baseName_;
}

QString FileInUseFlow::existingName() const
{
    return baseName_ + u'.' + extension_;
}

QString FileInUseFlow::alternativeName() const
{
    return QStringLiteral("%1_%2.%3").arg(baseName_).arg(offered_).arg(extension_);
}

bool FileInUseFlow::answer(FileInUseChoice choice, const QString& browsedPath)
{
    switch (choice) {
    case FileInUseChoice::Retry:
        sequence_ = 0;
        break;
    case FileInUseChoice::Alternative:
        sequence_ = offered_;
        break;
    case FileInUseChoice::Browse: {
        if (browsedPath.isEmpty())
            return false;
        const QFileInfo chosen(browsedPath);
        folder_ = chosen.absolutePath();
        // With the extension "pdf", "book.PDF" gives "book", while "book.v2" stays whole as the
        // base name.
        baseName_ = chosen.suffix().compare(extension_, Qt::CaseInsensitive) == 0
                        ? chosen.completeBaseName()
                        : chosen.fileName();
        sequence_ = 0;
        break;
    }
    case FileInUseChoice::Cancel:
        return false;
    }
    // The search starts above the number in use: once 3 is taken, the next offer is at least 4,
    // even if file 3 was never created.
    offered_ = FreeOutputSequence(folder_, baseName_, extension_, sequence_);
    return true;
}

} // namespace rw
