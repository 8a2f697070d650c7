#include "core/HostedCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace SSaver1 {

namespace {

constexpr std::string_view RootOption = "root";
constexpr std::string_view WindowIdOption = "window-id";
constexpr std::string_view NoMusicOption = "no-music";
constexpr int HexBase = 16;
constexpr int DecimalBase = 10;

// The option's name without its one or two leading dashes; empty for a word
// that is no option.
std::string_view optionName(std::string_view word)
{
    if (word.starts_with("--"))
        return word.substr(2);
    if (word.starts_with('-'))
        return word.substr(1);
    return {};
}

// The runs of text between blanks.
std::vector<std::string_view> words(std::string_view text)
{
    std::vector<std::string_view> result;
    for (std::size_t begin = text.find_first_not_of(' '); begin != std::string_view::npos;) {
        const std::size_t end = std::min(text.find(' ', begin), text.size());
        result.push_back(text.substr(begin, end - begin));
        begin = text.find_first_not_of(' ', end);
    }
    return result;
}

bool isHostedOption(std::string_view name)
{
    return name == RootOption || name == WindowIdOption || name == NoMusicOption;
}

}

std::optional<platform::HWND> ParseWindowId(std::string_view text)
{
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const std::string_view digits = hex ? text.substr(2) : text;
    std::uint64_t id = 0;
    // from_chars takes no blanks, signs or base prefix of its own.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id, hex ? HexBase : DecimalBase);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || id == 0 || id > UINT32_MAX)
        return std::nullopt;
    return static_cast<platform::HWND>(id);
}

bool IsHostedCommand(std::string_view command)
{
    const std::vector<std::string_view> found = words(command);
    return !found.empty() && isHostedOption(optionName(found.front()));
}

HostedCommand ParseHostedCommand(std::string_view command)
{
    HostedCommand result;
    bool root = false;
    const std::vector<std::string_view> found = words(command);
    for (std::size_t i = 0; i < found.size() && result.error.empty(); ++i) {
        const std::string_view name = optionName(found[i]);
        if (name == RootOption) {
            root = true;
        } else if (name == NoMusicOption) {
            result.music = false;
        } else if (name == WindowIdOption) {
            const std::string_view id = i + 1 < found.size() ? found[++i] : std::string_view();
            // A host that names a window means that one, even where its
            // command also says --root.
            result.window = ParseWindowId(id);
            if (!result.window)
                result.error = "--window-id needs a window id, decimal or 0x hexadecimal (got \"" + std::string(id) + "\")";
        } else {
            result.error = "unknown option \"" + std::string(found[i])
                + "\" (known: --root, --window-id <id>, --no-music)";
        }
    }
    if (result.error.empty() && !root && !result.window)
        result.error = "say where to draw: --root or --window-id <id>";
    return result;
}

}
