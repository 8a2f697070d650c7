/*
 * Parses settings text into one Line per line-feed piece, each tagged with the section it falls
 * under and, for entries, its key. Lookups and edits work on those tags while the raw bytes stay
 * as read. value and setValue match sections and keys without regard to case. setValue rewrites
 * only the matched line, or inserts new lines through insertAt, which copies the neighbouring
 * line's carriage return. serialise joins the bytes back with line feeds, so parsed text comes
 * back byte for byte, except that a missing final line feed is added.
 */
#include "linux/platform/IniText.h"

#include <QList>

#include <algorithm>
#include <cstddef>

namespace korimbo::qt {

namespace {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool endsWithReturn(const QByteArray& bytes) { return bytes.endsWith(CarriageReturn); }

}

IniText IniText::parse(const QByteArray& bytes)
{
    IniText ini;
    QString section;
    // Splitting on the line feed alone leaves a carriage return on the line's bytes, where
    // setValue and insertAt look for it; trimmed() drops it from the parsed view.
    for (const QByteArray& raw : bytes.split(LineFeed)) {
        Line line { raw, {}, {}, false, false };
        const QString trimmed = QString::fromUtf8(raw).trimmed();
        // A header sets the section for every following line until the next header; "[ Main ]"
        // gives "Main".
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.isHeader = true;
        } else if (const qsizetype equals = trimmed.indexOf(u'='); equals > 0 && !trimmed.startsWith(u';')) {
            // A line starting with ';' or with '=' first, such as "=x", stays a plain line; "Key =
            // v" gives the key "Key".
            line.key = trimmed.left(equals).trimmed();
            line.isEntry = true;
        }
        // Plain lines carry the current section too, and lines before any header get an empty one.
        line.section = section;
        ini.m_lines.push_back(std::move(line));
    }
    // A text that ends with a line feed splits into an empty last piece.
    if (!ini.m_lines.empty() && ini.m_lines.back().bytes.isEmpty())
        ini.m_lines.pop_back();
    return ini;
}

std::optional<QString> IniText::value(const QString& section, const QString& key) const
{
    // The first match wins, so a duplicate key later on is never read.
    const auto found = std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
        return line.isEntry && sameName(line.section, section) && sameName(line.key, key);
    });
    if (found == m_lines.end())
        return std::nullopt;
    const QString text = QString::fromUtf8(found->bytes);
    // The value is taken after the first '=': "k = a=b\r" gives "a=b".
    return text.mid(text.indexOf(u'=') + 1).trimmed();
}

void IniText::setValue(const QString& section, const QString& key, const QString& value)
{
    const auto entry = std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
        return line.isEntry && sameName(line.section, section) && sameName(line.key, key);
    });
    if (entry != m_lines.end()) {
        // Rewriting keeps the stored key's spelling and the carriage return but not the spacing:
        // "Key = old\r" set to "new" becomes "Key=new\r".
        const bool crlf = endsWithReturn(entry->bytes);
        entry->bytes = (entry->key + u'=' + value).toUtf8();
        if (crlf)
            entry->bytes += CarriageReturn;
        return;
    }
    // The new entry goes after the section's last entry or header, ahead of any blank or comment
    // lines trailing it.
    const auto lastOfSection = std::find_if(m_lines.rbegin(), m_lines.rend(),
        [&](const Line& line) { return sameName(line.section, section) && (line.isEntry || line.isHeader); });
    Line added { (key + u'=' + value).toUtf8(), section, key, true, false };
    if (lastOfSection != m_lines.rend()) {
        // base() points one past the found line, so this inserts just after it.
        insertAt(static_cast<std::size_t>(lastOfSection.base() - m_lines.begin()), std::move(added));
        return;
    }
    insertAt(m_lines.size(), { (u'[' + section + u']').toUtf8(), section, {}, false, true });
    insertAt(m_lines.size(), std::move(added));
}

// A new line ends as the one before it does, so a file written with carriage
// returns keeps them throughout.
void IniText::insertAt(std::size_t index, Line line)
{
    if (index > 0 && endsWithReturn(m_lines[index - 1].bytes))
        line.bytes += CarriageReturn;
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(index), std::move(line));
}

QByteArray IniText::serialise() const
{
    QByteArray bytes;
    // Every line, the last included, gets a line feed, matching the empty piece that parse drops.
    for (const Line& line : m_lines)
        bytes += line.bytes + LineFeed;
    return bytes;
}

}
