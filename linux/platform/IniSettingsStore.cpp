#include "linux/platform/IniSettingsStore.h"

#include "core/RuntimeError.h"
#include "linux/platform/FileBytes.h"
#include "linux/platform/IniText.h"
#include "linux/qt/Conversions.h"

#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace korimbo::qt {

namespace {

constexpr char FileName[] = "korimbo.ini";
// Far more than the one entry needs; a larger file is not ours to rewrite.
constexpr qint64 MaxFileSize = 1 << 20;

bool isAbsolute(const QByteArray& path) { return path.startsWith('/'); }

// HOME, or the user database's home folder when HOME is unset or relative:
// without a home of its own the toolkit would fall back to "/", which would
// put the settings of every such user in one file. Empty when the user has
// no home at all.
QByteArray homeFolder()
{
    const QByteArray home = qgetenv("HOME");
    if (isAbsolute(home))
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? QByteArray(entry->pw_dir) : QByteArray();
}

QString sectionName(const QString& application, const QString& section) { return application + u'\\' + section; }

// The file's text, an empty text when there is no file, or nothing when a
// file is there but cannot be read as ours.
std::optional<IniText> load(const QByteArray& path)
{
    const auto bytes = ReadSmallFile(path, MaxFileSize);
    if (!bytes)
        return std::nullopt;
    return IniText::parse(*bytes);
}

}

IniSettingsStore::IniSettingsStore(QByteArray filePath)
    : m_filePath(std::move(filePath))
{
}

// A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules
// ask: it would name a different file in every working folder. The names are
// the environment's and the user database's bytes, never decoded: a folder
// named in another encoding than UTF-8 is still the same folder.
QByteArray IniSettingsStore::DefaultPath()
{
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    if (isAbsolute(configHome))
        return configHome + '/' + FileName;
    const QByteArray home = homeFolder();
    return home.isEmpty() ? QByteArray() : home + "/.config/" + FileName;
}

QString IniSettingsStore::read(const QString& application, const QString& section, const QString& key,
    const QString& defaultValue) const
{
    const auto ini = load(m_filePath);
    if (!ini)
        return defaultValue;
    return ini->value(sectionName(application, section), key).value_or(defaultValue);
}

void IniSettingsStore::write(const QString& application, const QString& section, const QString& key,
    const QString& value) const
{
    auto ini = load(m_filePath);
    if (m_filePath.isEmpty() || !ini)
        throw core::RuntimeError::PathFileAccess();
    ini->setValue(sectionName(application, section), key, value);
    if (!ReplaceFile(m_filePath, ini->serialise()))
        throw core::RuntimeError::PathFileAccess();
}

std::string IniSettingsStore::ReadSetting(const std::string& application, const std::string& section,
    const std::string& key, const std::string& defaultValue)
{
    return FromQt(read(ToQt(application), ToQt(section), ToQt(key), ToQt(defaultValue)));
}

void IniSettingsStore::WriteSetting(const std::string& application, const std::string& section,
    const std::string& key, const std::string& value)
{
    write(ToQt(application), ToQt(section), ToQt(key), ToQt(value));
}

}
