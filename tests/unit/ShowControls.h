#pragma once

// The show window's controls, found by their names as a user's tools would.

#include "frmScreensaver/PictureBox.h"
#include "platform/WindowTimer.h"

#include <QLabel>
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

inline PictureBox& picBG(const QWidget& show) { return control<PictureBox>(show, "picBG"); }
inline QLabel& Label1(const QWidget& show) { return control<QLabel>(show, "Label1"); }
inline platform::WindowTimer& Timer1(const QWidget& show) { return control<platform::WindowTimer>(show, "Timer1"); }
// The satellite, the one image drawn on the picture.
inline const Image& imgSat(const QWidget& show) { return *picBG(show).images().front(); }
