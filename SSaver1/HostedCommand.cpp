/*
 * Reads the command line of the host-window mode. IsHostedCommand looks only at the first
 * blank-separated word to tell whether a line belongs to this mode. ParseHostedCommand walks every
 * word, recording --root, --no-music, and --window-id with the id that follows it. ParseWindowId
 * accepts a nonzero decimal or 0x-prefixed hexadecimal id that fits in 32 bits. Parsing stops at
 * the first bad word and leaves its message in the result's error field; a line naming neither
 * --root nor a window fails too.
 */
#include "SSaver1/HostedCommand.h"

#include <QStringList>

#include <cstdint>

namespace SSaver1 {

namespace {

const QString RootOption = QStringLiteral("root");
const QString WindowIdOption = QStringLiteral("window-id");
const QString NoMusicOption = QStringLiteral("no-music");
constexpr int HexBase = 16;
constexpr int DecimalBase = 10;

// The option's name without its one or two leading dashes; empty for a word
// that is no option.
QString optionName(const QString& word)
{
    // Tested before the single dash, so "--root" gives "root" and not "-root".
    if (word.startsWith(QStringLiteral("--")))
        return word.mid(2);
    if (word.startsWith(u'-'))
        return word.mid(1);
    return {};
}

bool isHostedOption(const QString& name)
{
    return name == RootOption || name == WindowIdOption || name == NoMusicOption;
}

bool onlyDigits(const QString& text, int base)
{
    for (const QChar c : text) {
        const bool decimal = c >= u'0' && c <= u'9';
        const bool hex = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        // Hex letters pass only in base 16, so "1f" fails as decimal.
        if (!decimal && !(base == HexBase && hex))
            return false;
    }
    // An empty run, such as the digits of a bare "0x", is refused here.
    return !text.isEmpty();
}

}

std::optional<platform::HWND> ParseWindowId(const QString& text)
{
    const bool hex = text.startsWith(QStringLiteral("0x")) || text.startsWith(QStringLiteral("0X"));
    const QString digits = hex ? text.mid(2) : text;
    const int base = hex ? HexBase : DecimalBase;
    // toULongLong alone would take blanks, signs and a base prefix of its own.
    if (!onlyDigits(digits, base))
        return std::nullopt;
    bool ok = false;
    const qulonglong id = digits.toULongLong(&ok, base);
    // Zero gives no id, and neither does anything past 32 bits, such as 0x100000000.
    if (!ok || id == 0 || id > UINT32_MAX)
        return std::nullopt;
    return static_cast<platform::HWND>(id);
}

bool IsHostedCommand(const QString& command)
{
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    return !words.isEmpty() && isHostedOption(optionName(words.front()));
}

HostedCommand ParseHostedCommand(const QString& command)
{
    HostedCommand result;
    bool root = false;
    const QStringList words = command.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size() && result.error.isEmpty(); ++i) {
        const QString name = optionName(words[i]);
        if (name == RootOption) {
            root = true;
        } else if (name == NoMusicOption) {
            result.music = false;
        } else if (name == WindowIdOption) {
            // The pre-increment consumes the id so the loop does not read it as an option. A
            // trailing --window-id gets an empty id, which ParseWindowId refuses.
            const QString id = i + 1 < words.size() ? words[++i] : QString();
            // A host that names a window means that one, even where its
            // command also says --root.
            result.window = ParseWindowId(id);
            if (!result.window)
                result.error = QStringLiteral("--window-id needs a window id, decimal or 0x hexadecimal (got \"%1\")").arg(id);
        } else {
            result.error = QStringLiteral("unknown option \"%1\" (known: --root, --window-id <id>, --no-music)").arg(words[i]);
        }
    }
    // --root alone succeeds, with no window set.
    if (result.error.isEmpty() && !root && !result.window)
        result.error = QStringLiteral("say where to draw: --root or --window-id <id>");
    return result;
}

}
