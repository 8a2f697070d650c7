// Writes the frame the Win32 canvas draws after a number of ticks from the
// start and of caption changes, for the comparison with the other front
// ends' frames of the same scene (tests/frames). Runs only when
// KORIMBO_FRAME_FILE names the bitmap to write; KORIMBO_FRAME_SCALE,
// KORIMBO_FRAME_TICKS and KORIMBO_FRAME_CAPTIONS give the scene.

#include "tests/fakes/CoreFixture.h"
#include "windows/frmScreensaver/frmScreensaverWindow.h"

#include <objbase.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace korimbo {

using namespace fakes;
using namespace win32;

namespace {

std::string variable(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A 32-bit top-down bitmap file of the pixels, 0x00RRGGBB each.
void writeBitmap(const std::string& path, const std::vector<std::uint32_t>& pixels, core::Size size)
{
    BITMAPINFOHEADER info {};
    info.biSize = sizeof info;
    info.biWidth = size.width;
    info.biHeight = -size.height;
    info.biPlanes = 1;
    info.biBitCount = 32;
    info.biCompression = BI_RGB;
    const DWORD bytes = static_cast<DWORD>(pixels.size() * sizeof(std::uint32_t));
    BITMAPFILEHEADER file {};
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + bytes;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(reinterpret_cast<const char*>(pixels.data()), bytes);
    ASSERT_TRUE(out.good()) << "could not write " << path;
}

class SceneFrame : public CoreFixture {
protected:
    SceneFrame() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    ~SceneFrame() override { ::CoUninitialize(); }
};

TEST_F(SceneFrame, WritesTheFrameAfterTheTicks)
{
    const std::string path = variable("KORIMBO_FRAME_FILE");
    if (path.empty())
        GTEST_SKIP() << "KORIMBO_FRAME_FILE names no frame to write";
    showing();
    frmScreensaverWindow view;
    core::frmScreensaver& logic = view.logic();
    logic.SetScale(std::stod(variable("KORIMBO_FRAME_SCALE")));
    logic.Form_Activate();
    for (int tick = std::stoi(variable("KORIMBO_FRAME_TICKS")); tick > 0; --tick)
        logic.Timer1_Timer();
    for (int caption = std::stoi(variable("KORIMBO_FRAME_CAPTIONS")); caption > 0; --caption)
        logic.Timer2_Timer();
    const core::Rect box = logic.Scene().Box();
    ASSERT_EQ(box, view.picture().area());
    writeBitmap(path, view.picture().pixels(), box.size());
    const core::Rect caption = logic.Scene().CaptionArea();
    std::ofstream sidecar(path + ".json");
    sidecar << "{\"caption\": [" << caption.left - box.left << ", " << caption.top - box.top << ", "
            << caption.width << ", " << caption.height << "]}\n";
    ASSERT_TRUE(sidecar.good()) << "could not write " << path << ".json";
}

}

}
