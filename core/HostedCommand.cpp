#include "core/HostedCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace korimbo::core {

namespace {

constexpr std::string_view RootOption = "root";
constexpr std::string_view WindowIdOption = "window-id";
constexpr std::string_view NoMusicOption = "no-music";
constexpr std::string_view HelpOption = "help";
// The shortest name that follows one dash: "-s" is no option.
constexpr std::size_t ShortestSingleDashName = 2;
constexpr int HexBase = 16;
constexpr int DecimalBase = 10;

bool isOption(std::string_view word)
{
    return word.starts_with("--") || (word.starts_with('-') && word.size() - 1 >= ShortestSingleDashName);
}

// The option's name without its one or two leading dashes; empty for a word
// that is no option.
std::string_view optionName(std::string_view word)
{
    if (!isOption(word))
        return {};
    return word.substr(word.starts_with("--") ? 2 : 1);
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

}

std::optional<WindowId> ParseWindowId(std::string_view text)
{
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    const std::string_view digits = hex ? text.substr(2) : text;
    std::uint64_t id = 0;
    // from_chars takes no blanks, signs or base prefix of its own.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id, hex ? HexBase : DecimalBase);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || id == 0 || id > UINT32_MAX)
        return std::nullopt;
    return static_cast<WindowId>(id);
}

bool IsOptionCommand(std::string_view command)
{
    const std::vector<std::string_view> found = words(command);
    return !found.empty() && isOption(found.front());
}

HostedCommand ParseHostedCommand(std::string_view command)
{
    HostedCommand result;
    bool root = false;
    const std::vector<std::string_view> found = words(command);
    for (std::size_t i = 0; i < found.size() && result.error.empty(); ++i) {
        const std::string_view name = optionName(found[i]);
        if (name == HelpOption) {
            result.help = true;
            return result;
        }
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
                + "\" (known: --root, --window-id <id>, --no-music, --help)";
        }
    }
    if (result.error.empty() && !root && !result.window)
        result.error = "say where to draw: --root or --window-id <id>";
    return result;
}

}
