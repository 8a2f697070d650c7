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

template <class Control>
Control& control(const QWidget& window, const char* name)
{
    auto* found = window.findChild<Control*>(QString::fromLatin1(name));
    if (!found)
        ADD_FAILURE() << "no control " << name;
    return *found;
}

inline ShowCanvas& picBG(const QWidget& show) { return control<ShowCanvas>(show, "picBG"); }
inline QLabel& Label1(const QWidget& show) { return control<QLabel>(show, "Label1"); }
inline platform::WindowTimer& Timer1(const QWidget& show) { return control<platform::WindowTimer>(show, "Timer1"); }
// The satellite, the one image drawn on the picture.
inline const Image& imgSat(const QWidget& show) { return *picBG(show).images().front(); }

inline QLabel* Picture1(const QWidget& dialog) { return &control<QLabel>(dialog, "Picture1"); }
inline CaptionFrame* Frame1(const QWidget& dialog) { return &control<CaptionFrame>(dialog, "Frame1"); }
inline CheckBox* chkPlaySound(const QWidget& dialog) { return &control<CheckBox>(dialog, "chkPlaySound"); }
inline CaptionFrame* Frame2(const QWidget& dialog) { return &control<CaptionFrame>(dialog, "Frame2"); }
inline QLabel* Label1Of(const QWidget& dialog) { return &control<QLabel>(dialog, "Label1"); }
inline QLabel* Label3(const QWidget& dialog) { return &control<QLabel>(dialog, "Label3"); }
inline LinkLabel* Label2(const QWidget& dialog) { return &control<LinkLabel>(dialog, "Label2"); }
inline QLabel* Label5(const QWidget& dialog) { return &control<QLabel>(dialog, "Label5"); }
inline QPushButton* btnCancel(const QWidget& dialog) { return &control<QPushButton>(dialog, "btnCancel"); }
inline QPushButton* btnOK(const QWidget& dialog) { return &control<QPushButton>(dialog, "btnOK"); }
