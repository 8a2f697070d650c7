/*
 * Tables for the option-style command a host passes. They check which commands count as options,
 * and how each command parses into a window id, a music flag, a request for usage or a refusal.
 * Each row is checked on its own, with its text as the trace.
 */
#include "core/HostedCommand.h"

#include <gtest/gtest.h>

#include <optional>

namespace korimbo {

using core::WindowId;

namespace {

// An option first, known or not, makes the command one in options; a word
// of one dash and one letter is none, as a slash or a letter first.
TEST(HostedCommand, AnOptionFirstMakesACommandInOptions)
{
    struct Row {
        const char* command;
        bool options;
    };
    // Leading spaces do not matter, and any word of two or more letters after a dash makes an
    // option command, so "--ROOT", "-ab" and "--" count here even though parsing refuses them. A
    // dash with a single letter, like "-s" or "-S --root", is not an option command, and neither
    // is a slash, a bare word or an empty command.
    const Row rows[] = {
        { "--root", true },
        { "-root", true },
        { "--window-id 5", true },
        { "-window-id", true },
        { "--no-music --root", true },
        { "  --root", true },
        { "--ROOT", true },
        { "---root", true },
        { "--help", true },
        { "-reverse", true },
        { "-ab", true },
        { "--", true },
        { "--x /s", true },
        { "/s --root", false },
        { "/s", false },
        { "-s", false },
        { "-S --root", false },
        { "-", false },
        { "", false },
        { "root", false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.options, core::IsOptionCommand(row.command)) << row.command;
}

TEST(HostedCommand, ParseTable)
{
    struct Row {
        const char* command;
        std::optional<WindowId> window;
        bool music;
        const char* error; // what the refusal starts with; null when accepted
        bool help = false;
    };
    // An id is decimal or 0x/0X hexadecimal, nonzero, and at most 32 bits: 4294967295 passes,
    // while 4294967296 and 0x100000000 are refused. Signs, trailing letters, other notations and
    // an option in the id's place are refused too. A later --window-id replaces an earlier one and
    // outweighs --root in either order. Option names are matched by case. A help request wins when
    // it comes before the first error ("--help --fps") but not after it ("--fps --help").
    // "--no-music" alone is refused because nothing says where to draw.
    const Row rows[] = {
        { "--root", std::nullopt, true, nullptr },
        { "-root -no-music", std::nullopt, false, nullptr },
        { "--window-id 0x2e00004", 0x2e00004, true, nullptr },
        { "--window-id 0X2E00004", 0x2e00004, true, nullptr },
        { "-window-id 48234500 --no-music", 48234500, false, nullptr },
        { "--window-id 4294967295", 0xFFFFFFFF, true, nullptr },
        // A host that names a window means that one.
        { "--root --window-id 7", 7, true, nullptr },
        { "--window-id 7 --root", 7, true, nullptr },
        { "--window-id 7 --window-id 9", 9, true, nullptr },
        { "--window-id", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id --root", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id 0", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id 0x", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id 4294967296", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id 0x100000000", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id 99999999999999999999999", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id -5", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id +5", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id 12ab", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id 0x12g", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id &H1234", std::nullopt, true, "--window-id needs a window id" },
        { "--window-id \xd9\xa1\xd9\xa2", std::nullopt, true, "--window-id needs a window id" },
        { "--root --fps", std::nullopt, true, "unknown option \"--fps\"" },
        { "--rot", std::nullopt, true, "unknown option \"--rot\"" },
        { "--ROOT", std::nullopt, true, "unknown option \"--ROOT\"" },
        { "--WINDOW-ID 7", std::nullopt, true, "unknown option \"--WINDOW-ID\"" },
        { "--NO-MUSIC --window-id 7", std::nullopt, true, "unknown option \"--NO-MUSIC\"" },
        { "--window-id 7 --NO-MUSIC", std::nullopt, true, "unknown option \"--NO-MUSIC\"" },
        { "-platform nowhere", std::nullopt, true, "unknown option \"-platform\"" },
        { "--", std::nullopt, true, "unknown option \"--\"" },
        { "--root -s", std::nullopt, true, "unknown option \"-s\"" },
        { "--help", std::nullopt, true, nullptr, true },
        { "-help", std::nullopt, true, nullptr, true },
        { "--root --help", std::nullopt, true, nullptr, true },
        { "--help --fps", std::nullopt, true, nullptr, true },
        { "--fps --help", std::nullopt, true, "unknown option \"--fps\"" },
        { "--window-id --help", std::nullopt, true, "--window-id needs a window id" },
        { "--root /s", std::nullopt, true, "unknown option \"/s\"" },
        { "--no-music", std::nullopt, false, "say where to draw" },
    };
    // A help request skips every other check. A refusal is matched only on how it starts, because
    // the full message goes on, as the startup tests show with the list of known options.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        const auto parsed = core::ParseHostedCommand(row.command);
        EXPECT_EQ(row.help, parsed.help);
        if (row.help)
            continue;
        if (row.error) {
            EXPECT_TRUE(parsed.error.starts_with(row.error)) << parsed.error;
            continue;
        }
        // Only an accepted command, with an empty error, has its window and music compared.
        EXPECT_EQ("", parsed.error);
        EXPECT_EQ(row.window, parsed.window);
        EXPECT_EQ(row.music, parsed.music);
    }
}

}

}
