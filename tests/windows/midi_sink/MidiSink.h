#pragma once

// What the tests know of the recording MIDI output: the name it gives its
// device, and the environment variable that names its record, a file to
// which it appends one line per short message it is sent and one each time
// a client opens it:
//
//     <ms> <status> <data1> <data2>
//     <ms> open
//
// the time in decimal from the system's monotonic millisecond clock
// (GetTickCount64), the message's three bytes in two hex digits each.
// Without the variable nothing is recorded.

inline constexpr wchar_t SinkDeviceName[] = L"Korimbo MIDI sink";
inline constexpr wchar_t SinkRecordVariable[] = L"KORIMBO_MIDI_RECORD";
inline constexpr char SinkOpenWord[] = "open";
