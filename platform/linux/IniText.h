#pragma once

// The INI text of the settings file, read leniently (lines that are not a
// section or an entry are kept as they are) and written back in its order.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace platform {

class IniText final {
public:
    static IniText parse(const QByteArray& bytes);

    std::optional<QString> value(const QString& section, const QString& key) const;
    void setValue(const QString& section, const QString& key, const QString& value);
    QByteArray serialise() const;

private:
    struct Line {
        QString text;
        QString section;
        QString key;
        bool isEntry = false;
    };

    std::vector<Line> m_lines;
};

}
