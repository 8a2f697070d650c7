/*
 * Makes a popup window of its own class that is never shown.
 */
#include "windows/gui/HiddenOwner.h"

namespace korimbo::win32 {

HiddenOwner::HiddenOwner() { create({ L"KorimboOwner", 0, nullptr, nullptr }, WS_POPUP, 0, {}, nullptr, L"Korimbo"); }

}
