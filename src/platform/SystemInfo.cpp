/*
 * Answers questions about the machine from os-release, the CPU architecture, the process's
 * affinity and the load average. The parsing and the arithmetic take their input as arguments, and
 * thin wrappers read the live system and pass it on. SpareWorkerThreads() joins the processor
 * count and the load into a thread count.
 */
#include "platform/SystemInfo.h"

#include <QFile>
#include <QHash>
#include <QSysInfo>

#include <algorithm>
#include <cmath>
#include <sched.h>
#include <thread>

namespace rw {

namespace {

// A value of an os-release line: bare, or in single or double quotes (backslash escapes in
// the latter).
QString unquoteValue(const QString& raw)
{
    const QString value = raw.trimmed();
    // A lone quote, or a value whose first and last characters differ, is handed back with its
    // quotes.
    if (value.size() < 2 || !(value.startsWith('"') || value.startsWith('\'')) ||
        value.back() != value.front())
        return value;
    const QString inner = value.mid(1, value.size() - 2);
    if (value.front() == '\'')
        return inner;
    QString plain;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        // The backslash is stepped over and the next character taken as it stands, so a\"b gives
        // a"b; one at the very end is kept.
        if (inner.at(i) == '\\' && i + 1 < inner.size())
            ++i;
        plain.append(inner.at(i));
    }
    return plain;
}

QHash<QString, QString> osReleaseFields(const QByteArray& osRelease)
{
    QHash<QString, QString> fields;
    for (const QByteArray& line : osRelease.split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        const qsizetype equals = text.indexOf('=');
        // Drops comments, lines without "=" and lines with nothing before it.
        if (text.startsWith('#') || equals <= 0)
            continue;
        fields.insert(text.left(equals).trimmed(), unquoteValue(text.mid(equals + 1)));
    }
    return fields;
}

QByteArray readOsRelease()
{
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return {};
}

} // namespace

QString OsReleaseName(const QByteArray& osRelease)
{
    const QHash<QString, QString> fields = osReleaseFields(osRelease);
    if (!fields.value("PRETTY_NAME").isEmpty())
        return fields.value("PRETTY_NAME");
    // Trimming removes the joining space when NAME or VERSION is absent.
    const QString name = (fields.value("NAME") + ' ' + fields.value("VERSION")).trimmed();
    return name.isEmpty() ? QStringLiteral("Linux") : name;
}

QString WindowsVersion()
{
    const QByteArray osRelease = readOsRelease();
    if (osRelease.isEmpty())
        return QSysInfo::prettyProductName();
    return OsReleaseName(osRelease);
}

bool IsMachine64bit(const QString& machine)
{
    return machine.contains(QLatin1String("64")) || machine == QLatin1String("s390x") ||
           machine == QLatin1String("alpha");
}

bool Is64bit()
{
    return IsMachine64bit(QSysInfo::currentCpuArchitecture());
}

int UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The call fails where the kernel's mask is larger than cpu_set_t; the count below may then be
    // 0 for "unknown", hence the floor of 1.
    if (::sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1, int(std::thread::hardware_concurrency()));
}

int BusyProcessors(const QByteArray& loadAverage)
{
    bool number = false;
    const double load = loadAverage.trimmed().split(' ').value(0).toDouble(&number);
    // "3.62 2.10 1.95" gives 4. The upper bound keeps the conversion to int in range, and a NaN
    // fails the comparisons and gives 0.
    return number && load > 0 && load < 1e6 ? int(std::lround(load)) : 0;
}

int SpareWorkerThreads(int setting, int processors, int busy)
{
    if (setting > 0)
        return setting;
    // The load average counts every runnable thread of the machine, this program's too and
    // threads that wait mostly on the disk: it may take a quarter at most.
    const int usable = std::max(1, processors);
    // With 16 processors and 6 busy, 4 are given up and 12 remain; with 3 processors the quarter
    // rounds down to 0 and all 3 are used.
    return std::max(1, usable - std::clamp(busy, 0, usable / 4));
}

int SpareWorkerThreads(int setting)
{
    if (setting > 0)
        return setting;
    QFile file(QStringLiteral("/proc/loadavg"));
    const QByteArray load = file.open(QIODevice::ReadOnly) ? file.read(128) : QByteArray();
    return SpareWorkerThreads(0, UsableProcessors(), BusyProcessors(load));
}

} // namespace rw
