#pragma once

// What the program says to the user in a window of its own.

#include "core/RuntimeError.h"

#include <string>

namespace korimbo::core {

class Messages {
public:
    virtual ~Messages() = default;

    // A modal message box with one OK button and no icon; returns once the
    // user has closed it.
    virtual void MsgBox(const std::string& text, const std::string& title) = 0;

    // The standard report of a failure nothing caught. The real program ends
    // with a non-zero status once the user has closed it; the fake records it
    // and returns, so callers must do nothing after it.
    virtual void ReportUnhandled(const RuntimeError& error) = 0;
};

}
