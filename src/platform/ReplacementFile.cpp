/*
 * Replaces files and folders by making the new version beside the target and renaming it into
 * place. The caller runs create(), fills what it made and then runs commit(); for a folder, lock()
 * comes before these. The temporary names carry the process number, which ownerOf() reads back and
 * processGone() tests, so that leftovers of ended processes can be told from work in progress. A
 * step that fails leaves an errno value in error_ and returns false.
 */
#include "platform/ReplacementFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace rw {

namespace {

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// Six letters and digits from the system's random source.
QString randomPart()
{
    static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString part;
    for (int i = 0; i < 6; ++i)
        part += QLatin1Char(Letters[QRandomGenerator::system()->bounded(int(sizeof Letters - 1))]);
    return part;
}

// The process number in a name "<name>.<process>-<random>.tmp", or 0 when name is not one of
// ours for that target name.
pid_t ownerOf(const QString& name, const QString& targetName)
{
    const QString head = targetName + u'.';
    if (!name.startsWith(head) || !name.endsWith(QLatin1StringView(".tmp")))
        return 0;
    // For the target "a.html", the name "a.html.123-abc123.tmp" leaves "123-abc123" here: the dash
    // is at 3, six characters follow it, and the result is 123. The 4 is the length of ".tmp".
    const QStringView middle = QStringView(name).mid(head.size(), name.size() - head.size() - 4);
    const qsizetype dash = middle.indexOf(u'-');
    if (dash <= 0 || middle.size() - dash - 1 != 6)
        return 0;
    bool number = false;
    const qint64 pid = middle.left(dash).toLongLong(&number);
    // Zero and negative numbers are refused because kill() takes them for process groups; the
    // upper limit keeps the cast from turning a long number into another process's.
    return number && pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? pid_t(pid) : 0;
}

bool processGone(pid_t pid)
{
    // Signal 0 delivers nothing and just tests for the process. A failure with EPERM means that it
    // runs under another user, so ESRCH alone counts as gone.
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes path when it is a plain file (not a link) of this user.
void removeOwnPlainFile(const QString& path)
{
    struct stat info {};
    if (::lstat(encoded(path).constData(), &info) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == ::geteuid())
        ::unlink(encoded(path).constData());
}

// Syncs the folder so that a rename in it survives a power cut.
void syncFolder(const QString& folder)
{
    // A failure here is not reported: by now the rename has happened, and commit() still returns
    // true.
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The file a rename puts the new one over is freed when its last name goes, and freeing a large
// one whose pages the system still holds takes a while (half a second for a gigabyte read
// lately). Held open over the rename, it is let go afterwards, a large one on a thread of its
// own, so that the commit never waits for it.
int holdReplaced(const QString& target)
{
    // O_PATH needs no read permission on the file, and with O_NOFOLLOW a link is held itself,
    // which is what the rename replaces. The result is -1 when there is no target yet;
    // releaseReplaced() accepts that.
    return ::open(encoded(target).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

void releaseReplaced(int fd)
{
    if (fd < 0)
        return;
    // 32 << 20 is 33554432 bytes, or 32 MiB; smaller files are closed on the calling thread.
    constexpr off_t Large = off_t(32) << 20;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size >= Large) {
        try {
            // The thread has its own copy of the descriptor number, so it may outlive this call.
            // The return after it keeps the descriptor from being closed twice.
            std::thread([fd] { ::close(fd); }).detach();
            return;
        } catch (const std::system_error&) {
            // no thread: let go of it here
        }
    }
    ::close(fd);
}

} // namespace

ReplacementFile::ReplacementFile(QString target) : target_(std::move(target)) {}

ReplacementFile::~ReplacementFile()
{
    // After a successful commit() discard() removes nothing, because moved_ is set.
    if (!kept_)
        discard();
    else
        closeHandle();
}

void ReplacementFile::removeStale(const QString& target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    const QDir folder = info.absoluteDir();
    removeOwnPlainFile(folder.filePath(name + QStringLiteral(".tmp")));
    const pid_t self = ::getpid();
    const QStringList candidates = folder.entryList({name + QStringLiteral(".*.tmp")},
                                                    QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& candidate : candidates) {
        const pid_t owner = ownerOf(candidate, name);
        // Files of this process are passed over, since another ReplacementFile here may still be
        // writing one.
        if (owner != 0 && owner != self && processGone(owner))
            removeOwnPlainFile(folder.filePath(candidate));
    }
}

bool ReplacementFile::create()
{
    // Must come before the flags are reset: discard() reads moved_ to decide whether path_ is
    // still a file to remove.
    discard();
    error_ = 0;
    moved_ = false;
    kept_ = false;
    const QFileInfo info(target_);
    // A folder is never replaced: nothing is made beside it.
    if (info.isDir()) {
        error_ = EISDIR;
        return false;
    }
    removeStale(target_);
    const QString stem =
        info.absoluteDir().filePath(info.fileName()) + u'.' + QString::number(::getpid()) + u'-';
    // A name already taken (EEXIST) leads to another random part; other errors end the search at
    // once.
    for (int attempt = 0; attempt < 64 && fd_ < 0; ++attempt) {
        const QString candidate = stem + randomPart() + QStringLiteral(".tmp");
        fd_ = ::open(encoded(candidate).constData(),
                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            path_ = candidate;
        } else if (errno != EEXIST) {
            error_ = errno ? errno : EIO;
            return false;
        }
    }
    if (fd_ < 0) {
        error_ = EEXIST;
        return false;
    }
    // Without an earlier file the mode stays 0666 less the umask, 0644 for a umask of 022. With
    // one, fchmod() sets its bits exactly, as the umask does not apply there.
    struct stat old {};
    if (::stat(encoded(target_).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd_, old.st_mode & 07777);
    return true;
}

void ReplacementFile::closeHandle()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool ReplacementFile::commit()
{
    if (fd_ < 0) {
        error_ = EBADF;
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the target's name
    // on an incomplete file. The descriptor is closed even when the sync fails, and the first
    // error is the one kept.
    if (::fsync(fd_) != 0)
        error_ = errno ? errno : EIO;
    if (::close(fd_) != 0 && error_ == 0)
        error_ = errno ? errno : EIO;
    fd_ = -1;
    if (error_ != 0)
        return false;
    const int replaced = holdReplaced(target_);
    if (std::rename(encoded(path_).constData(), encoded(target_).constData()) != 0) {
        error_ = errno ? errno : EIO;
        if (replaced >= 0)
            ::close(replaced);
        return false;
    }
    moved_ = true;
    syncFolder(QFileInfo(target_).absolutePath());
    releaseReplaced(replaced);
    return true;
}

void ReplacementFile::discard()
{
    closeHandle();
    if (!moved_ && !path_.isEmpty())
        ::unlink(encoded(path_).constData());
    path_.clear();
}

ReplacementFolder::ReplacementFolder(QString target) : target_(std::move(target)) {}

ReplacementFolder::~ReplacementFolder()
{
    removeEmpty();
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

bool ReplacementFolder::lock()
{
    error_ = 0;
    busy_ = false;
    // A link is resolved first, so that commit() later exchanges the folder itself and not the
    // link to it.
    if (QFileInfo(target_).isSymLink())
        target_ = QFileInfo(target_).canonicalFilePath();
    // A folder replaced between its opening and its lock is opened again: the lock must hold
    // the folder that the name holds.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (!QFileInfo(target_).isDir() && !QDir().mkpath(target_)) {
            error_ = errno ? errno : EACCES;
            return false;
        }
        const int fd = ::open(encoded(target_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) {
            error_ = errno ? errno : EIO;
            return false;
        }
        // LOCK_NB makes a held lock fail at once instead of waiting; that case alone sets busy_
        // here.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            error_ = errno;
            busy_ = errno == EWOULDBLOCK;
            ::close(fd);
            return false;
        }
        // Device and inode together identify the folder. If they differ, the lock sits on a folder
        // that has since been moved away, and the next round opens the name afresh.
        struct stat held {};
        struct stat named {};
        if (::fstat(fd, &held) == 0 && ::stat(encoded(target_).constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            // Stays open until the destructor, since closing the descriptor gives up the lock.
            lockFd_ = fd;
            return true;
        }
        ::close(fd);
    }
    error_ = EBUSY;
    busy_ = true;
    return false;
}

bool ReplacementFolder::create()
{
    error_ = 0;
    const QString stem = target_ + u'.' + QString::number(::getpid()) + u'-';
    struct stat old {};
    const mode_t mode =
        ::stat(encoded(target_).constData(), &old) == 0 ? (old.st_mode & 07777) : 0777;
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QString candidate = stem + randomPart() + QStringLiteral(".tmp");
        // mkdir() fails on a name that exists, even a link, so the folder is newly made. It starts
        // closed to other users and then gets its final mode.
        if (::mkdir(encoded(candidate).constData(), 0700) == 0) {
            path_ = candidate;
            ::chmod(encoded(path_).constData(), mode);
            return true;
        }
        if (errno != EEXIST) {
            error_ = errno ? errno : EIO;
            return false;
        }
    }
    error_ = EEXIST;
    return false;
}

bool ReplacementFolder::commit()
{
    error_ = 0;
    // A second commit() is refused because another exchange would put the earlier version back.
    if (path_.isEmpty() || committed_) {
        error_ = EINVAL;
        return false;
    }
    // The exchange needs both names to exist, which is why lock() makes a missing target.
    // Afterwards path_ names the earlier version without being changed.
    if (::renameat2(AT_FDCWD, encoded(path_).constData(), AT_FDCWD, encoded(target_).constData(),
                    RENAME_EXCHANGE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) {
            error_ = errno;
            return false;
        }
        // A file system that cannot exchange: the earlier folder is moved aside first, so for
        // a moment the name holds neither.
        const QString aside = target_ + u'.' + QString::number(::getpid()) + u'-' + randomPart() +
                              QStringLiteral(".tmp");
        if (std::rename(encoded(target_).constData(), encoded(aside).constData()) != 0) {
            error_ = errno ? errno : EIO;
            return false;
        }
        if (std::rename(encoded(path_).constData(), encoded(target_).constData()) != 0) {
            error_ = errno ? errno : EIO;
            // Puts the earlier folder back under its name, as the new one could not take it.
            std::rename(encoded(aside).constData(), encoded(target_).constData());
            return false;
        }
        // Gives path_ the same meaning as after an exchange: the earlier version, for the caller
        // to clear.
        path_ = aside;
    }
    committed_ = true;
    return true;
}

void ReplacementFolder::removeEmpty()
{
    // rmdir() refuses a folder with content, so nothing in it is lost; path_ then stays set and
    // the destructor tries again.
    if (!path_.isEmpty() && ::rmdir(encoded(path_).constData()) == 0)
        path_.clear();
}

QStringList ReplacementFolder::staleFolders(const QString& target)
{
    const QFileInfo info(target);
    const QString name = info.fileName();
    const QDir parent = info.absoluteDir();
    const pid_t self = ::getpid();
    QStringList stale;
    const QStringList candidates =
        parent.entryList({name + QStringLiteral(".*.tmp")}, QDir::Dirs | QDir::Hidden);
    for (const QString& candidate : candidates) {
        const pid_t owner = ownerOf(candidate, name);
        // Links are left out because the caller is to clear these folders, and clearing through a
        // link would empty the folder it points to.
        if (owner != 0 && owner != self && processGone(owner) &&
            !QFileInfo(parent.filePath(candidate)).isSymLink())
            stale << parent.filePath(candidate);
    }
    return stale;
}

bool SameFile(const QString& a, const QString& b)
{
    struct stat first {};
    struct stat second {};
    return ::stat(encoded(a).constData(), &first) == 0 &&
           ::stat(encoded(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

} // namespace rw
