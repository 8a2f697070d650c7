#pragma once

// What a window does to draw the show's scene, and all it does: fill parts
// of the window from a picture, fill them with a colour, draw the caption's
// text. Positions are in device pixels of the window.

#include "core/Colour.h"
#include "core/Geometry.h"

#include <span>
#include <string_view>

namespace korimbo::core {

enum class ScenePicture { Background, Satellite };

class SceneCanvas {
public:
    virtual ~SceneCanvas() = default;

    // Fills `parts` from `picture`, as resampled to the scene's size for it
    // (ShowScene::PictureSize), its top-left corner at `at`.
    virtual void DrawPicture(ScenePicture picture, std::span<const Rect> parts, Point at) = 0;
    virtual void Fill(Rgb colour, std::span<const Rect> parts) = 0;
    // The caption's text on one line, centred in `area`, in the scene's
    // caption font, over what `parts` hold already and within them only.
    // The parts may overlap; their common pixels take the text once.
    virtual void DrawCaption(std::string_view text, Rgb colour, Rect area, std::span<const Rect> parts) = 0;
};

}
