/*
 * Maps each setting onto a REG_SZ value under the current user's key. The application and section
 * make up the subkey path, the key names the value, and text crosses between UTF-8 and UTF-16 on
 * each side. A read asks for the value's size first and then fetches it; a write sets it in one
 * call.
 */
#include "windows/platform/RegistrySettingsStore.h"

#include "core/RuntimeError.h"
#include "windows/platform/Utf16.h"

#include <windows.h>

#include <optional>

namespace korimbo::win32 {

namespace {

std::wstring subKeyOf(const std::string& application, const std::string& section)
{
    // For example, application "Korimbo" and section "Options" give Software\Korimbo\Options.
    return L"Software\\" + ToUtf16(application) + L'\\' + ToUtf16(section);
}

std::optional<std::wstring> storedText(const std::wstring& subKey, const std::wstring& name)
{
    DWORD bytes = 0;
    if (::RegGetValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes)
        != ERROR_SUCCESS)
        return std::nullopt;
    // Another process may lengthen the text between two reads.
    for (;;) {
        // The byte count from the last call, halved, sizes the buffer; a text that has grown makes
        // the next call report ERROR_MORE_DATA with the new count in bytes, and the loop tries
        // again.
        std::wstring text(bytes / sizeof(wchar_t), L'\0');
        const LSTATUS status = ::RegGetValueW(
            HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes);
        if (status == ERROR_SUCCESS) {
            // The count takes in the terminating zero.
            text.resize(bytes / sizeof(wchar_t));
            if (!text.empty() && text.back() == L'\0')
                text.pop_back();
            return text;
        }
        if (status != ERROR_MORE_DATA)
            return std::nullopt;
    }
}

// Creates the key when it is missing.
bool storeText(const std::wstring& subKey, const std::wstring& name, const std::wstring& text)
{
    // The byte count includes the terminating zero, as REG_SZ wants: five characters make 12
    // bytes.
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    return ::RegSetKeyValueW(HKEY_CURRENT_USER, subKey.c_str(), name.c_str(), REG_SZ, text.c_str(), bytes)
        == ERROR_SUCCESS;
}

}

std::string RegistrySettingsStore::ReadSetting(const std::string& application, const std::string& section,
    const std::string& key, const std::string& defaultValue)
{
    const auto text = storedText(subKeyOf(application, section), ToUtf16(key));
    return text ? FromUtf16(*text) : defaultValue;
}

void RegistrySettingsStore::WriteSetting(const std::string& application, const std::string& section,
    const std::string& key, const std::string& value)
{
    if (!storeText(subKeyOf(application, section), ToUtf16(key), ToUtf16(value)))
        throw core::RuntimeError::PathFileAccess();
}

}
