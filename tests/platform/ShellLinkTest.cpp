/*
 * Creates desktop links, reads them back as keys and values, and compares file name, title and
 * address with what each name and target should give. The three cases leave three files in one
 * folder, and the later steps build on them: a repeated name must not add a fourth.
 */
#include "platform/ShellLink.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace rw {
namespace {

// The key=value lines of a written link, as a Desktop Entry reader sees them.
QMap<QString, QString> EntryOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // For an empty file value(0) gives an empty string, so the check fails instead of reading past
    // the end.
    EXPECT_EQ(lines.value(0), QStringLiteral("[Desktop Entry]"));
    QMap<QString, QString> entry;
    // Splits at the first equals sign only, so a later one stays in the value: URL=a=b gives a=b.
    for (const QString& line : lines.mid(1))
        entry.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    return entry;
}

TEST(ShellLink, LinksToTheDocumentFromInsideItsFolder)
{
    QTemporaryDir home;
    const QString reports = home.filePath(QStringLiteral("Rootpress Reports"));
    const QString page = home.filePath(QStringLiteral("Web Report Folders/Ann Öst/index.html"));
    struct Case {
        const char* name;
        QString fileName; // in reports
        QString title;    // as written
    } cases[] = {
        {"plain", QStringLiteral("Ann Öst (Web Report).desktop"),
         QStringLiteral("Ann Öst (Web Report)")},
        {"separators", QStringLiteral("a_b_c (Web Report).desktop"),
         QStringLiteral("a/b\\\\c (Web Report)")},
        {"line break", QStringLiteral("x y (Web Report).desktop"),
         QStringLiteral("x\\ny (Web Report)")},
    };
    // Matched to cases by index. In the second, both separators become underscores in the file
    // name, while the title keeps the slash and doubles the backslash, which starts an escape in
    // this format.
    const QString names[] = {QStringLiteral("Ann Öst (Web Report)"),
                             QStringLiteral("a/b\\c (Web Report)"),
                             QStringLiteral("x\ny (Web Report)")};
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString path = fCreateShellLink(reports, names[i], page);
        EXPECT_EQ(path, QDir(reports).filePath(cases[i].fileName));
        const QMap<QString, QString> entry = EntryOf(path);
        EXPECT_EQ(entry.value(QStringLiteral("Type")), QStringLiteral("Link"));
        EXPECT_EQ(entry.value(QStringLiteral("Name")), cases[i].title);
        // Compared as a decoded path, because the written URL may hold the spaces and the Ö
        // percent-encoded.
        EXPECT_EQ(QUrl(entry.value(QStringLiteral("URL"))).toLocalFile(), page);
    }
    // A second shortcut of the name replaces the first; an address stays an address.
    const QString again =
        fCreateShellLink(reports, names[0], QStringLiteral("https://example.org/a b"));
    EXPECT_EQ(EntryOf(again).value(QStringLiteral("URL")),
              QStringLiteral("https://example.org/a%20b"));
    EXPECT_EQ(QDir(reports).entryList(QDir::Files).size(), 3);
    // A name that would hide the file or is empty makes none.
    EXPECT_EQ(fCreateShellLink(reports, QStringLiteral(".."), page), QString());
    EXPECT_EQ(fCreateShellLink(reports, QStringLiteral("  "), page), QString());
}

} // namespace
} // namespace rw
