#pragma once

// The per-user settings store on Windows: text values (REG_SZ) under
// HKEY_CURRENT_USER\Software\<application>\<section>, named by the key. The
// registry compares names without regard to case and replaces a value in
// one step, so a failed write leaves the earlier text.

#include "core/SettingsStore.h"

namespace korimbo::win32 {

class RegistrySettingsStore final : public core::SettingsStore {
public:
    // The stored text, or `defaultValue` when the key or the value is
    // missing or holds no text.
    std::string ReadSetting(const std::string& application, const std::string& section, const std::string& key,
        const std::string& defaultValue) override;

    // Throws RuntimeError (Path/File access error) when the registry refuses
    // the key or the value.
    void WriteSetting(const std::string& application, const std::string& section, const std::string& key,
        const std::string& value) override;
};

}
