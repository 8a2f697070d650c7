#pragma once

// The user's stored options, kept between runs.

#include <string>

namespace korimbo::core {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The user's stored text for (application, section, key), names compared
    // without regard to case, or `defaultValue` when there is none.
    virtual std::string ReadSetting(const std::string& application, const std::string& section,
        const std::string& key, const std::string& defaultValue) = 0;

    // Stores the text for good, replacing an earlier one. Throws RuntimeError
    // when the store cannot be written; the earlier value then stays.
    virtual void WriteSetting(const std::string& application, const std::string& section, const std::string& key,
        const std::string& value) = 0;
};

}
