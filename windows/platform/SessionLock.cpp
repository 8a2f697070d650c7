#include "windows/platform/SessionLock.h"

#include "windows/platform/Utf16.h"

#include <windows.h>

namespace korimbo::win32 {

namespace {

constexpr wchar_t SessionNamespace[] = L"Local\\";

}

SessionLock::SessionLock(const std::string& name)
    : m_name(SessionNamespace + ToUtf16(name))
{
}

SessionLock::~SessionLock()
{
    if (m_handle)
        ::CloseHandle(m_handle);
}

bool SessionLock::acquire()
{
    if (m_handle)
        return true;
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, m_name.c_str());
    // A mutex made by a process with other rights cannot be opened here, but
    // it exists all the same.
    if (!mutex)
        return ::GetLastError() != ERROR_ACCESS_DENIED;
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return false;
    }
    m_handle = mutex;
    return true;
}

}
