// Tests and changes of files and folders that both programs make everywhere, and the two
// image-store commands "Size" and "Clear" with their progress and closing message. The small
// routines answer a neutral value (false, -1, an empty text) instead of throwing, so callers need
// no guard.
#pragma once

#include "platform/CodePage.h"
#include "platform/FileEncoding.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace rw {

class ReportProgramError;
class RunContext;

// The general progress window, as the folder commands drive it. An empty caption moves only the
// bar; a non-empty one also replaces the text line.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    virtual void show(const QString& caption, qint64 done, qint64 total) = 0;
    virtual void unload() = 0;
};

// How long KillFile waits for a deleted file to disappear from its folder.
inline constexpr std::chrono::milliseconds KillFileWaitLimit{3000};

bool FileExists(const QString& path);   // an existing file (not a folder); false for ""
bool FolderExists(const QString& path); // an existing folder; false for ""

// Whether a report may go to path: 0 when there is no file to overwrite, 1 when it (or, for a
// report of volumeCount > 0 volumes named "<stem>_v<i>.<ext>", at least one volume) exists and
// can be opened for writing, -1 when one of them cannot, or is open in an office program.
int FileWriteable(const QString& path, int volumeCount = 0);

// Deletes the file and waits, running the window events, until it has gone; gives up after
// wait. True when the file existed and is gone; false at once for a missing file.
bool KillFile(RunContext& context, const QString& path,
              std::chrono::milliseconds wait = KillFileWaitLimit);

// The folder part of path, up to its last "\" or "/", with that separator when keepSeparator
// is true; empty when there is no separator.
QString FilePath(const QString& path, bool keepSeparator);
// The part after the last "\" or "/" (the whole text when there is none).
QString FileFromPath(const QString& path);
// The text after the last "." of path, without the dot; empty when there is no ".".
QString FileExt(const QString& path);
// The text before the last "." of path (a dot in a folder name counts when the file name has
// none); the whole text when there is no ".".
QString StripExt(const QString& path);

// The image store's "Size" command: counts the folder's entries, sums the sizes of its files
// (sub-folders are neither entered nor sized) and shows "<n> files, <m>MB.". Stops without a
// message when flags().processActive is cleared meanwhile.
void SizeFolderContents(RunContext& context, ProgressDisplay& progress, const QString& folder);

// Deletes the files of folder (never its sub-folders). For a web output folder (imageStore false)
// that holds entries but no "contentsbut.gif" the user must confirm first. The image store's
// "Clear" command (imageStore true) ends with "Deleted <n> files, <m>MB.".
void ClearFolderContents(RunContext& context, ProgressDisplay& progress, const QString& folder,
                         bool imageStore);

// True for a media reference that names a web page or an e-mail address rather than a file
// ("2 FORM URL", as Gramps writes links): one beginning "http://", "https://", "ftp://",
// "mailto:" or "www.", in any letter case, or one that reads as an e-mail address, or one whose
// format is "URL". Such a reference is never missing from the disk.
bool IsWebAddressMedia(QStringView reference, QStringView format = {});

// Removes an empty folder; nothing happens to one that is not empty.
void KillFolder(const QString& folder);

// Creates the last level of path when it does not exist; a missing parent makes it fail,
// silently.
void CreatePath(const QString& path);

// The report engine's reading of a whole text file in ANSI, UTF-8 or UTF-16 (language files,
// settings, descriptor files, templates): its lines in order without their line ends, empty
// lines left out when asked. A file that cannot be read is reported under
// "Rtpsinternat:ReadFromFile (path, flag)" and gives no lines. encoding, when given, receives
// the file's encoding code; ansi is the code page of a file without a byte-order mark.
QStringList ReadFromFile(ReportProgramError& reporter, const QString& path, bool dropEmptyLines,
                         FileEncodingCode* encoding = nullptr, const CodePage& ansi = CodePage());

} // namespace rw
