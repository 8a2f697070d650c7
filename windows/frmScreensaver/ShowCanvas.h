#pragma once

// The background picture box as the show last drew it, kept in memory: the
// picture inside a one-pixel border, the beams over it, the satellite over
// them and the caption over everything. A box of it is drawn again from
// those parts after they move, and only that box goes to the screen. Each
// part is drawn whole under a clip of the box, so a pixel comes out the
// same whichever box draws it.

#include "core/Colour.h"
#include "core/Line.h"
#include "windows/gui/Picture.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace korimbo::win32 {

class ShowCanvas {
public:
    ShowCanvas(SIZE size, int border, COLORREF borderColour);
    ~ShowCanvas();
    ShowCanvas(const ShowCanvas&) = delete;
    ShowCanvas& operator=(const ShowCanvas&) = delete;

    SIZE size() const { return m_size; }
    RECT whole() const { return { 0, 0, m_size.cx, m_size.cy }; }

    // The parts, in pixels of the box, border included. The canvas owns
    // none of the pictures and lines.
    void setBackground(const Picture& picture);
    void setSatellite(const Picture& picture, POINT topLeft);
    RECT satelliteArea() const { return m_satelliteArea; }
    void addLine(const core::Line* line) { m_lines.push_back(line); }
    void setCaption(std::wstring text);
    void setCaptionColour(core::Rgb colour);
    void placeCaption(RECT area, int pixelHeight);
    RECT captionArea() const { return m_captionArea; }

    // A line's end in pixels of the box, from twips inside its border.
    POINT toBox(float xTwips, float yTwips) const;

    // Draws a box again from the parts as they are now.
    void draw(RECT box);
    // Copies a box to `target`, the canvas's top-left corner at `origin`.
    void copyTo(HDC target, POINT origin, RECT box) const;
    // The canvas's pixels, row by row from the top, 0x00RRGGBB.
    std::vector<std::uint32_t> pixels() const;

private:
    void drawBackground(RECT box);
    void drawLines(RECT box);

    SIZE m_size;
    int m_border;
    COLORREF m_borderColour;
    HDC m_dc;
    // Set as the buffer is made.
    const std::uint32_t* m_bits = nullptr;
    HBITMAP m_buffer;
    HGDIOBJ m_bufferBefore;
    // The parts' pictures, each selected into a device context of its own
    // for copying from.
    HDC m_backgroundDc;
    HGDIOBJ m_backgroundBefore = nullptr;
    SIZE m_backgroundSize {};
    HDC m_satelliteDc;
    HGDIOBJ m_satelliteBefore = nullptr;
    RECT m_satelliteArea {};
    std::vector<const core::Line*> m_lines;
    std::wstring m_caption;
    COLORREF m_captionColour = 0;
    RECT m_captionArea {};
    HFONT m_captionFont = nullptr;
};

}
