#pragma once

// The show's window without a toolkit: it keeps what the scene held when the
// show's logic last had it drawn, and counts the requests to close.

#include "core/ShowView.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korimbo::fakes {

class FakeShowView final : public core::ShowView {
public:
    static constexpr core::WindowId Window = 0x700;

    core::Rect box;
    core::Rect satellite;
    int background = 0;
    std::string caption;
    std::optional<core::Rgb> captionColour;
    int paints = 0;
    // The boxes every paint was asked for since the test last cleared them,
    // and the paints of the whole window.
    std::vector<core::Rect> changes;
    int windowPaints = 0;
    int closes = 0;
    // The events that arrive when a tick lets them run; false when one of
    // them unloaded the window.
    std::function<bool()> pendingEvents = [] { return true; };

    bool DoEvents() override { return pendingEvents(); }
    void PaintChanges(const core::ShowScene& scene) override
    {
        ++paints;
        if (scene.WindowChanged())
            ++windowPaints;
        changes.insert(changes.end(), scene.Changes().begin(), scene.Changes().end());
        box = scene.Box();
        satellite = scene.Satellite();
        background = scene.Background();
        caption = scene.Caption();
        captionColour = scene.CaptionColour();
    }
    void Close() override { ++closes; }
    core::WindowId Handle() override { return Window; }
};

}
