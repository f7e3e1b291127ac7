// ReplacementFile: the new version of a file, written beside it and moved over it only when
// complete. The new file gets a name of its own in the target's folder
// ("<name>.<process>-<random>.tmp"), is created exclusively and never through a link, so a name
// planted beforehand (a link to another file, say) is never written through. Files of that form
// left by a process that no longer runs (a save that was killed) are removed when the next one
// is created, and so is the fixed "<name>.tmp" that earlier versions wrote, when it is a plain
// file of ours.
#pragma once

#include <QString>

namespace rw {

class ReplacementFile {
public:
    explicit ReplacementFile(QString target);
    // A new file that was neither moved nor kept is removed.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file, with the permissions of the target when it exists. False, with
    // error() set, when it cannot be made, and EISDIR without making anything when the target
    // is a folder.
    bool create();
    // The open file; -1 before create() and after commit() or discard().
    int handle() const { return fd_; }
    // The new file's name (empty before create()).
    const QString& path() const { return path_; }
    const QString& target() const { return target_; }
    // The system error of the step that failed, 0 when none did.
    int error() const { return error_; }

    // Syncs and closes the new file, moves it over the target and syncs the folder. False, with
    // error() set, when a step failed: the target is then as it was; the new file stays until
    // discard() or the destructor, unless keep() is called.
    bool commit();
    // Closes and removes the new file.
    void discard();
    // Leaves the new file where it is, whatever comes (a complete file that could not be moved).
    void keep() { kept_ = true; }

    // Removes the stale new files of target (see above); the ones of running processes stay.
    static void removeStale(const QString& target);

private:
    void closeHandle();

    QString target_;
    QString path_;
    int fd_ = -1;
    int error_ = 0;
    bool moved_ = false;
    bool kept_ = false;
};

// ReplacementFolder: the new version of a folder, made beside it ("<name>.<process>-<random>.tmp")
// and exchanged with it in one step only when complete, so that the folder's name always holds
// either the earlier version or the new one, whole. The target folder is made when missing and
// locked while the new version is made: a second replacement of the same folder is told so
// (busy()) instead of writing beside the first. What a folder held is the caller's to clear:
// after commit() the new folder's name holds the earlier version, and the folders that killed
// replacements left are found by staleFolders().
class ReplacementFolder {
public:
    explicit ReplacementFolder(QString target);
    // Unlocks the target; the new folder, when still there, is removed if it is empty.
    ~ReplacementFolder();
    ReplacementFolder(const ReplacementFolder&) = delete;
    ReplacementFolder& operator=(const ReplacementFolder&) = delete;

    // Makes the target when missing and locks it. False, with error() set, when it cannot be
    // made or locked; busy() when another replacement holds the lock.
    bool lock();
    bool busy() const { return busy_; }
    // Makes the new folder, with the permissions of the target. False, with error() set.
    bool create();
    const QString& target() const { return target_; }
    // The new folder (empty before create()); after commit() the earlier version, to clear.
    const QString& path() const { return path_; }
    int error() const { return error_; }

    // Puts the new folder in the target's place, the earlier version at path(). False, with
    // error() set, when that failed: the target is then as it was. Nothing is synced: the
    // exchange guards against runs that fail or are killed, not against a power cut (a site of
    // many thousand pages is not synced page by page).
    bool commit();
    bool committed() const { return committed_; }
    // Removes path() when it is empty (the caller has cleared it).
    void removeEmpty();

    // The new folders of target that replacements of processes no longer running left.
    static QStringList staleFolders(const QString& target);

private:
    QString target_;
    QString path_;
    int lockFd_ = -1;
    int error_ = 0;
    bool busy_ = false;
    bool committed_ = false;
};

// True when a and b name one file (through links or other paths): the same device and inode.
// False when either does not exist.
bool SameFile(const QString& a, const QString& b);

} // namespace rw
