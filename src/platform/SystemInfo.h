// SystemInfo: what the rest of the suite asks about the machine it runs on: the system's name
// and word size for the error report, and the processors free for long work. The printers are
// asked on the windows side (ui/SystemWidgets.h), as Qt's printing module brings its widgets
// with it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace rw {

// --- The system ---

// The name of the running system for the error report's "Windows: " line (the name is kept for
// the callers): the distribution's PRETTY_NAME from os-release, e.g. "Debian GNU/Linux 12
// (bookworm)". Every Linux system counts as "XP or later".
QString WindowsVersion();
// True on a 64-bit machine. Windows64bit, which the error report reads, is this value.
bool Is64bit();

// The system name that an os-release text gives: PRETTY_NAME, else NAME and VERSION, else
// "Linux". Quotes and backslash escapes of the values are undone.
QString OsReleaseName(const QByteArray& osRelease);
// True when a machine name such as uname reports it ("x86_64", "aarch64", "s390x") is 64-bit.
bool IsMachine64bit(const QString& machine);

// The processors this process may run on (its affinity), at least 1.
int UsableProcessors();
// The machine's other work as a count of busy processors: the load average of the last
// minute that a /proc/loadavg text gives, rounded; 0 when the text holds none.
int BusyProcessors(const QByteArray& loadAverage);
// Worker threads for a long computation: the setting when it is above 0, else the processors
// this process may run on, less the machine's other work (the load average read now) up to a
// quarter of them; at least one.
int SpareWorkerThreads(int setting);
// The same with the processors and the busy ones given.
int SpareWorkerThreads(int setting, int processors, int busy);

} // namespace rw
