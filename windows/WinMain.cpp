/*
 * Entry point: joins a single-threaded COM apartment, installs the Win32 platform for the core
 * logic, builds the forms and runs core::Main under RunHandler. A message loop runs only if a
 * window was left showing. The forms are then unloaded and the platform removed.
 */
#include "core/SSaver1.h"
#include "windows/Win32Forms.h"
#include "windows/gui/DialogKeys.h"
#include "windows/platform/Win32Platform.h"

#include <windows.h>
#include <objbase.h>

#include <cstdlib>

namespace korimbo::win32 {

namespace {

// The pictures are decoded through COM, on this thread.
class ComApartment {
public:
    ComApartment() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE); }
    ~ComApartment() { ::CoUninitialize(); }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
};

// The settings dialog takes its keys through the dialog manager.
int messageLoop()
{
    MSG message;
    // GetMessageW answers 0 for WM_QUIT and -1 on failure, and either one ends the loop; after
    // WM_QUIT, wParam holds the exit code that was posted with it.
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (TakeDialogMessage(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}

}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    using namespace korimbo;
    // Declared first, so it is destroyed last, after the forms and the platform.
    const win32::ComApartment com;
    win32::Win32Platform system;
    core::InstallPlatform(&system.seams());
    win32::Win32Forms forms;
    core::RunHandler([&forms] { core::Main(forms); });
    const int status = forms.AnyWindowShown() ? win32::messageLoop() : EXIT_SUCCESS;
    // The windows are destroyed while the platform is still installed.
    forms.UnloadAll();
    core::InstallPlatform(nullptr);
    return status;
}
