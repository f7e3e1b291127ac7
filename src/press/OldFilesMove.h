// The report files that an old installation kept in the program's own folder (its picture
// store "PDFImages", its web reports, its settings and caches) belong in the user's folders. At
// the start they are moved there once, file by file, each one verified before its old copy goes:
// a file that cannot be moved whole stays where it was.
#pragma once

#include "core/Job.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace rw {

struct DataFolders;

// One folder's files to move and the captions the progress window shows for it.
struct OldFilesMove {
    QString fromCaption, toCaption; // "From: PDFImages", "   To: Image Store"
    QString fromFolder, toFolder;
    QStringList files; // names in fromFolder
};

// What the program folder still holds of an old installation; empty when nothing (always so
// on a Linux installation, whose program folder holds none of these).
std::vector<OldFilesMove> FindOldFiles(const QString& programFolder, const DataFolders& folders);

// Moves the file into the folder (made when missing): a rename, or across file systems a copy
// whose size is checked before the original is deleted. False, with why set and the original
// kept, when the file could not be moved whole; an earlier file of that name in the folder is
// replaced only by a complete copy.
bool MoveFileVerified(const QString& file, const QString& toFolder, QString* why = nullptr);

// Before each file its name and the files done of all; the cancel token, checked before each
// file, stops the moves (the files moved stay moved).
struct OldFilesProgress : JobHooks {
    // Before the first file of each folder: the move's captions.
    std::function<void(const OldFilesMove& move)> folder;
};

struct OldFilesOutcome {
    int moved = 0;
    QStringList failures; // one line for each file that stayed
    bool stopped = false;
};

OldFilesOutcome MoveOldFiles(const std::vector<OldFilesMove>& moves,
                             const OldFilesProgress& progress);

} // namespace rw
