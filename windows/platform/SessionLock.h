#pragma once

// A lock of the user's session that marks the one process doing something:
// running the show, playing the tune. It is a named mutex in the session's
// namespace, held while this object lives; the system drops it when the
// process ends in any way, so a crashed holder never blocks the next one.

#include <string>

namespace korimbo::win32 {

class SessionLock final {
public:
    // `name`: the mutex's name within the session.
    explicit SessionLock(const std::string& name);
    ~SessionLock();
    SessionLock(const SessionLock&) = delete;
    SessionLock& operator=(const SessionLock&) = delete;

    // True when this object holds the lock (now or from an earlier call);
    // false when another holds it. A lock that cannot be made at all counts
    // as free, so a fault never stops a show (two tunes at once are the
    // lesser harm).
    bool acquire();

private:
    std::wstring m_name;
    // The mutex's handle, null until it is held.
    void* m_handle = nullptr;
};

}
