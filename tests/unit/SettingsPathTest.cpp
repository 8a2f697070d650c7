/*
 * Checks IniSettingsStore::DefaultPath against combinations of XDG_CONFIG_HOME and HOME. For one
 * row, each variable is set or unset by a ScopedVariable that restores its earlier state
 * afterwards.
 */
#include "platform/linux/IniSettingsStore.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>
#include <pwd.h>
#include <unistd.h>

using platform::IniSettingsStore;

namespace {

// Sets or removes an environment variable for the life of the object.
class ScopedVariable final {
public:
    // Saves whether the variable was set, not just its text, so a variable that was unset becomes
    // unset again rather than left empty.
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : m_name(name)
        , m_saved(qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt)
    {
        set(value);
    }
    ~ScopedVariable() { set(m_saved); }
    // A copy would restore the saved value twice.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void set(const std::optional<QByteArray>& value)
    {
        // An empty value still sets the variable, which the "empty" row needs in order to differ
        // from the unset one.
        if (value)
            qputenv(m_name, *value);
        else
            qunsetenv(m_name);
    }

    const char* m_name;
    std::optional<QByteArray> m_saved;
};

// The home directory from the password database for the real user id, the fallback expected when
// HOME is unset or relative.
QString userDatabaseHome() { return QString::fromLocal8Bit(getpwuid(getuid())->pw_dir); }

// Where the one settings file is: only absolute folders count, and a user
// without HOME still gets the file in their own home, never in "/".
TEST(SettingsPath, FollowsTheXdgRulesAndTheUserDatabase)
{
    struct Row {
        const char* name;
        std::optional<QByteArray> configHome;
        std::optional<QByteArray> home;
        QString expected;
    };
    const Row rows[] = {
        { "XDG_CONFIG_HOME first", "/cfg", "/home/u", QStringLiteral("/cfg/korimbo.ini") },
        { "HOME when XDG_CONFIG_HOME is unset", std::nullopt, "/home/u", QStringLiteral("/home/u/.config/korimbo.ini") },
        { "HOME when XDG_CONFIG_HOME is empty", "", "/home/u", QStringLiteral("/home/u/.config/korimbo.ini") },
        { "a relative XDG_CONFIG_HOME is ignored", "cfg", "/home/u", QStringLiteral("/home/u/.config/korimbo.ini") },
        { "the user database without HOME", std::nullopt, std::nullopt, userDatabaseHome() + QStringLiteral("/.config/korimbo.ini") },
        { "the user database for a relative HOME", std::nullopt, "home", userDatabaseHome() + QStringLiteral("/.config/korimbo.ini") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both variables are restored at the end of each iteration, so no row leaks into the next.
        const ScopedVariable configHome("XDG_CONFIG_HOME", row.configHome);
        const ScopedVariable home("HOME", row.home);
        EXPECT_EQ(row.expected, IniSettingsStore::DefaultPath());
    }
}

}
