#pragma once

// The INI text of the settings file, read leniently: lines that are not a
// section or an entry are kept as they are. Every line keeps its bytes (its
// encoding, a carriage return before its line feed) unless it is the entry
// being stored, so storing one entry changes nothing else in the file.

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <vector>

namespace korimbo::qt {

class IniText final {
public:
    static IniText parse(const QByteArray& bytes);

    // Section and key names compared without regard to case; the value
    // without blanks around it.
    std::optional<QString> value(const QString& section, const QString& key) const;
    // Replaces the first matching entry, or adds one at the end of its
    // section, or a new section at the end of the text.
    void setValue(const QString& section, const QString& key, const QString& value);
    // The lines in their order, each ended by a line feed.
    QByteArray serialise() const;

private:
    struct Line {
        // Without its line feed.
        QByteArray bytes;
        QString section;
        QString key;
        bool isEntry = false;
        bool isHeader = false;
    };

    void insertAt(std::size_t index, Line line);

    std::vector<Line> m_lines;
};

}
