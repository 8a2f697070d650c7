// A stand-in for the 95 family's password.cpl. Built with
// KORIMBO_PASSWORD_ENTRY it has the check, which answers with the handle of
// the window it was given, so that a test sees what reached it; built
// without, it has no entry at all.

#include <windows.h>

#ifdef KORIMBO_PASSWORD_ENTRY
extern "C" __attribute__((dllexport)) BOOL WINAPI VerifyScreenSavePwd(HWND window)
{
    return static_cast<BOOL>(reinterpret_cast<INT_PTR>(window));
}
#endif
