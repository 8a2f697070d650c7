// The show's frame at the display's scale: where each part stands, what a
// tick changes, and what lies under a point. Drawn into memory the way a
// front end draws it.

#include "core/ShowLayout.h"
#include "core/ShowScene.h"
#include "core/Twips.h"
#include "tests/fakes/MemoryCanvas.h"
#include "tests/fakes/ShowFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace korimbo {

using namespace fakes;

namespace {

// Every test here starts as a running show on the NT family with the pointer hidden, because the
// constructor calls showing().
class ShowSceneTest : public ShowFixture {
protected:
    ShowSceneTest() { showing(); }

    // The picture centred in a window with a margin of `margin` device
    // pixels around it at `scale`.
    core::Size centreWithMargin(double scale, int margin)
    {
        show.SetScale(scale);
        const core::Rect box = show.Scene().Box();
        // The window is the box plus the margin on each side, in device pixels: at scale 1 with
        // margin 10, 802 by 602 becomes 822 by 622.
        const core::Size window { box.width + 2 * margin, box.height + 2 * margin };
        // CentreIn takes layout units, so device pixels are divided by the scale and converted to
        // twips, then rounded to whole twips.
        show.CentreIn({ static_cast<int>(std::lround(window.width / scale * core::Twips::PerPixel)),
            static_cast<int>(std::lround(window.height / scale * core::Twips::PerPixel)) });
        return window;
    }
};

TEST_F(ShowSceneTest, PartsScaleFromTheLayoutRoundedToWholeDevicePixels)
{
    struct Row {
        double scale;
        core::Size box;
        int border;
        core::Rect satellite;
        core::Rect caption;
        int fontPixels;
    };
    // Inside the border: the satellite at (661, 21) layout pixels, the
    // caption at (559, 565).
    const Row rows[] = {
        { 1, { 802, 602 }, 1, { 661, 21, 135, 243 }, { 559, 565, 231, 25 }, 19 },
        { 1.25, { 1003, 753 }, 1, { 826, 26, 169, 304 }, { 699, 706, 289, 31 }, 24 },
        { 1.5, { 1203, 903 }, 2, { 992, 32, 203, 365 }, { 839, 848, 347, 38 }, 29 },
        { 2, { 1604, 1204 }, 2, { 1322, 42, 270, 486 }, { 1118, 1130, 462, 50 }, 38 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("scale " + std::to_string(row.scale));
        show.SetScale(row.scale);
        const core::ShowScene& scene = show.Scene();
        EXPECT_EQ(row.box, scene.Box().size());
        const core::Rect inside = scene.Inside();
        // The border's width is the gap between the box's left edge and the inside; the next check
        // expects the same gap on the right.
        EXPECT_EQ(row.border, inside.left - scene.Box().left);
        EXPECT_EQ(scene.Box().right() - row.border, inside.right());
        EXPECT_EQ(inside.size(), scene.PictureSize(core::ScenePicture::Background));
        // Parts are compared relative to the inside's top-left, so the table holds layout offsets
        // times the scale rather than screen positions.
        EXPECT_EQ(row.satellite, scene.Satellite().translated({ -inside.left, -inside.top }));
        EXPECT_EQ(row.satellite.size(), scene.PictureSize(core::ScenePicture::Satellite));
        EXPECT_EQ(row.caption, scene.CaptionArea().translated({ -inside.left, -inside.top }));
        EXPECT_EQ(row.fontPixels, scene.Font().pixelHeight);
        EXPECT_EQ(core::ShowLayout::CaptionFontPoints, scene.Font().points);
    }
}

TEST_F(ShowSceneTest, ThePictureStandsCentredOnTheScreenAtEveryScale)
{
    struct Row {
        double scale;
        core::Size screen;
        core::Point box;
    };
    // The corner is half the spare room, halves rounded up: (1024 − 802) / 2 = 111 and (2560 −
    // 1003) / 2 = 778.5, which gives 779.
    const Row rows[] = {
        { 1, { 1024, 768 }, { 111, 83 } },
        { 1.25, { 2560, 1440 }, { 779, 344 } },
        { 1.5, { 2560, 1440 }, { 679, 269 } },
        { 2, { 2560, 1440 }, { 478, 118 } },
        { 2, { 3840, 2160 }, { 1118, 478 } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("scale " + std::to_string(row.scale));
        show.SetScale(row.scale);
        // Unlike centreWithMargin, this conversion truncates to whole twips rather than rounding.
        show.CentreIn({ static_cast<int>(row.screen.width / row.scale * core::Twips::PerPixel),
            static_cast<int>(row.screen.height / row.scale * core::Twips::PerPixel) });
        const core::Rect box = show.Scene().Box();
        EXPECT_EQ(row.box, box.topLeft());
        // One pixel of difference between the two margins is allowed, because an odd amount of
        // spare room cannot split evenly.
        EXPECT_LE(std::abs((row.screen.width - box.right()) - box.left), 1) << "centred across";
        EXPECT_LE(std::abs((row.screen.height - box.bottom()) - box.top), 1) << "centred down";
    }
}

// At scale 1 the frame is the layout's pixels: the border, the picture
// inside it, a beam's fixed end, the satellite and the caption.
TEST_F(ShowSceneTest, AtScaleOneEachPartIsWhereTheLayoutPutsIt)
{
    const core::Size window = centreWithMargin(1, 10);
    const core::ShowScene& scene = show.Scene();
    MemoryCanvas canvas(scene, window);
    const core::Rect whole = canvas.whole();
    scene.Compose({ &whole, 1 }, canvas);
    const core::Point box = scene.Box().topLeft();
    // Coordinates relative to the box's top-left; the picture starts one pixel in, past the
    // border, which is why the twips positions below add 1.
    const auto at = [&](int x, int y) { return canvas.at({ box.x + x, box.y + y }); };
    EXPECT_EQ(0u, canvas.at({ 0, 0 })) << "the window is black";
    EXPECT_EQ(0u, at(0, 300)) << "the border";
    // The box is 802 pixels wide, so 801 is its last column and row.
    EXPECT_EQ(0u, at(801, 601)) << "the border's far corner";
    EXPECT_NE(0u, at(1, 300)) << "the picture";
    EXPECT_EQ(0x404040u, at(core::Twips::ToPixels(4035) + 1, core::Twips::ToPixels(1455) + 1)) << "a beam's end";
    EXPECT_NE(at(1, 300), at(core::Twips::ToPixels(9915) + 1, core::Twips::ToPixels(315) + 1)) << "the satellite";
    // Composing the whole window must reach every pixel, including the margin around the box.
    for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x)
            ASSERT_NE(MemoryCanvas::Unpainted, canvas.at({ x, y })) << "unpainted at " << x << ", " << y;
}

// A window that draws only the changed boxes after each tick ends with what
// drawing the whole frame afresh gives: through two background changes and
// caption changes, at the scales of desktops and of a host's small pane.
TEST_F(ShowSceneTest, EachTickLeavesWhatAFullRepaintWould)
{
    // Over 450 ticks the caption changes four times, and the full-repaint comparison runs every
    // 15th tick.
    constexpr int Ticks = 450;
    constexpr int CheckEvery = 15;
    constexpr int CaptionEvery = 100;
    // 200 / 802 makes the 802-pixel box about 200 device pixels wide, the size of a small preview
    // pane.
    for (const double scale : { 1.0, 1.25, 1.5, 2.0, 200.0 / 802 }) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        // The show state is reset for each scale, so every pass starts from the first picture with
        // the satellite moving the same way.
        core::Program.Show = {};
        core::Program.SatDirection = 1;
        const core::Size window = centreWithMargin(scale, 6);
        const core::ShowScene& scene = show.Scene();
        MemoryCanvas onScreen(scene, window);
        const core::Rect whole = onScreen.whole();
        scene.Compose({ &whole, 1 }, onScreen);
        // Drops the boxes queued during setup, so that only what each tick reports is replayed.
        view.changes.clear();
        const int windowPaints = view.windowPaints;
        for (int tick = 1; tick <= Ticks; ++tick) {
            // Taken before the tick, so that a background change can be noticed afterwards.
            const auto picture = core::Program.Show.PictureIndex;
            show.Timer1_Timer();
            if (tick % CaptionEvery == 0)
                show.Timer2_Timer();
            // A tick must report changed boxes through view.changes and never ask for a
            // whole-window paint.
            ASSERT_EQ(windowPaints, view.windowPaints) << "a tick is drawn box by box";
            scene.Compose(view.changes, onScreen);
            view.changes.clear();
            // A full repaint is also compared on any tick that changed the background, not only on
            // every 15th tick.
            if (tick % CheckEvery != 0 && core::Program.Show.PictureIndex == picture)
                continue;
            MemoryCanvas afresh(scene, window);
            scene.Compose({ &whole, 1 }, afresh);
            ASSERT_TRUE(onScreen.pixels() == afresh.pixels()) << "tick " << tick;
        }
        // Ensures that the 450 ticks crossed at least two background changes, so those ticks were
        // compared.
        EXPECT_GE(core::Program.Show.PictureIndex, 2) << "two background changes";
    }
}

TEST_F(ShowSceneTest, APointIsTheWindowsThePicturesOrAControls)
{
    struct Row {
        double scale;
        const char* where;
        core::Point offset;
        core::ShowSurface surface;
        float xTwips;
    };
    // Offsets from the picture box's top-left corner, which stands at
    // (111, 83) at scale 1 and (222, 166) at scale 2.
    const Row rows[] = {
        { 1, "the window left of the box", { -111, 0 }, core::ShowSurface::Window, 0 },
        { 1, "the window right of the box", { 802, 10 }, core::ShowSurface::Window, 913 * 15 },
        { 1, "the border", { 0, 10 }, core::ShowSurface::Picture, -15 },
        { 1, "the picture", { 11, 10 }, core::ShowSurface::Picture, 150 },
        { 1, "the satellite", { 700, 100 }, core::ShowSurface::Control, 0 },
        { 1, "the caption", { 600, 580 }, core::ShowSurface::Control, 0 },
        { 2, "the window", { -22, 0 }, core::ShowSurface::Window, 100 * 15 },
        { 2, "the picture", { 22, 10 }, core::ShowSurface::Picture, 150 },
        { 2, "the satellite", { 1400, 200 }, core::ShowSurface::Control, 0 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.where);
        show.SetScale(row.scale);
        // The same twips at both scales, so the box stands at (222, 166) at scale 2: (2048 − 1604)
        // / 2 = 222.
        show.CentreIn({ 1024 * core::Twips::PerPixel, 768 * core::Twips::PerPixel });
        const core::Point box = show.Scene().Box().topLeft();
        const core::ShowHit hit = show.Scene().HitTest({ box.x + row.offset.x, box.y + row.offset.y });
        EXPECT_EQ(row.surface, hit.surface);
        EXPECT_EQ(row.xTwips, hit.xTwips);
    }
}

TEST_F(ShowSceneTest, AScaleIsAPositiveNumber)
{
    // Zero, negatives, NaN and infinity must all be refused with invalid_argument.
    for (const double scale : { 0.0, -1.0, std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity() })
        EXPECT_THROW(show.SetScale(scale), std::invalid_argument) << scale;
}

}

}
