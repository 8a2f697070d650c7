// A host's window smaller than the picture box shows the scene laid out
// below a device pixel to a pixel of the layout: the box, centred in an area
// as many times larger as the scale is small, must stand whole in the
// host's window, its border a device pixel still, and the picture's own
// controls, the satellite and the caption, within the border.

#include "core/ShowLayout.h"
#include "core/ShowScene.h"
#include "core/Twips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace korimbo {

namespace {

// Where the satellite and the caption are drawn.
class ControlsCanvas final : public core::SceneCanvas {
public:
    std::vector<core::Rect> controls;

    void DrawPicture(core::ScenePicture picture, std::span<const core::Rect> parts, core::Point) override
    {
        if (picture == core::ScenePicture::Satellite)
            controls.insert(controls.end(), parts.begin(), parts.end());
    }
    void Fill(core::Rgb, std::span<const core::Rect>) override { }
    void DrawCaption(std::string_view, core::Rgb, core::Rect, std::span<const core::Rect> parts) override
    {
        controls.insert(controls.end(), parts.begin(), parts.end());
    }
};

TEST(SceneShrunk, TheBoxStandsWholeInTheWindowItWasShrunkFor)
{
    struct Row {
        const char* window;
        int width;
        int height;
    };
    const Row rows[] = {
        { "a settings program's preview pane", 200, 150 },
        { "a small preview pane", 152, 112 },
        { "a netbook's screen", 1024, 600 },
        { "a window a little narrower than the box", 700, 500 },
        { "a strip", 100, 400 },
    };
    const double boxWidth = core::Twips::ToPixels(core::ShowLayout::BackgroundWidth);
    const double boxHeight = core::Twips::ToPixels(core::ShowLayout::BackgroundHeight);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        const double scale = std::min({ 1.0, row.width / boxWidth, row.height / boxHeight });
        // The area the box is centred in, in pixels of the layout.
        const double areaWidth = std::ceil(row.width / scale);
        const double areaHeight = std::ceil(row.height / scale);
        core::ShowScene scene;
        scene.SetScale(scale);
        scene.MoveBox(static_cast<float>((areaWidth * core::Twips::PerPixel - core::ShowLayout::BackgroundWidth) / 2),
            static_cast<float>((areaHeight * core::Twips::PerPixel - core::ShowLayout::BackgroundHeight) / 2));
        const core::Rect box = scene.Box();
        const core::Rect window { 0, 0, row.width, row.height };
        EXPECT_TRUE(window.contains(box)) << "box " << box.left << "," << box.top << " " << box.width << "x"
                                          << box.height;
        const core::Rect inside = scene.Inside();
        EXPECT_EQ(1, inside.left - box.left) << "a border of one device pixel";
        EXPECT_EQ(1, box.bottom() - inside.bottom());
        EXPECT_EQ(scene.PictureSize(core::ScenePicture::Background), inside.size());
        ControlsCanvas canvas;
        scene.Compose({ &box, 1 }, canvas);
        ASSERT_EQ(2u, canvas.controls.size()) << "the satellite and the caption are drawn";
        for (const core::Rect& part : canvas.controls)
            EXPECT_TRUE(inside.contains(part)) << "a control drawn on the border";
    }
}

}

}
