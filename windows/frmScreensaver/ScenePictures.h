#pragma once

// The show's pictures at the sizes the scene asks of them: each background
// decoded when it is first shown and the satellite when it is first drawn,
// each resampled once for a size and kept at it until a new scale asks for
// another.

#include "core/Geometry.h"
#include "core/ShowLayout.h"
#include "windows/gui/Picture.h"

#include <array>
#include <optional>

namespace korimbo::win32 {

class ScenePictures {
public:
    // Throw RuntimeError when a picture cannot be decoded or made.
    const Picture& background(int index, core::Size size);
    const Picture& satellite(core::Size size);

private:
    std::array<std::optional<Picture>, core::ShowLayout::BackgroundCount> m_backgrounds;
    std::optional<Picture> m_satellite;
};

}
