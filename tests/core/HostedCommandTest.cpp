#include "core/HostedCommand.h"

#include <gtest/gtest.h>

#include <optional>

using platform::HWND;

namespace {

TEST(HostedCommand, OnlyAHostsOptionFirstSelectsTheMode)
{
    struct Row {
        const char* command;
        bool hosted;
    };
    const Row rows[] = {
        { "--root", true },
        { "-root", true },
        { "--window-id 5", true },
        { "-window-id", true },
        { "--no-music --root", true },
        { "  --root", true },
        { "--ROOT", false },
        { "---root", false },
        { "/s --root", false },
        { "/s", false },
        { "--help", false },
        { "-reverse", false },
        { "", false },
        { "root", false },
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.hosted, SSaver1::IsHostedCommand(row.command)) << row.command;
}

TEST(HostedCommand, ParseTable)
{
    struct Row {
        const char* command;
        std::optional<HWND> window;
        bool music;
        const char* error; // what the refusal starts with; null when accepted
    };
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
        { "--root /s", std::nullopt, true, "unknown option \"/s\"" },
        { "--no-music", std::nullopt, false, "say where to draw" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        const auto parsed = SSaver1::ParseHostedCommand(row.command);
        if (row.error) {
            EXPECT_TRUE(parsed.error.starts_with(row.error)) << parsed.error;
            continue;
        }
        EXPECT_EQ("", parsed.error);
        EXPECT_EQ(row.window, parsed.window);
        EXPECT_EQ(row.music, parsed.music);
    }
}

}
