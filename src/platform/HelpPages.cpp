/*
 * Finds the HTML page for a help context number by trying a file named after it, then the numbers
 * listed in the heads of the folder's pages, then the index. Nothing is cached: a lookup that gets
 * past the first step reads the folder's pages again, so changed pages count at once.
 */
#include "platform/HelpPages.h"

#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace rw {

namespace {

// The head is all a page needs read to tell its numbers.
constexpr qint64 HeadBytes = 8192;

} // namespace

QList<int> HelpPageContexts(const QString& html)
{
    static const QRegularExpression meta(
        QStringLiteral(R"re(<meta\s+name\s*=\s*"help-contexts"\s+content\s*=\s*"([0-9\s]*)")re"),
        QRegularExpression::CaseInsensitiveOption);
    QList<int> contexts;
    const QRegularExpressionMatch found = meta.match(html);
    if (!found.hasMatch())
        return contexts;
    // toInt gives 0 for a number too large for an int, so the test drops it along with 0 itself,
    // which stands for the contents.
    for (const QString& number : found.captured(1).split(u' ', Qt::SkipEmptyParts))
        if (const int context = number.toInt(); context > 0)
            contexts << context;
    return contexts;
}

std::map<int, QString> HelpContextPages(const QString& folder)
{
    std::map<int, QString> pages;
    const QDir dir(folder);
    // Sorting by name matters, as try_emplace keeps the page that came first.
    for (const QString& name :
         dir.entryList({QStringLiteral("*.html")}, QDir::Files | QDir::Readable, QDir::Name)) {
        QFile page(dir.filePath(name));
        if (!page.open(QIODevice::ReadOnly))
            continue;
        const QString head = QString::fromUtf8(page.read(HeadBytes));
        for (const int context : HelpPageContexts(head))
            pages.try_emplace(context, dir.filePath(name));
    }
    return pages;
}

QString HelpPageFor(const QString& folder, int context)
{
    const QDir dir(folder);
    if (context > 0) {
        if (const QString own = dir.filePath(QStringLiteral("%1.html").arg(context));
            QFileInfo(own).isFile())
            return own;
        const std::map<int, QString> pages = HelpContextPages(folder);
        if (const auto page = pages.find(context); page != pages.end())
            return page->second;
    }
    // The index is returned without a check that it exists.
    return dir.filePath(QStringLiteral("index.html"));
}

QString EditorHelpFolder()
{
    return QDir(ShippedDataFolder()).filePath(QStringLiteral("help/rootweave"));
}

} // namespace rw
