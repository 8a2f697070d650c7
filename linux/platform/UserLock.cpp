/*
 * Takes the lock as a non-blocking exclusive flock on a file that acquire() opens once and keeps
 * open, so the lock lasts until destruction or process end; Busy calls reuse that descriptor and
 * only retry the flock. In a folder that must be proved the user's, the file is opened by openat
 * on the descriptor OpenOwnFolder gave, so the name resolves inside that checked folder.
 */
#include "linux/platform/UserLock.h"

#include "linux/platform/OwnFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace korimbo::qt {

namespace {

constexpr mode_t LockFileMode = 0600;
// O_NOFOLLOW refuses a symbolic link at the lock's name; O_CLOEXEC keeps a program this process
// execs from inheriting the descriptor, and with it the lock.
constexpr int LockFileFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW;

}

LockFolder UserLockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return { runtime, false };
    return { QStringLiteral("/tmp/korimbo-%1").arg(::geteuid()), true };
}

UserLock::UserLock(LockFolder folder, const QString& name)
    : m_folder(std::move(folder))
    , m_fileName(QStringLiteral("korimbo-%1.lock").arg(name))
{
}

UserLock::~UserLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

UserLock::State UserLock::acquire()
{
    // Busy until held: the holder may have ended since the last call.
    if (m_state == State::Held || m_state == State::Failed)
        return m_state;
    if (m_fd < 0)
        m_fd = open();
    if (m_fd < 0)
        return m_state = State::Failed;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return m_state = State::Held;
    const int error = errno;
    if (error == EWOULDBLOCK)
        return State::Busy;
    m_failure = path() + QStringLiteral(": ") + qt_error_string(error);
    return m_state = State::Failed;
}

QString UserLock::path() const { return m_folder.path + u'/' + m_fileName; }

int UserLock::open()
{
    if (!m_folder.proveOwn)
        return opened(::open(QFile::encodeName(path()).constData(), LockFileFlags, LockFileMode));
    const OwnFolder folder = OpenOwnFolder(QFile::encodeName(m_folder.path), ::geteuid());
    if (folder.fd < 0) {
        m_failure = folder.refusal;
        return -1;
    }
    const int fd = opened(::openat(folder.fd, QFile::encodeName(m_fileName).constData(), LockFileFlags, LockFileMode));
    ::close(folder.fd);
    return fd;
}

int UserLock::opened(int fd)
{
    if (fd < 0) {
        // errno is saved before the message is built, since the calls that build it may change
        // errno.
        const int error = errno;
        m_failure = path() + QStringLiteral(": ") + qt_error_string(error);
    }
    return fd;
}

}
