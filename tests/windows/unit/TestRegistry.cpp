/*
 * Implements the tests' registry helpers with the Win32 registry API, converting section and value
 * names from UTF-8 to UTF-16 and turning failed writes into test failures.
 */
#include "TestRegistry.h"

#include "windows/platform/Utf16.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace korimbo {

namespace {

constexpr wchar_t Root[] = L"Software\\Korimbo Windows Tests";

std::wstring wideSubKey(const std::string& section) { return win32::ToUtf16(TestRegistry::SubKey(section)); }

void removeAll() { ::RegDeleteTreeW(HKEY_CURRENT_USER, Root); }

}

// A run that crashed may have left its values behind.
TestRegistry::TestRegistry() { removeAll(); }

TestRegistry::~TestRegistry() { removeAll(); }

std::string TestRegistry::SubKey(const std::string& section)
{
    // Built from Root, so that SubKey and the tree removeAll deletes always agree; the section
    // "Options" gives Software\Korimbo Windows Tests\Options.
    return win32::FromUtf16(Root) + '\\' + section;
}

void TestRegistry::setText(const std::string& section, const std::string& name, const std::wstring& text) const
{
    // The size counts the terminating zero that REG_SZ data carries, so "ab" gives 6 bytes.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    ASSERT_EQ(ERROR_SUCCESS,
        ::RegSetKeyValueW(HKEY_CURRENT_USER, wideSubKey(section).c_str(), win32::ToUtf16(name).c_str(), REG_SZ,
            text.c_str(), bytes));
}

void TestRegistry::setNumber(const std::string& section, const std::string& name, std::uint32_t number) const
{
    const DWORD value = number;
    ASSERT_EQ(ERROR_SUCCESS,
        ::RegSetKeyValueW(HKEY_CURRENT_USER, wideSubKey(section).c_str(), win32::ToUtf16(name).c_str(), REG_DWORD,
            &value, sizeof value));
}

std::optional<std::wstring> TestRegistry::text(const std::string& section, const std::string& name) const
{
    const std::wstring subKey = wideSubKey(section);
    const std::wstring value = win32::ToUtf16(name);
    DWORD bytes = 0;
    // This first call passes no buffer and only learns the size in bytes, zero included; a missing
    // key, a missing value or a value that is not text returns none here.
    if (::RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (::RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), value.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    // Without the terminating zero.
    text.resize(bytes / sizeof(wchar_t) - 1);
    return text;
}

}
