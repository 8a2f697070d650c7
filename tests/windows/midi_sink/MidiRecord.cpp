#include "MidiRecord.h"

#include "MidiSink.h"

#include <cstdio>
#include <string>

namespace {

// The record's path, read anew for each message so that a test may point it
// elsewhere between plays; empty without the variable.
std::wstring recordPath()
{
    const DWORD size = ::GetEnvironmentVariableW(SinkRecordVariable, nullptr, 0);
    if (size == 0)
        return {};
    std::wstring path(size, L'\0');
    path.resize(::GetEnvironmentVariableW(SinkRecordVariable, path.data(), size));
    return path;
}

// A line that cannot be written is lost: the player goes on as it would
// with a real port.
void appendLine(const char* text, int length)
{
    const std::wstring path = recordPath();
    if (path.empty())
        return;
    const HANDLE file = ::CreateFileW(path.c_str(), FILE_APPEND_DATA,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    ::WriteFile(file, text, static_cast<DWORD>(length), &written, nullptr);
    ::CloseHandle(file);
}

unsigned long long now() { return ::GetTickCount64(); }

}

void RecordShortMessage(DWORD message)
{
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%llu %02lx %02lx %02lx\n", now(), message & 0xff,
        (message >> 8) & 0xff, (message >> 16) & 0xff);
    appendLine(line, length);
}

void RecordOpen()
{
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%llu %s\n", now(), SinkOpenWord);
    appendLine(line, length);
}
