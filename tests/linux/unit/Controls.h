#pragma once

// The windows' controls, found by their names as a user's tools would.

#include "linux/frmConfig/CaptionFrame.h"
#include "linux/frmConfig/CheckBox.h"
#include "linux/frmConfig/LinkLabel.h"
#include "linux/frmScreensaver/ShowCanvas.h"
#include "linux/qt/WindowTimer.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace korimbo {

template <class Control>
Control& control(const QWidget& window, const char* name)
{
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control " << name;
    return *found;
}

inline qt::ShowCanvas& picBG(const QWidget& show) { return control<qt::ShowCanvas>(show, "picBG"); }
inline QLabel& Label1(const QWidget& show) { return control<QLabel>(show, "Label1"); }
inline qt::WindowTimer& Timer1(const QWidget& show) { return control<qt::WindowTimer>(show, "Timer1"); }
// The satellite, the one image drawn on the picture.
inline const qt::Image& imgSat(const QWidget& show) { return *picBG(show).images().front(); }

inline QLabel* Picture1(const QWidget& dialog) { return &control<QLabel>(dialog, "Picture1"); }
inline qt::CaptionFrame* Frame1(const QWidget& dialog) { return &control<qt::CaptionFrame>(dialog, "Frame1"); }
inline qt::CheckBox* chkPlaySound(const QWidget& dialog) { return &control<qt::CheckBox>(dialog, "chkPlaySound"); }
inline qt::CaptionFrame* Frame2(const QWidget& dialog) { return &control<qt::CaptionFrame>(dialog, "Frame2"); }
inline QLabel* Label1Of(const QWidget& dialog) { return &control<QLabel>(dialog, "Label1"); }
inline QLabel* Label3(const QWidget& dialog) { return &control<QLabel>(dialog, "Label3"); }
inline qt::LinkLabel* Label2(const QWidget& dialog) { return &control<qt::LinkLabel>(dialog, "Label2"); }
inline QLabel* Label5(const QWidget& dialog) { return &control<QLabel>(dialog, "Label5"); }
inline QPushButton* btnCancel(const QWidget& dialog) { return &control<QPushButton>(dialog, "btnCancel"); }
inline QPushButton* btnOK(const QWidget& dialog) { return &control<QPushButton>(dialog, "btnOK"); }

}
