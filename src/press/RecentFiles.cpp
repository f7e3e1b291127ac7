#include "press/RecentFiles.h"

#include <QStringList>

namespace rw {

void RecentFiles::update(const QString& path)
{
    int found = 0; // the last match counts, as the list may repeat an entry
    for (int n = 1; n <= Size; ++n)
        if (entry(n) == path)
            found = n;
    if (found == 1)
        return;
    const int from = found == 0 ? Size : found;
    for (int n = from; n > 1; --n)
        entries_[size_t(n - 1)] = entries_[size_t(n - 2)];
    entries_[0] = path;
}

void RecentFiles::remove(int n)
{
    if (n < 1 || n > Size)
        return;
    for (int i = n; i < Size; ++i)
        entries_[size_t(i - 1)] = entries_[size_t(i)];
    entries_[Size - 1].clear();
}

QString RecentFiles::menuCaption(int n) const
{
    const QString& path = entry(n);
    // Paths written on Windows ("C:\Research\smith.ged") keep their own separator.
    const QChar separator = path.contains(u'/') || !path.contains(u'\\') ? u'/' : u'\\';
    QStringList parts = path.split(separator);
    if (parts.size() >= 4) {
        parts[2] = QStringLiteral("...");
        parts[3] = parts.back();
        parts = parts.mid(0, 4);
    }
    return QString::number(n) + QStringLiteral(". ") + parts.join(separator);
}

} // namespace rw
