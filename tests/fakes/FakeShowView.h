#pragma once

// The show's window without a toolkit: it keeps what the show's logic last
// asked it to draw and counts the requests to close.

#include "core/ShowView.h"

#include <functional>
#include <optional>
#include <string>

namespace korimbo::fakes {

class FakeShowView final : public core::ShowView {
public:
    static constexpr core::WindowId Window = 0x700;

    float backgroundLeft = 0;
    float backgroundTop = 0;
    int background = 0;
    float satelliteTop = 0;
    std::string caption;
    std::optional<core::Rgb> captionColour;
    int beamMoves = 0;
    int paints = 0;
    int closes = 0;
    // The events that arrive when a tick lets them run; false when one of
    // them unloaded the window.
    std::function<bool()> pendingEvents = [] { return true; };

    bool DoEvents() override { return pendingEvents(); }
    void MoveBackground(float left, float top) override
    {
        backgroundLeft = left;
        backgroundTop = top;
    }
    void ShowBackground(int index) override { background = index; }
    void MoveSatellite(float top) override { satelliteTop = top; }
    void MoveBeam(const core::Line&, float) override { ++beamMoves; }
    void PaintChanges() override { ++paints; }
    void ShowCaption(std::string_view text) override { caption = text; }
    void ColourCaption(core::Rgb colour) override { captionColour = colour; }
    void Close() override { ++closes; }
    core::WindowId Handle() override { return Window; }
};

}
