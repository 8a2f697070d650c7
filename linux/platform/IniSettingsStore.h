#pragma once

// The per-user settings store: one INI file, names compared without regard to
// case, every write replacing the file in one rename so that a crash leaves
// the old or the new text and never a torn one.

#include "core/SettingsStore.h"

#include <QByteArray>
#include <QString>

namespace korimbo::qt {

class IniSettingsStore final : public core::SettingsStore {
public:
    // `filePath`: the file's name in the system's own bytes.
    explicit IniSettingsStore(QByteArray filePath);

    // ${XDG_CONFIG_HOME:-~/.config}/korimbo.ini, in the bytes that the
    // environment and the user database hold; empty for a user without a
    // home folder, whose reads then give the defaults and writes fail.
    static QByteArray DefaultPath();

    // The stored text, or `defaultValue` when the entry or a readable file is
    // missing.
    QString read(const QString& application, const QString& section, const QString& key,
        const QString& defaultValue) const;

    // Throws RuntimeError (Path/File access error) when the file cannot be
    // read back or replaced; the file then keeps what it held.
    void write(const QString& application, const QString& section, const QString& key, const QString& value) const;

    // The same in the program's UTF-8 text.
    std::string ReadSetting(const std::string& application, const std::string& section, const std::string& key,
        const std::string& defaultValue) override;
    void WriteSetting(const std::string& application, const std::string& section, const std::string& key,
        const std::string& value) override;

private:
    QByteArray m_filePath;
};

}
