#include "core/RuntimeError.h"
#include "windows/platform/Win32SystemCalls.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace korimbo {

using win32::Win32SystemCalls;

namespace {

// The folder beside the test program that holds one of the stand-ins for
// password.cpl, as the build puts it there.
std::wstring standInFolder(const wchar_t* variant)
{
    wchar_t program[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring folder(program, length);
    folder.resize(folder.find_last_of(L'\\') + 1);
    return folder + L"password-cpl\\" + variant;
}

// Lets the system find libraries in `folder` while the object lives.
class LibraryFolder final {
public:
    explicit LibraryFolder(const std::wstring& folder) { ::SetDllDirectoryW(folder.c_str()); }
    ~LibraryFolder() { ::SetDllDirectoryW(nullptr); }
    LibraryFolder(const LibraryFolder&) = delete;
    LibraryFolder& operator=(const LibraryFolder&) = delete;
};

bool passwordCplLoaded() { return ::GetModuleHandleW(L"password.cpl") != nullptr; }

TEST(VerifyScreenSavePwd, CallsTheCheckOfPasswordCplWithTheWindow)
{
    const LibraryFolder folder(standInFolder(L"with-entry"));
    for (const core::WindowId window : { core::WindowId { 0x1234 }, core::WindowId { 0 } })
        EXPECT_EQ(static_cast<std::int32_t>(window), Win32SystemCalls().VerifyScreenSavePwd(window));
    EXPECT_FALSE(passwordCplLoaded()) << "the library stays loaded";
}

TEST(VerifyScreenSavePwd, WithoutTheLibraryOrItsEntryTheCheckFails)
{
    struct Row {
        const wchar_t* folder;
        int number;
        const char* description;
    };
    const Row rows[] = {
        { nullptr, 53, "File not found: password.cpl" },
        { L"without-entry", 453, "Can't find DLL entry point VerifyScreenSavePwd in password.cpl" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        const LibraryFolder folder(row.folder ? standInFolder(row.folder) : std::wstring());
        try {
            Win32SystemCalls().VerifyScreenSavePwd(0);
            ADD_FAILURE() << "the check ran";
        } catch (const core::RuntimeError& error) {
            EXPECT_EQ(row.number, error.number());
            EXPECT_EQ(row.description, error.description());
        }
        EXPECT_FALSE(passwordCplLoaded()) << "the library stays loaded";
    }
}

}

}
