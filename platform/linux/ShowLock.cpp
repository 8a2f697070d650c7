/*
 * Marks the running show with an exclusive, non-blocking flock on a per-user file; the descriptor
 * stays open until destruction, so the lock lasts as long as the object.
 */
#include "platform/linux/ShowLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr mode_t LockFileMode = 0600;

}

ShowLock::ShowLock(QString path)
    : m_path(std::move(path))
{
}

ShowLock::~ShowLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString ShowLock::DefaultPath()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // When the runtime folder is unset or missing, the lock goes in /tmp, with the user id in its
    // name.
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QStringLiteral("/korimbo-show.lock");
    return QStringLiteral("/tmp/korimbo-show-%1.lock").arg(::getuid());
}

bool ShowLock::acquire()
{
    if (m_held)
        return true;
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, LockFileMode);
    if (m_fd < 0)
        return true;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_held = true;
        return true;
    }
    // Only EWOULDBLOCK means another process holds the lock; any other flock error counts as free.
    return errno != EWOULDBLOCK;
}

}
