#pragma once

// The test thread's message loop, run for as long as a test waits on it.

#include <functional>

namespace korimbo {

// Dispatches the thread's messages until `done` is true, for at most ten
// seconds; returns whether it became true. `done` is asked after each
// message and every few milliseconds.
bool RunMessagesUntil(const std::function<bool()>& done);

// Dispatches the thread's messages until every message posted before the
// call has been dispatched; false when that took past the bound.
bool RunPostedMessages();

}
