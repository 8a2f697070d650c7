#pragma once

// A per-user lock that marks the one process doing something: running the
// show on a display, playing the tune. The kernel drops it when the process ends in any
// way, so a crashed holder never blocks the next one.

#include <QString>

namespace platform {

class UserLock final {
public:
    explicit UserLock(QString path);
    ~UserLock();
    UserLock(const UserLock&) = delete;
    UserLock& operator=(const UserLock&) = delete;

    // ${XDG_RUNTIME_DIR}/korimbo-<what>.lock, or a per-user name in /tmp.
    static QString PathFor(const QString& what);

    // True when this process holds the lock (now or from an earlier call);
    // false when another process holds it. A lock file that cannot be opened
    // at all counts as free, so a broken runtime directory never stops a show
    // (two tunes at once are the lesser harm).
    bool acquire();

private:
    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};

}
