/*
 * Creates the caller's named folder under the temporary directory after clearing any leftover, and
 * removes it through an error code so that the destructor never throws.
 */
#include "TestFolder.h"

#include <fstream>

namespace korimbo {

TestFolder::TestFolder(const std::wstring& name)
    : m_path(std::filesystem::temp_directory_path() / name)
{
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TestFolder::~TestFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::filesystem::path TestFolder::write(const std::wstring& name, const std::string& bytes) const
{
    const std::filesystem::path file = m_path / name;
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

}
