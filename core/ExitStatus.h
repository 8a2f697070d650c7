#pragma once

// The statuses the program leaves with, the same on every system: 0 when it
// ends as asked.

namespace korimbo::core {

// After the report of a failure nothing caught.
inline constexpr int UnhandledFailureStatus = 1;
// When its command line cannot be followed.
inline constexpr int RefusedCommandStatus = 2;

}
