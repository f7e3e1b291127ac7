// SystemInfo: what the rest of the suite asks about the machine it runs on: the system's name
// and word size for the error report, the screen fonts, the desktop's default font, the wheel
// and pointer settings, and starting a program and waiting for it. The printers are asked on
// the windows side (ui/SystemWidgets.h), as Qt's printing module brings its widgets with it.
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

// --- Fonts and pointer settings ---

// The screen fonts offered by the font selectors, listed once per run in the system's order,
// without the vertical East Asian forms whose names begin with "@". Entries count from 1.
class ScreenFonts {
public:
    // Builds the list from the system's font families, unless it is built already.
    void LoadFontList();
    void LoadFontList(const QStringList& systemFamilies);

    int ScreenFontCount() const { return static_cast<int>(names_.size()); }
    // Entry 1 to ScreenFontCount(); empty outside.
    QString ScreenFontName(int entry) const;
    const QStringList& names() const { return names_; }

private:
    QStringList names_;
};

// No font technology test is made: every screen font is accepted.
inline bool IsFontTrueType(const QString&)
{
    return true;
}

// The family of the desktop's general interface font; empty when the system names none.
QString GetSystemDefaultFontName();

// The font that stands for a Windows font here: its metric-compatible Liberation font
// (Arial, Times New Roman, Courier New, in any letter case); any other name unchanged.
QString LinuxFontFamily(const QString& fontName);

// Lines that one notch of the mouse wheel scrolls, as the desktop sets it (3 by default).
int GetNumScrollLines();

// --- Other programs ---

// Runs the command line (program first, arguments after; quotes group words, no shell) and
// returns when the program has ended, without a time-out and without running window events.
// A program that cannot be started returns at once, silently.
void ShellWait(const QString& commandLine);

} // namespace rw
