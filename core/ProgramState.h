#pragma once

// Everything the program keeps between events, in one object: a fresh start
// is `Program = {}`, for the program and for whatever runs it more than once
// in a process (the tests and the fuzzers).

#include "core/VersionRecord.h"
#include "core/WindowEmbedding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korimbo::core {

enum : std::int32_t { RunModeNone = 0, RunModeShow = 1, RunModeConfig = 2, RunModePreview = 4, RunModeHosted = 8 };

// The OS families GetOsFamily names.
inline constexpr std::string_view Family95 = "95";
inline constexpr std::string_view FamilyNT = "NT";
inline constexpr std::string_view FamilyUnknown = "Unknown";

// The show window's own counters; a new show window starts them afresh.
struct ShowState {
    std::int16_t PictureIndex = 0;
    std::int16_t CaptionIndex = 0;
    std::int16_t MoveCount = 0;
};

struct ProgramState {
    std::int32_t RunMode = RunModeNone;
    std::int16_t PlayMusic = 0;
    // One of the families above, once the show has asked.
    std::string OsFamily;
    std::int16_t UsePassword = 0;
    std::int16_t SatDirection = 0;
    std::optional<float> LastMouseX;
    std::int32_t PreviewHost = 0;
    WindowRect PreviewRect;
    std::int32_t PreviewStyle = 0;
    VersionRecord OsInfo;
    ShowState Show;
};

inline ProgramState Program;

}
