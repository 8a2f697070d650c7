#pragma once

// What the show's logic asks of the window that draws it.

#include "core/ShowScene.h"
#include "core/WindowId.h"

namespace korimbo::core {

class ShowView {
public:
    virtual ~ShowView() = default;

    // Lets pending input and window events run. False when one of them
    // unloaded the window, and the show's logic with it: the caller then
    // returns at once and touches nothing of either.
    virtual bool DoEvents() = 0;

    // Puts on the screen what changed in the scene (its whole window, or its
    // changed boxes), all at once, so that no tick shows half its moves.
    virtual void PaintChanges(const ShowScene& scene) = 0;

    // Asks the window to close, which asks Form_QueryUnload first.
    virtual void Close() = 0;

    // The window, for the system's password check.
    virtual WindowId Handle() = 0;
};

}
