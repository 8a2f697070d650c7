#pragma once

// A picture of the program's resources, decoded once into a bitmap that
// GDI copies from: JPEG and GIF through the Windows Imaging Component,
// which needs COM on the thread; BMP through LoadImage.

#include "core/Geometry.h"

#include <windows.h>

#include <cstdint>
#include <vector>

namespace korimbo::win32 {

// A picture's pixels, row by row from the top, 0x00RRGGBB each.
struct Pixels {
    core::Size size;
    std::vector<std::uint32_t> values;
};

// The pixels of a JPEG or GIF resource, and of a BMP one. Throw
// RuntimeError (Invalid picture) when the resource is missing or no picture.
Pixels DecodedPixels(int resourceId);
Pixels BitmapPixels(int resourceId);

// A bitmap in the screen's own format (32 bits a pixel, rows from the top),
// which GDI copies to the screen without converting; `pixels` receives
// where its pixels lie, 0x00RRGGBB each. Throws RuntimeError (Out of
// memory) when the system makes none.
HBITMAP ScreenBitmap(SIZE size, void*& pixels);

class Picture {
public:
    // Throws RuntimeError (Invalid picture) when the resource is missing or
    // no picture.
    static Picture Decoded(int resourceId);
    // Throws RuntimeError (Out of memory) when the system makes no bitmap.
    static Picture FromPixels(const Pixels& pixels);

    Picture(Picture&& other) noexcept;
    Picture& operator=(Picture&& other) noexcept;
    ~Picture();

    HBITMAP bitmap() const { return m_bitmap; }
    SIZE size() const { return m_size; }

private:
    Picture(HBITMAP bitmap, SIZE size);

    HBITMAP m_bitmap = nullptr;
    SIZE m_size {};
};

}
