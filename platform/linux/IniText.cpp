/*
 * Keeps the settings file as a list of lines, each tagged with the section it falls under and, for
 * entries, its key, so that lines nobody edits are written back unchanged. Section and key names
 * match without regard to case.
 */
#include "platform/linux/IniText.h"

#include <QStringList>

#include <algorithm>

namespace platform {

namespace {

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}

IniText IniText::parse(const QByteArray& bytes)
{
    IniText ini;
    QString section;
    const QString text = QString::fromUtf8(bytes);
    for (const QString& raw : text.split(u'\n')) {
        Line line;
        line.text = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        const QString trimmed = line.text.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // A bracketed line opens a section, and its trimmed name tags every following line
            // until the next bracketed line.
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
        } else if (const qsizetype equals = trimmed.indexOf(u'='); equals > 0 && !trimmed.startsWith(u';')) {
            // An entry needs text before '=', so lines such as "=x" or ones starting with ';' stay
            // plain text.
            line.key = trimmed.left(equals).trimmed();
            line.isEntry = true;
        }
        line.section = section;
        ini.m_lines.push_back(std::move(line));
    }
    // A file that ends in a newline splits into a final empty piece; dropping it keeps each load
    // and save from adding a blank line.
    if (!ini.m_lines.empty() && ini.m_lines.back().text.isEmpty())
        ini.m_lines.pop_back();
    return ini;
}

std::optional<QString> IniText::value(const QString& section, const QString& key) const
{
    const auto found = std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
        return line.isEntry && sameName(line.section, section) && sameName(line.key, key);
    });
    if (found == m_lines.end())
        return std::nullopt;
    // The first matching entry wins, and its value is everything after the first '=', trimmed:
    // "Volume = 5" gives "5".
    return found->text.mid(found->text.indexOf(u'=') + 1).trimmed();
}

void IniText::setValue(const QString& section, const QString& key, const QString& value)
{
    const auto entry = std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
        return line.isEntry && sameName(line.section, section) && sameName(line.key, key);
    });
    if (entry != m_lines.end()) {
        // Keeps the key as the file spells it, and drops any spacing around '='.
        entry->text = entry->key + u'=' + value;
        return;
    }
    // Searching from the end, the last entry or header of the section marks the place, and the new
    // entry goes right after it.
    const auto lastOfSection = std::find_if(m_lines.rbegin(), m_lines.rend(), [&](const Line& line) {
        return sameName(line.section, section) && (line.isEntry || line.text.trimmed().startsWith(u'['));
    });
    Line added { key + u'=' + value, section, key, true };
    if (lastOfSection != m_lines.rend()) {
        m_lines.insert(lastOfSection.base(), std::move(added));
        return;
    }
    // When no such section exists, a new header and the entry are appended at the end.
    m_lines.push_back({ u'[' + section + u']', section, {}, false });
    m_lines.push_back(std::move(added));
}

QByteArray IniText::serialise() const
{
    QByteArray bytes;
    // Every line ends in a plain '\n', so CRLF input is written back with LF endings.
    for (const Line& line : m_lines)
        bytes += line.text.toUtf8() + '\n';
    return bytes;
}

}
