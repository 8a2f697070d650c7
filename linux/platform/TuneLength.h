#pragma once

// How long a Standard MIDI File plays, read from its bytes alone: the tick of
// its last event through the tempo changes on the way. This is the moment the
// MIDI player reaches the end of the tune, so the end can be told without
// playing it.

#include <chrono>
#include <optional>
#include <string_view>

namespace korimbo::qt {

// The time from the tune's start to its last event (end of track included),
// or none when the bytes are no tune a MIDI player takes: no header, a track
// cut short or malformed, or time in SMPTE frames, which the player does not
// read.
std::optional<std::chrono::microseconds> TuneLength(std::string_view file);

}
