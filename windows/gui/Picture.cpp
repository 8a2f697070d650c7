/*
 * Loads pictures from the program's resources into 32-bit top-down pixel arrays and copies them
 * into DIB sections that Picture owns. DecodedPixels goes through a WIC factory, a memory stream,
 * a decoder, the first frame and a format converter. BitmapPixels lets LoadImage read a BMP and
 * GetDIBits convert it. Each failing step throws RuntimeError, and the Held wrappers release the
 * COM objects already made as the exception leaves.
 */
#include "windows/gui/Picture.h"

#include "core/RuntimeError.h"
#include "windows/gui/Window.h"

#include <wincodec.h>

#include <algorithm>
#include <utility>

namespace korimbo::win32 {

namespace {

using core::RuntimeError;

// A COM interface held for a scope.
template <class Interface>
class Held {
public:
    Held() = default;
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held()
    {
        if (m_pointer)
            m_pointer->Release();
    }
    // Only for a Held that is still empty: a pointer already held would be overwritten without
    // Release.
    Interface** out() { return &m_pointer; }
    Interface* operator->() const { return m_pointer; }
    Interface* get() const { return m_pointer; }

private:
    Interface* m_pointer = nullptr;
};

void check(HRESULT result)
{
    if (FAILED(result))
        throw core::RuntimeError::InvalidPicture();
}

// 32 bits a pixel, rows from the top.
BITMAPINFO screenFormat(SIZE size)
{
    BITMAPINFO format {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = size.cx;
    // A negative height makes the rows run from the top, as Pixels keeps them; for example, 640 by
    // 480 gives biHeight -480.
    format.bmiHeader.biHeight = -size.cy;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    return format;
}

std::pair<const BYTE*, DWORD> resourceBytes(int resourceId)
{
    const HRSRC found = ::FindResourceW(ProgramInstance(), MAKEINTRESOURCEW(resourceId), reinterpret_cast<LPCWSTR>(RT_RCDATA));
    // Each step runs only if the one before produced something, so a missing resource and an
    // unloadable one both end in the same throw.
    const HGLOBAL loaded = found ? ::LoadResource(ProgramInstance(), found) : nullptr;
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes)
        throw core::RuntimeError::InvalidPicture();
    return { static_cast<const BYTE*>(bytes), ::SizeofResource(ProgramInstance(), found) };
}

}

Picture::Picture(HBITMAP bitmap, SIZE size)
    : m_bitmap(bitmap)
    , m_size(size)
{
}

Picture::Picture(Picture&& other) noexcept
    : m_bitmap(std::exchange(other.m_bitmap, nullptr))
    , m_size(other.m_size)
{
}

Picture& Picture::operator=(Picture&& other) noexcept
{
    std::swap(m_bitmap, other.m_bitmap);
    std::swap(m_size, other.m_size);
    return *this;
}

Picture::~Picture()
{
    if (m_bitmap)
        ::DeleteObject(m_bitmap);
}

HBITMAP ScreenBitmap(SIZE size, void*& pixels)
{
    const BITMAPINFO format = screenFormat(size);
    const HBITMAP bitmap = ::CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (!bitmap)
        throw core::RuntimeError::OutOfMemory();
    return bitmap;
}

Pixels DecodedPixels(int resourceId)
{
    const auto [bytes, length] = resourceBytes(resourceId);
    Held<IWICImagingFactory> factory;
    check(::CoCreateInstance(
        CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory, reinterpret_cast<void**>(factory.out())));
    Held<IWICStream> stream;
    check(factory->CreateStream(stream.out()));
    // The stream reads the resource's bytes where they lie, without copying them.
    check(stream->InitializeFromMemory(const_cast<BYTE*>(bytes), length));
    Held<IWICBitmapDecoder> decoder;
    check(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnLoad, decoder.out()));
    Held<IWICBitmapFrameDecode> frame;
    // Only frame 0 is read, so an animated GIF yields just its first image.
    check(decoder->GetFrame(0, frame.out()));
    Held<IWICFormatConverter> converter;
    check(factory->CreateFormatConverter(converter.out()));
    // Converting to 32 bits a pixel with no alpha makes each pixel the four bytes of one uint32 in
    // Pixels.
    check(converter->Initialize(
        frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0, WICBitmapPaletteTypeCustom));
    UINT width = 0;
    UINT height = 0;
    check(converter->GetSize(&width, &height));

    Pixels pixels { { static_cast<int>(width), static_cast<int>(height) },
        std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height) };
    // Rows are packed at 4 bytes a pixel: a 100 by 50 picture has 400-byte rows and a 20000-byte
    // buffer, exactly the vector's size.
    const UINT stride = width * 4;
    check(converter->CopyPixels(
        nullptr, stride, stride * height, reinterpret_cast<BYTE*>(pixels.values.data())));
    return pixels;
}

Pixels BitmapPixels(int resourceId)
{
    const auto bitmap = static_cast<HBITMAP>(
        ::LoadImageW(ProgramInstance(), MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        throw core::RuntimeError::InvalidPicture();
    BITMAP description {};
    ::GetObjectW(bitmap, sizeof description, &description);
    Pixels pixels { { description.bmWidth, description.bmHeight },
        std::vector<std::uint32_t>(static_cast<std::size_t>(description.bmWidth) * description.bmHeight) };
    // GetDIBits writes in this format, so whatever depth the bitmap has comes out as 32-bit rows
    // from the top.
    BITMAPINFO format = screenFormat({ description.bmWidth, description.bmHeight });
    const HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(description.bmHeight), pixels.values.data(),
        &format, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(bitmap);
    // GetDIBits returns the number of rows it copied; fewer than the height means the copy failed.
    if (rows != description.bmHeight)
        throw core::RuntimeError::InvalidPicture();
    return pixels;
}

Picture Picture::FromPixels(const Pixels& pixels)
{
    const SIZE size { pixels.size.width, pixels.size.height };
    void* bits = nullptr;
    Picture picture(ScreenBitmap(size, bits), size);
    // The vector holds width times height values, the bitmap's own pixel count, in the same row
    // order.
    std::copy(pixels.values.begin(), pixels.values.end(), static_cast<std::uint32_t*>(bits));
    return picture;
}

Picture Picture::Decoded(int resourceId) { return FromPixels(DecodedPixels(resourceId)); }

}
