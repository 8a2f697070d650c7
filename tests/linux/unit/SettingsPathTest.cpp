#include "linux/platform/IniSettingsStore.h"
#include "tests/linux/unit/ScopedVariable.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korimbo {

using qt::IniSettingsStore;

namespace {

QByteArray userDatabaseHome() { return getpwuid(getuid())->pw_dir; }

// Where the one settings file is: only absolute folders count, and a user
// without HOME still gets the file in their own home, never in "/".
TEST(SettingsPath, FollowsTheXdgRulesAndTheUserDatabase)
{
    struct Row {
        const char* name;
        std::optional<QByteArray> configHome;
        std::optional<QByteArray> home;
        QByteArray expected;
    };
    const Row rows[] = {
        { "XDG_CONFIG_HOME first", "/cfg", "/home/u", "/cfg/korimbo.ini" },
        { "HOME when XDG_CONFIG_HOME is unset", std::nullopt, "/home/u", "/home/u/.config/korimbo.ini" },
        { "HOME when XDG_CONFIG_HOME is empty", "", "/home/u", "/home/u/.config/korimbo.ini" },
        { "a relative XDG_CONFIG_HOME is ignored", "cfg", "/home/u", "/home/u/.config/korimbo.ini" },
        { "the user database without HOME", std::nullopt, std::nullopt, userDatabaseHome() + "/.config/korimbo.ini" },
        { "the user database for a relative HOME", std::nullopt, "home", userDatabaseHome() + "/.config/korimbo.ini" },
        { "XDG_CONFIG_HOME's bytes, not UTF-8", "/cfg/caf\xe9", "/home/u", "/cfg/caf\xe9/korimbo.ini" },
        { "HOME's bytes, not UTF-8", std::nullopt, "/home/ren\xe9", "/home/ren\xe9/.config/korimbo.ini" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ScopedVariable configHome("XDG_CONFIG_HOME", row.configHome);
        const ScopedVariable home("HOME", row.home);
        EXPECT_EQ(row.expected, IniSettingsStore::DefaultPath());
    }
}


// A folder of its own under /tmp, made and removed by the system's bytes:
// the toolkit's own temporary folder would name (and so remove) what it
// holds as UTF-8, which a Latin-1 name is not.
class RawFolder final {
public:
    RawFolder()
    {
        std::string name = std::filesystem::temp_directory_path() / "korimbo-test-XXXXXX";
        if (mkdtemp(name.data()))
            m_path = name;
    }
    ~RawFolder()
    {
        std::error_code ignored;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ignored);
    }
    RawFolder(const RawFolder&) = delete;
    RawFolder& operator=(const RawFolder&) = delete;

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// The names in a folder as readdir gives their bytes, sorted.
std::vector<std::string> entries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* listing = opendir(folder.c_str());
    if (!listing)
        return names;
    while (const dirent* entry = readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(listing);
    std::sort(names.begin(), names.end());
    return names;
}

std::string contents(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// XDG_CONFIG_HOME naming a folder in Latin-1, not UTF-8: the file already
// there is read, and a write lands in that very folder (made if missing),
// with no other folder beside it.
TEST(SettingsPath, AFolderNamedInAnotherEncodingIsThatFolder)
{
    const std::string latin1 = "caf\xe9";
    const QString application = QStringLiteral("Korimbo Screensaver");
    const QString options = QStringLiteral("Options");
    const QString music = QStringLiteral("Music");
    for (const bool stored : { true, false }) {
        SCOPED_TRACE(stored ? "a file stored there" : "no folder yet");
        const RawFolder parent;
        ASSERT_FALSE(parent.path().empty());
        const std::string folder = parent.path() + '/' + latin1;
        const std::string file = folder + "/korimbo.ini";
        if (stored) {
            ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
            std::ofstream(file, std::ios::binary) << "[Korimbo Screensaver\\Options]\nMusic=0\n";
        }
        const ScopedVariable configHome("XDG_CONFIG_HOME", QByteArray::fromStdString(folder));

        EXPECT_EQ(stored ? QStringLiteral("0") : QStringLiteral("1"),
            IniSettingsStore(IniSettingsStore::DefaultPath()).read(application, options, music, QStringLiteral("1")));
        IniSettingsStore(IniSettingsStore::DefaultPath()).write(application, options, music, QStringLiteral("7"));
        EXPECT_EQ(QStringLiteral("7"),
            IniSettingsStore(IniSettingsStore::DefaultPath()).read(application, options, music, QStringLiteral("1")));

        EXPECT_EQ(std::vector<std::string> { latin1 }, entries(parent.path())) << "another folder appeared";
        EXPECT_EQ(std::vector<std::string> { "korimbo.ini" }, entries(folder));
        EXPECT_EQ("[Korimbo Screensaver\\Options]\nMusic=7\n", contents(file));
    }
}

}

}
