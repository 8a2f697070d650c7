#pragma once

// The windows' controls, found by their names as a user's tools would, and
// the show's parts, where its scene puts them.

#include "linux/frmConfig/CaptionFrame.h"
#include "linux/frmConfig/CheckBox.h"
#include "linux/frmConfig/LinkLabel.h"
#include "linux/frmScreensaver/frmScreensaverWindow.h"
#include "linux/qt/Conversions.h"
#include "linux/qt/WindowTimer.h"

#include <QLabel>
#include <QPushButton>
#include <QRectF>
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

inline qt::WindowTimer& Timer1(const QWidget& show) { return control<qt::WindowTimer>(show, "Timer1"); }
inline qt::WindowTimer& Timer2(const QWidget& show) { return control<qt::WindowTimer>(show, "Timer2"); }

// The show's frame, in device pixels of its window.
inline const core::ShowScene& scene(qt::frmScreensaverWindow& show) { return show.logic().Scene(); }
// A part of the frame in the window's own pixels, at the window's device
// pixel ratio; whole where the ratio is.
inline QRectF logical(const QWidget& show, core::Rect part)
{
    const QRectF device(qt::ToQt(part));
    return { device.topLeft() / show.devicePixelRatio(), device.size() / show.devicePixelRatio() };
}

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
