#include "windows/gui/DialogKeys.h"

namespace korimbo::win32 {

namespace {

// The mark of such a window, in its list of properties.
constexpr wchar_t Mark[] = L"Korimbo.DialogKeys";

}

void WithDialogKeys(::HWND window) { ::SetPropW(window, Mark, window); }

void WithoutDialogKeys(::HWND window) { ::RemovePropW(window, Mark); }

bool TakeDialogMessage(MSG& message)
{
    const ::HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    return root && ::GetPropW(root, Mark) && ::IsDialogMessageW(root, &message);
}

}
