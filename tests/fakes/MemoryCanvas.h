#pragma once

// A window's pixels in memory, drawn through the scene as a front end draws
// it. Its pictures are patterns with a value for every pixel, so that a
// pixel drawn from the wrong place shows; the caption is its parts filled
// with a colour that its text and colour decide.

#include "core/SceneCanvas.h"
#include "core/ShowScene.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace korimbo::fakes {

class MemoryCanvas final : public core::SceneCanvas {
public:
    MemoryCanvas(const core::ShowScene& scene, core::Size window)
        : m_scene(scene)
        , m_window(window)
        , m_pixels(static_cast<std::size_t>(window.width) * static_cast<std::size_t>(window.height), Unpainted)
    {
    }

    static constexpr std::uint32_t Unpainted = 0xFF00FF;

    core::Rect whole() const { return { 0, 0, m_window.width, m_window.height }; }
    const std::vector<std::uint32_t>& pixels() const { return m_pixels; }
    std::uint32_t at(core::Point point) const { return m_pixels[index(point.x, point.y)]; }

    void DrawPicture(core::ScenePicture picture, std::span<const core::Rect> parts, core::Point at) override
    {
        const int which = picture == core::ScenePicture::Satellite ? 100 : m_scene.Background();
        const core::Size size = m_scene.PictureSize(picture);
        eachPixel(parts, [&](int x, int y) {
            const int px = x - at.x;
            const int py = y - at.y;
            // A pixel outside the picture is a fault of the caller.
            if (px < 0 || py < 0 || px >= size.width || py >= size.height)
                return Unpainted;
            return static_cast<std::uint32_t>((which * 7919 + px * 31 + py * 131 + (px * py) % 97) & 0xFFFFFF);
        });
    }

    void Fill(core::Rgb colour, std::span<const core::Rect> parts) override
    {
        eachPixel(parts, [value = rgb(colour)](int, int) { return value; });
    }

    void DrawCaption(std::string_view text, core::Rgb colour, core::Rect, std::span<const core::Rect> parts) override
    {
        const std::uint32_t value = static_cast<std::uint32_t>(std::hash<std::string_view> {}(text)) ^ rgb(colour);
        eachPixel(parts, [value](int, int) { return value & 0xFFFFFF; });
    }

private:
    static std::uint32_t rgb(core::Rgb colour)
    {
        return (std::uint32_t { colour.red } << 16) | (std::uint32_t { colour.green } << 8) | colour.blue;
    }

    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_window.width) + static_cast<std::size_t>(x);
    }

    template <typename Value>
    void eachPixel(std::span<const core::Rect> parts, Value&& value)
    {
        for (const core::Rect& part : parts) {
            const core::Rect inWindow = core::Intersection(part, whole());
            for (int y = inWindow.top; y < inWindow.bottom(); ++y)
                for (int x = inWindow.left; x < inWindow.right(); ++x)
                    m_pixels[index(x, y)] = value(x, y);
        }
    }

    const core::ShowScene& m_scene;
    core::Size m_window;
    std::vector<std::uint32_t> m_pixels;
};

}
