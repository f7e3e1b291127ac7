// A data folder of report language files for the tests, and a shell that counts its messages.
#pragma once

#include "core/Shell.h"
#include "platform/TextFile.h"
#include "support/TestPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace rw::test {

// The shipped data folder of the source tree.
inline QString ShippedDataFolder()
{
    return rw::test::SourceDataPath();
}

inline QString ShippedLanguageFile(const char* name)
{
    return ShippedDataFolder() + QStringLiteral("/Languages/Reports/") + QLatin1String(name);
}

// The lines of a file as the language loader reads them, empty lines left out.
inline QStringList ReadTextFileLinesForTest(const QString& path)
{
    return ReadTextFileLines(path, true).lines;
}

// A temporary common folder with "Languages/Reports/".
class LanguageFolder {
public:
    LanguageFolder() { QDir(dir_.path()).mkpath(QStringLiteral("Languages/Reports")); }

    QString common() const { return dir_.path(); }
    QString path(const QString& name) const
    {
        return dir_.path() + QStringLiteral("/Languages/Reports/") + name;
    }
    void writeBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    // Lines joined by CR LF, in UTF-8 with a byte-order mark.
    void write(const QString& name, const QStringList& lines) const
    {
        writeBytes(name, QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8());
    }
    // The shipped English (US) file copied in.
    void installEnglish() const
    {
        QFile::copy(ShippedLanguageFile("english_us.txt"), path(QStringLiteral("english_us.txt")));
    }
    void remove(const QString& name) const { QFile::remove(path(name)); }

private:
    QTemporaryDir dir_;
};

class CountingShell : public QuietShell {
public:
    MessageResult messageBox(const QString& text, const QString& title, MessageButtons buttons,
                             MessageIcon icon) override
    {
        ++count;
        lastText = text;
        lastTitle = title;
        lastButtons = buttons;
        lastIcon = icon;
        return MessageResult::Ok;
    }
    int count = 0;
    QString lastText;
    QString lastTitle;
    MessageButtons lastButtons = MessageButtons::Ok;
    MessageIcon lastIcon = MessageIcon::None;
};

} // namespace rw::test
