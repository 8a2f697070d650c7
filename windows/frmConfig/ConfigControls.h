#pragma once

// The settings dialog's controls by number (GetDlgCtrlID), named as the
// dialog's logic names them. None is IDOK or IDCANCEL, which the dialog
// manager sends for Enter and Escape.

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

}
