#include "platform/linux/IniSettingsStore.h"

#include "platform/RuntimeError.h"
#include "platform/linux/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

namespace platform {

namespace {

const QString FileName = QStringLiteral("korimbo.ini");
// Far more than the one entry needs; a larger file is not ours to rewrite.
constexpr qint64 MaxFileSize = 1 << 20;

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

QString IniSettingsStore::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u'/' + FileName;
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
    if (!ini || !QDir().mkpath(QFileInfo(m_filePath).absolutePath()))
        throw RuntimeError::PathFileAccess();
    ini->setValue(sectionName(application, section), key, value);
    QSaveFile file(m_filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(ini->serialise()) < 0 || !file.commit())
        throw RuntimeError::PathFileAccess();
}

}
