#include "platform/linux/IniSettingsStore.h"

#include "platform/RuntimeError.h"
#include "platform/linux/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

#include <pwd.h>
#include <unistd.h>

namespace platform {

namespace {

const QString FileName = QStringLiteral("korimbo.ini");
// Far more than the one entry needs; a larger file is not ours to rewrite.
constexpr qint64 MaxFileSize = 1 << 20;

// HOME, or the user database's home folder when HOME is unset or relative:
// without a home of its own the toolkit would fall back to "/", which would
// put the settings of every such user in one file. Empty when the user has
// no home at all.
QString homeFolder()
{
    const QString home = qEnvironmentVariable("HOME");
    if (QDir::isAbsolutePath(home))
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? QFile::decodeName(entry->pw_dir) : QString();
}

QString sectionName(const QString& application, const QString& section) { return application + u'\\' + section; }

// The file's text, an empty text when there is no file, or nothing when a
// file is there but cannot be read as ours.
std::optional<IniText> load(const QString& path)
{
    QFileInfo info(path);
    if (!info.exists())
        return IniText::parse({});
    QFile file(path);
    if (!info.isFile() || info.size() > MaxFileSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return IniText::parse(file.read(MaxFileSize));
}

}

IniSettingsStore::IniSettingsStore(QString filePath)
    : m_filePath(std::move(filePath))
{
}

// A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules
// ask: it would name a different file in every working folder.
QString IniSettingsStore::DefaultPath()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (QDir::isAbsolutePath(configHome))
        return configHome + u'/' + FileName;
    const QString home = homeFolder();
    return home.isEmpty() ? QString() : home + QStringLiteral("/.config/") + FileName;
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
    if (m_filePath.isEmpty() || !ini || !QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        throw RuntimeError::PathFileAccess();
    ini->setValue(sectionName(application, section), key, value);
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(ini->serialise()) < 0 || !file.commit())
        throw RuntimeError::PathFileAccess();
}

}
