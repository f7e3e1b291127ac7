/*
 * Writes a desktop link file from a title and a target. The title is used twice, escaped inside
 * the entry and reduced to a plain file name, while the target becomes an encoded URL.
 */
#include "platform/ShellLink.h"

#include <QDir>
#include <QSaveFile>
#include <QUrl>

namespace rw {

namespace {

// A Desktop Entry value: backslash, line breaks and tabs escaped, so a name stays one line.
QString EntryValue(QString text)
{
    // Backslashes go first; later, the ones added for line breaks and tabs would be doubled too.
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'\n', QStringLiteral("\\n"));
    text.replace(u'\r', QStringLiteral("\\r"));
    text.replace(u'\t', QStringLiteral("\\t"));
    return text;
}

QString LinkAddress(const QString& target)
{
    const QUrl url(target);
    // A scheme of one letter is taken for a drive, so "C:\a.html" is handled as a path and
    // "https:" as an address.
    if (url.scheme().size() > 1 && !QDir::isAbsolutePath(target))
        return url.toString(QUrl::FullyEncoded);
    return QUrl::fromLocalFile(QDir::fromNativeSeparators(target)).toString(QUrl::FullyEncoded);
}

} // namespace

QString fCreateShellLink(const QString& folder, const QString& name, const QString& target)
{
    QString fileName = name;
    for (QChar& c : fileName)
        if (c == u'/' || c == u'\\')
            c = u'_';
        else if (c.category() == QChar::Other_Control)
            c = u' ';
    fileName = fileName.trimmed();
    if (fileName.isEmpty() || fileName.startsWith(u'.') || !QDir().mkpath(folder))
        return {};
    const QString path = QDir(folder).filePath(fileName + QStringLiteral(".desktop"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The texts are filled in by one arg() call, so a "%2" within the name stays as it is.
    const QString entry =
        QStringLiteral("[Desktop Entry]\nType=Link\nName=%1\nURL=%2\nIcon=%3\n")
            .arg(EntryValue(name), LinkAddress(target), QStringLiteral("text-html"));
    file.write(entry.toUtf8());
    // commit() also fails after a failed write, and an earlier shortcut then remains.
    return file.commit() ? path : QString();
}

} // namespace rw
