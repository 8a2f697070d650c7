#include "core/SSaver1.h"
#include "windows/Win32Forms.h"
#include "windows/gui/DialogKeys.h"
#include "windows/platform/Win32Platform.h"

#include <windows.h>
#include <objbase.h>

#include <cstdlib>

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
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (win32::TakeDialogMessage(message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const ComApartment com;
    platform::Win32Platform system;
    SSaver1::InstallPlatform(&system.seams());
    Win32Forms forms;
    SSaver1::RunHandler([&forms] { SSaver1::Main(forms); });
    const int status = forms.AnyWindowShown() ? messageLoop() : EXIT_SUCCESS;
    forms.UnloadAll();
    SSaver1::InstallPlatform(nullptr);
    return status;
}
