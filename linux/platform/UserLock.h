#pragma once

// A per-user lock that marks the one process doing something: running the
// show on a display, playing the tune. The kernel drops it when the process
// ends in any way, so a crashed holder never blocks the next one.

#include <QString>

namespace korimbo::qt {

// Where the user's locks live.
struct LockFolder {
    QString path;
    // Whether the lock makes the folder and proves it the user's alone
    // before it puts a file there, as a folder in /tmp must be. The
    // session's runtime folder is the user's alone by its making.
    bool proveOwn = false;
};

// ${XDG_RUNTIME_DIR} when it names a folder; otherwise /tmp/korimbo-<uid>,
// proved the user's own. Never a bare name in /tmp, which another user
// could make and hold first.
LockFolder UserLockFolder();

class UserLock final {
public:
    enum class State {
        // This process holds the lock, now or from an earlier call.
        Held,
        // Another process holds it.
        Busy,
        // It cannot be taken, as failure() says: no folder of the user's
        // own, a file that cannot be opened or locked. That tells nothing
        // of the user's other processes, and stays so for this process.
        Failed,
    };

    // The lock korimbo-<name>.lock in `folder`.
    UserLock(LockFolder folder, const QString& name);
    ~UserLock();
    UserLock(const UserLock&) = delete;
    UserLock& operator=(const UserLock&) = delete;

    State acquire();
    // Why acquire() failed: the file or folder, and what is wrong with it.
    const QString& failure() const { return m_failure; }

private:
    QString path() const;
    // The lock file opened, or -1 after setting the failure.
    int open();
    // `fd`, just returned by an open, after setting the failure when it is -1.
    int opened(int fd);

    LockFolder m_folder;
    QString m_fileName;
    int m_fd = -1;
    // Busy until this process holds the lock or fails to.
    State m_state = State::Busy;
    QString m_failure;
};

}
