#pragma once

// The per-user lock that marks the one running show. The kernel drops it when
// the process ends in any way, so a crashed show never blocks the next one.

#include <QString>

namespace platform {

class ShowLock final {
public:
    explicit ShowLock(QString path = DefaultPath());
    ~ShowLock();
    ShowLock(const ShowLock&) = delete;
    ShowLock& operator=(const ShowLock&) = delete;

    // ${XDG_RUNTIME_DIR}/korimbo-show.lock, or a per-user name in /tmp.
    static QString DefaultPath();

    // True when this process holds the lock (now or from an earlier call);
    // false when another process holds it. A lock file that cannot be opened
    // at all counts as free, so a broken runtime directory never stops a show.
    bool acquire();

private:
    QString m_path;
    int m_fd = -1;
    bool m_held = false;
};

}
