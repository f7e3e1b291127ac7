/*
 * Takes the log's folder from the GEDCOM file's absolute path, and joins all lines into one text
 * so that a single WriteTextFile result covers them.
 */
#include "press/ProcessingLog.h"

#include <QDir>
#include <QFileInfo>

namespace rw {

QString ProcessingLogPath(const QString& gedcomFile)
{
    return QDir(QFileInfo(gedcomFile).absolutePath())
        .filePath(QLatin1String(ProcessingLogFileName));
}

WriteResult WriteProcessingLog(const QString& path, const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return WriteTextFile(path, text, TextEncoding::Utf8);
}

} // namespace rw
