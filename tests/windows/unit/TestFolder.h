#pragma once

// A fresh folder of the test's own in the system's temporary folder, removed
// with all it holds when the object goes.

#include <filesystem>

namespace korimbo {

class TestFolder final {
public:
    explicit TestFolder(const std::wstring& name);
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Writes a file of the folder's and returns its path.
    std::filesystem::path write(const std::wstring& name, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};

}
