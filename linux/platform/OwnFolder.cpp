#include "linux/platform/OwnFolder.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korimbo::qt {

namespace {

constexpr mode_t OwnFolderMode = 0700;
constexpr mode_t PermissionBits = 0777;
constexpr int OctalBase = 8;
// A mode as chmod takes it: 0700.
constexpr int ModeDigits = 4;

// Why the folder open at `fd` is not the user's own; empty when it is.
QString refusalOf(int fd, const QString& name, uid_t uid)
{
    struct stat found {};
    if (::fstat(fd, &found) != 0) {
        const int error = errno;
        return name + QStringLiteral(": ") + qt_error_string(error);
    }
    if (found.st_uid != uid)
        return name + QStringLiteral(" belongs to user %1, not to user %2").arg(found.st_uid).arg(uid);
    const mode_t mode = found.st_mode & PermissionBits;
    if (mode != OwnFolderMode)
        return name
            + QStringLiteral(" has mode %1, not %2")
                  .arg(mode, ModeDigits, OctalBase, QLatin1Char('0'))
                  .arg(OwnFolderMode, ModeDigits, OctalBase, QLatin1Char('0'));
    return {};
}

}

OwnFolder OpenOwnFolder(const QByteArray& path, uid_t uid)
{
    const QString name = QFile::decodeName(path);
    if (::mkdir(path.constData(), OwnFolderMode) != 0 && errno != EEXIST) {
        const int error = errno;
        return { -1, name + QStringLiteral(": ") + qt_error_string(error) };
    }
    // Opened without following a link, and checked through the descriptor
    // that the caller goes on with: nothing can be swapped in between.
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat seen {};
        if (::lstat(path.constData(), &seen) == 0 && S_ISLNK(seen.st_mode))
            return { -1, name + QStringLiteral(" is a symbolic link") };
        if (error == ENOTDIR)
            return { -1, name + QStringLiteral(" is no folder") };
        return { -1, name + QStringLiteral(": ") + qt_error_string(error) };
    }
    QString refusal = refusalOf(fd, name, uid);
    if (refusal.isEmpty())
        return { fd, {} };
    ::close(fd);
    return { -1, std::move(refusal) };
}

}
