// The line editor's settings file "scrivlet.ini": key=value lines ended by CR LF, read by the
// first five characters of each line ("FILE=", "WINL=", ...). The whole file is written anew
// through a temporary file.
#pragma once

#include "platform/TextFile.h"

#include <QString>

namespace rw::textedit {

inline constexpr char DefaultDisplayFont[] = "DejaVu Sans";

struct WindowPlacement {
    int state = 0; // 0 normal, 1 minimised, 2 maximised
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ScrivletSettings {
    QString fileName;           // FILE: the GEDCOM file open last
    WindowPlacement placement;  // WINL, WINT, WINW, WINH, WINS
    bool placementRead = false; // a WINS line was read: the window takes the placement
    int caseSensitive = 0;      // CASE
    int nameFixMode = 0;        // NFIX
    QString ansiFont = QString::fromLatin1(DefaultDisplayFont);    // ANSF
    QString unicodeFont = QString::fromLatin1(DefaultDisplayFont); // UNIF
};

// "<the user's application data>/Rootpress/scrivlet.ini"; the folder is created when missing.
QString ScrivletSettingsPath();

// What went wrong with the settings file, as the error reporter takes it.
struct SettingsFault {
    int number = 0; // 0: nothing went wrong
    QString description;
    qint64 line = 0; // the line of the file that did not read, from 1
    explicit operator bool() const { return number != 0; }
};

// The settings in path over the defaults. A line whose number does not read ends the reading
// there (what was read before it stays, the placement is not taken): a type mismatch at that
// line. A file that cannot be read is a file access error. A missing file gives the defaults.
ScrivletSettings ReadScrivletSettings(const QString& path, SettingsFault* fault = nullptr);
// The window's current state and, when it is normal, its geometry; placement keeps the last
// normal geometry for a minimised or maximised window.
WriteResult SaveScrivletSettings(const QString& path, const ScrivletSettings& settings);
// A failed write as the error reporter takes it: a full disk, or a file access error.
SettingsFault FaultOfWrite(const WriteResult& result);

} // namespace rw::textedit
