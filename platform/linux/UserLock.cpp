/*
 * Takes an exclusive, non-blocking flock on a per-user file. The descriptor stays open for the
 * object's life, so the lock lasts until the object is destroyed or the process ends. A later
 * acquire retries on the same descriptor without reopening it.
 */
#include "platform/linux/UserLock.h"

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

UserLock::UserLock(QString path)
    : m_path(std::move(path))
{
}

UserLock::~UserLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QString UserLock::PathFor(const QString& what)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + QStringLiteral("/korimbo-%1.lock").arg(what);
    return QStringLiteral("/tmp/korimbo-%1-%2.lock").arg(what).arg(::getuid());
}

bool UserLock::acquire()
{
    if (m_held)
        return true;
    // O_NOFOLLOW makes open fail on a symbolic link at the path; acquire then counts the lock as
    // free, like any other file it cannot open.
    if (m_fd < 0)
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, LockFileMode);
    if (m_fd < 0)
        return true;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_held = true;
        return true;
    }
    // Only EWOULDBLOCK means another process holds the lock; any other flock failure counts as
    // free.
    return errno != EWOULDBLOCK;
}

}
