#pragma once

// What the show's logic asks of the window that draws it. Positions are in
// twips: the background picture's in the window, the satellite's and the
// beams' inside the picture.

#include "core/Colour.h"
#include "core/Line.h"
#include "core/WindowId.h"

#include <string_view>

namespace korimbo::core {

class ShowView {
public:
    virtual ~ShowView() = default;

    // Lets pending input and window events run. False when one of them
    // unloaded the window, and the show's logic with it: the caller then
    // returns at once and touches nothing of either.
    virtual bool DoEvents() = 0;

    virtual void MoveBackground(float left, float top) = 0;
    virtual void ShowBackground(int index) = 0;
    virtual void MoveSatellite(float top) = 0;
    // `line` has moved; its first end was at `oldY1`.
    virtual void MoveBeam(const Line& line, float oldY1) = 0;
    // Puts on the screen what the moves above changed.
    virtual void PaintChanges() = 0;

    virtual void ShowCaption(std::string_view text) = 0;
    virtual void ColourCaption(Rgb colour) = 0;

    // Asks the window to close, which asks Form_QueryUnload first.
    virtual void Close() = 0;

    // The window, for the system's password check.
    virtual WindowId Handle() = 0;
};

}
