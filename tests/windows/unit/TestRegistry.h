#pragma once

// The tests' own corner of the registry, HKEY_CURRENT_USER\Software\Korimbo
// Windows Tests, emptied as the object comes and removed as it goes. Its
// interface holds none of the system's types, so that tests which use the
// logic's names for the system's constants can use it without <windows.h>.

#include <cstdint>
#include <optional>
#include <string>

namespace korimbo {

class TestRegistry final {
public:
    // The application's name, as the settings store takes it.
    static constexpr const char* Application = "Korimbo Windows Tests";

    TestRegistry();
    ~TestRegistry();
    TestRegistry(const TestRegistry&) = delete;
    TestRegistry& operator=(const TestRegistry&) = delete;

    // The path of `section` below HKEY_CURRENT_USER.
    static std::string SubKey(const std::string& section);

    // Each writes a value, making the key when it is missing.
    void setText(const std::string& section, const std::string& name, const std::wstring& text) const;
    void setNumber(const std::string& section, const std::string& name, std::uint32_t number) const;

    // The stored text as the registry holds it; none when missing.
    std::optional<std::wstring> text(const std::string& section, const std::string& name) const;
};

}
