#pragma once

// The settings dialog's controls by number (GetDlgCtrlID), named as the
// dialog's logic names them. None is IDOK or IDCANCEL, which the dialog
// manager sends for Enter and Escape.

#include <stdexcept>
#include <string_view>
#include <utility>

namespace korimbo::win32::ConfigControls {

enum Id : int {
    Picture1 = 100,
    Frame1,
    chkPlaySound,
    Frame2,
    Label1,
    Label3,
    Label2,
    Label5,
    btnCancel,
    btnOK,
};

inline constexpr std::pair<std::string_view, Id> Names[] {
    { "Picture1", Picture1 },
    { "Frame1", Frame1 },
    { "chkPlaySound", chkPlaySound },
    { "Frame2", Frame2 },
    { "Label1", Label1 },
    { "Label3", Label3 },
    { "Label2", Label2 },
    { "Label5", Label5 },
    { "btnCancel", btnCancel },
    { "btnOK", btnOK },
};

// The number of the control the logic calls `name`; a name of no control
// throws, and so fails the build where it is worked out then.
constexpr Id Named(std::string_view name)
{
    for (const auto& [known, id] : Names)
        if (known == name)
            return id;
    throw std::invalid_argument("no control of that name");
}

}
