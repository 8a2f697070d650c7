#pragma once

// The show's picture box as it was last drawn, kept in memory in device
// pixels: the scene composes the boxes that changed into it, and only those
// go to the screen. It does what the scene asks and nothing else: copies
// from the pictures resampled for the scene's scale, fills, the caption's
// text.

#include "core/SceneCanvas.h"
#include "core/ShowScene.h"
#include "windows/frmScreensaver/ScenePictures.h"

#include <windows.h>

#include <cstdint>
#include <span>
#include <vector>

namespace korimbo::win32 {

class ShowCanvas final : private core::SceneCanvas {
public:
    ShowCanvas();
    ~ShowCanvas() override;
    ShowCanvas(const ShowCanvas&) = delete;
    ShowCanvas& operator=(const ShowCanvas&) = delete;

    // Draws `boxes` of the scene, in device pixels of the window and within
    // its picture box, as the scene is now. Throws RuntimeError when a
    // picture or the memory for the box cannot be made.
    void draw(const core::ShowScene& scene, std::span<const core::Rect> boxes);
    // Where the picture box stood in the window when last drawn.
    core::Rect area() const { return m_area; }
    // Copies `box` of the window, as far as it lies in the picture box, to
    // `target`, a device context of the window.
    void copyTo(HDC target, core::Rect box) const;
    // The picture box's pixels, row by row from the top, 0x00RRGGBB.
    std::vector<std::uint32_t> pixels() const;

private:
    void DrawPicture(core::ScenePicture picture, std::span<const core::Rect> parts, core::Point at) override;
    void Fill(core::Rgb colour, std::span<const core::Rect> parts) override;
    void DrawCaption(std::string_view text, core::Rgb colour, core::Rect area,
        std::span<const core::Rect> parts) override;

    // The memory for a picture box of `size`, made afresh for a new size.
    void fit(core::Size size);
    void useFont(const core::CaptionFont& font);
    // A box of the window in pixels of the memory.
    RECT local(const core::Rect& box) const;

    ScenePictures m_pictures;
    const Picture* m_background = nullptr;
    const Picture* m_satellite = nullptr;
    core::Rect m_area;
    HDC m_dc;
    HBITMAP m_buffer = nullptr;
    HGDIOBJ m_bufferBefore = nullptr;
    const std::uint32_t* m_bits = nullptr;
    // The pictures are selected into this one in turn to be copied from.
    HDC m_pictureDc;
    HGDIOBJ m_pictureBefore = nullptr;
    HFONT m_font = nullptr;
    int m_fontHeight = 0;
};

}
