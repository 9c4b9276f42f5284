#include "base/WholeFile.h"

#include "base/ShownText.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crosmel {

namespace {

using Contents = std::function<bool(QIODevice&)>;

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Contents allOf(const QByteArray& bytes) {
    return [&bytes](QIODevice& file) { return file.write(bytes) == bytes.size(); };
}

// What stands at a name that no file is saved over.
QString kindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a named pipe");
    if (S_ISCHR(mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(mode))
        return QStringLiteral("a block device");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    return QStringLiteral("no regular file");
}

// The file that a symbolic link at name leads to, through any further links; name itself when
// it is no link. The file need not exist.
QByteArray linkTarget(QByteArray name) {
    for (int hop = 0; hop < 40; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        if (length < 0 || length == sizeof target)
            return name;
        QByteArray next(target, length);
        const qsizetype slash = name.lastIndexOf('/');
        if (!next.startsWith('/') && slash >= 0)
            next.prepend(name.left(slash + 1));
        name = next;
    }
    return name;
}

QByteArray folderOf(const QByteArray& name) {
    const qsizetype slash = name.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
}

// Writes the contents into the open descriptor; the reason of a failure, or an empty text.
QString writeInto(int descriptor, const Contents& writeContents) {
    QFile file;
    if (!file.open(descriptor, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
        return file.errorString();
    errno = 0;
    if (!writeContents(file) || !file.flush())
        return errno != 0 ? systemReason(errno) : file.errorString();
    return QString();
}

// True while the open file still stands at name.
bool standsAt(int descriptor, const QByteArray& name) {
    struct stat open {};
    struct stat named {};
    return ::fstat(descriptor, &open) == 0 && ::lstat(name.constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Takes an exclusive lock without waiting; a file system that keeps no locks gives it at once.
bool lockFile(int descriptor) {
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

const QString SaveUnderWay = QStringLiteral("another save of it is under way");

// What a file's new contents are named beside it while they are written.
constexpr char PendingSuffix[] = ".crosmel-saving";

// The new contents of a file, written beside it under a name of their own until they take the
// file's place. That name is always the same, so that what a stopped save left there is taken
// over by the next one; a save holds a lock on it while it writes, so that no other save of the
// same file takes over what it is still writing.
class PendingFile {
public:
    // Opens the pending file beside target (a name that is no link); path is the name the user
    // knows the file by.
    static Result<PendingFile> open(const QString& path, const QByteArray& target) {
        const QByteArray name = target + PendingSuffix;
        struct stat existing {};
        const bool replacing = ::stat(target.constData(), &existing) == 0;
        // A file its owner made read-only is not replaced behind its back.
        if (replacing && ::access(target.constData(), W_OK) != 0)
            return saveFault(path, systemReason(errno));
        for (int attempt = 0; attempt < 2; ++attempt) {
            const int descriptor =
                ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       replacing ? existing.st_mode & 07777 : 0666);
            if (descriptor >= 0) {
                PendingFile file(path, target, name, descriptor);
                if (!lockFile(descriptor) || !standsAt(descriptor, name)) {
                    file.name_.clear(); // another save's file now
                    return saveFault(path, SaveUnderWay);
                }
                // The mode of the file it replaces, whatever the user's mask.
                if (replacing)
                    ::fchmod(descriptor, existing.st_mode & 07777);
                return file;
            }
            if (errno != EEXIST)
                return saveFault(path, systemReason(errno));
            if (const Outcome cleared = removeLeftover(path, name);
                std::holds_alternative<Fault>(cleared))
                return std::get<Fault>(cleared);
        }
        return saveFault(path, SaveUnderWay);
    }

    PendingFile(PendingFile&& other) noexcept
        : path_(other.path_), target_(other.target_), name_(std::exchange(other.name_, {})),
          lock_(std::exchange(other.lock_, -1)) {}
    PendingFile& operator=(PendingFile&&) = delete;

    // Removes the file unless it has taken its target's place; ends the lock.
    ~PendingFile() {
        if (!name_.isEmpty())
            ::unlink(name_.constData());
        if (lock_ >= 0)
            ::close(lock_);
    }

    Outcome write(const Contents& writeContents, Durability durability) {
        // The lock stays with its own descriptor while this one is closed, which is where some
        // file systems report what they could not write.
        const int descriptor = ::dup(lock_);
        if (descriptor < 0)
            return saveFault(path_, systemReason(errno));
        QString reason = writeInto(descriptor, writeContents);
        if (reason.isEmpty() && durability == Durability::Synced && ::fsync(descriptor) != 0)
            reason = systemReason(errno);
        if (::close(descriptor) != 0 && reason.isEmpty())
            reason = systemReason(errno);
        if (!reason.isEmpty())
            return saveFault(path_, reason);
        return std::monostate{};
    }

    // Moves the file into its target's place in one step.
    Outcome replaceTarget(Durability durability) {
        if (::rename(name_.constData(), target_.constData()) != 0)
            return saveFault(path_, systemReason(errno));
        name_.clear();
        if (durability == Durability::Synced) {
            const int folder =
                ::open(folderOf(target_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const bool synced = folder >= 0 && (::fsync(folder) == 0 || errno == EINVAL);
            const int error = errno;
            if (folder >= 0)
                ::close(folder);
            if (!synced)
                return saveFault(path_,
                                 QStringLiteral("its folder cannot be written to the disk: %1")
                                     .arg(systemReason(error)));
        }
        return std::monostate{};
    }

private:
    PendingFile(const QString& path, const QByteArray& target, const QByteArray& name, int lock)
        : path_(path), target_(target), name_(name), lock_(lock) {}

    // Removes what a stopped save left at name, unless a save that still runs holds it.
    static Outcome removeLeftover(const QString& path, const QByteArray& name) {
        const int descriptor =
            ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0 && errno == ENOENT)
            return std::monostate{};
        // What cannot be opened there (a link, say) is no save's file.
        const bool free = descriptor < 0 || lockFile(descriptor);
        if (free && (descriptor < 0 || standsAt(descriptor, name)) &&
            ::unlink(name.constData()) != 0 && errno != ENOENT) {
            const int error = errno;
            if (descriptor >= 0)
                ::close(descriptor);
            return saveFault(path,
                             QStringLiteral("what an earlier save left in %1 cannot be removed: %2")
                                 .arg(shownPath(QFile::decodeName(name)), systemReason(error)));
        }
        if (descriptor >= 0)
            ::close(descriptor);
        if (!free)
            return saveFault(path, SaveUnderWay);
        return std::monostate{};
    }

    QString path_;
    QByteArray target_;
    QByteArray name_; // empty once it is no longer this save's to remove
    int lock_;
};

// Writes the contents beside target and moves them into its place; beforeReplace runs once they
// are whole, and its fault stops the save.
Outcome replaceFile(const QString& path, const QByteArray& target, const Contents& writeContents,
                    Durability durability, const std::function<Outcome()>& beforeReplace = {}) {
    Result<PendingFile> opened = PendingFile::open(path, target);
    if (const Fault* fault = std::get_if<Fault>(&opened))
        return *fault;
    PendingFile& file = std::get<PendingFile>(opened);
    if (const Outcome written = file.write(writeContents, durability);
        std::holds_alternative<Fault>(written))
        return written;
    if (beforeReplace) {
        if (const Outcome done = beforeReplace(); std::holds_alternative<Fault>(done))
            return done;
    }
    return file.replaceTarget(durability);
}

// Writes into a named pipe or a device as it is, the way a shell's redirection does.
Outcome writeStraight(const QString& path, const QByteArray& name, const Contents& writeContents) {
    const int descriptor = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return saveFault(path, systemReason(errno));
    QString reason = writeInto(descriptor, writeContents);
    if (::close(descriptor) != 0 && reason.isEmpty())
        reason = systemReason(errno);
    if (!reason.isEmpty())
        return saveFault(path, reason);
    return std::monostate{};
}

// Makes the backup hold the file as it is now by copying it, for folders that take no second
// link to a file.
Outcome copyToBackup(const QString& path, const QString& backupPath) {
    QFile old(path);
    if (!old.open(QIODevice::ReadOnly))
        return saveFault(path, old.errorString());
    const QByteArray bytes = old.readAll();
    if (old.error() != QFileDevice::NoError)
        return saveFault(path, old.errorString());
    return replaceFile(backupPath, QFile::encodeName(backupPath), allOf(bytes), Durability::Synced);
}

// Makes the backup a second link to the file as it is now, replacing the old backup in one
// step; the file itself is not touched.
Outcome linkAsBackup(const QString& path, const QByteArray& file, const QString& backupPath) {
    const QByteArray backup = QFile::encodeName(backupPath);
    const QByteArray link = backup + ".link";
    // What a save stopped before its rename left.
    ::unlink(link.constData());
    struct stat existing {};
    if (::lstat(file.constData(), &existing) != 0)
        return std::monostate{}; // a new document has no previous version
    if (::link(file.constData(), link.constData()) != 0) {
        const int error = errno;
        if (error == EPERM || error == EMLINK || error == EXDEV || error == ENOTSUP ||
            error == ENOSYS)
            return copyToBackup(QFile::decodeName(file), backupPath);
        return saveFault(path, QStringLiteral("its backup %1 cannot be made: %2")
                                   .arg(shownPath(backupPath), systemReason(error)));
    }
    const bool renamed = ::rename(link.constData(), backup.constData()) == 0;
    const int error = errno;
    // A backup that already was a link to the file (a save stopped after its backup was made)
    // takes no rename and leaves the new link.
    ::unlink(link.constData());
    if (!renamed)
        return saveFault(path, QStringLiteral("its backup %1 cannot be replaced: %2")
                                   .arg(shownPath(backupPath), systemReason(error)));
    return std::monostate{};
}

} // namespace

Fault saveFault(const QString& path, const QString& reason) {
    return {QStringLiteral("%1 cannot be saved: %2.").arg(shownPath(path), reason)};
}

Outcome writeWholeFile(const QString& path, const QByteArray& bytes, Durability durability) {
    return writeWholeFile(path, allOf(bytes), durability);
}

Outcome writeWholeFile(const QString& path, const Contents& writeContents, Durability durability) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0) {
        if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))
            return writeStraight(path, name, writeContents);
        if (!S_ISREG(status.st_mode))
            return saveFault(path, QStringLiteral("it is ") + kindOf(status.st_mode));
    } else if (errno != ENOENT) {
        return saveFault(path, systemReason(errno));
    }
    return replaceFile(path, linkTarget(name), writeContents, durability);
}

bool waitForSaveUnderWay(const QString& path, int timeoutMs) {
    const QByteArray pending = linkTarget(QFile::encodeName(path)) + PendingSuffix;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const int descriptor =
            ::open(pending.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        // No pending file, or one that cannot be opened: no save's file (see removeLeftover).
        if (descriptor < 0)
            return true;
        const bool free = lockFile(descriptor);
        ::close(descriptor);
        if (free)
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(5);
    }
}

Outcome saveWithBackup(const QString& path, const BackupName& backupOf, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0) {
        if (!S_ISREG(status.st_mode))
            return saveFault(path, QStringLiteral("it is ") + kindOf(status.st_mode));
    } else if (errno != ENOENT) {
        return saveFault(path, systemReason(errno));
    }
    const QByteArray file = linkTarget(name);
    const QString backupPath = backupOf(QFile::decodeName(file));
    if (::lstat(QFile::encodeName(backupPath).constData(), &status) == 0 &&
        !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return saveFault(path, QStringLiteral("its backup %1 is %2")
                                   .arg(shownPath(backupPath), kindOf(status.st_mode)));
    return replaceFile(path, file, allOf(bytes), Durability::Synced,
                       [&] { return linkAsBackup(path, file, backupPath); });
}

} // namespace crosmel
