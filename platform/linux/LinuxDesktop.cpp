/*
 * Routes each desktop request for a window: taskbar hiding to SkipTaskbar, staying on top to
 * m_onTop, and input holding to the shared InputHold.
 */
#include "platform/linux/LinuxDesktop.h"

#include "platform/linux/InputHold.h"
#include "platform/linux/TaskbarHint.h"

namespace platform {

LinuxDesktop::LinuxDesktop(InputHold& input)
    : m_input(input)
{
}

void LinuxDesktop::HideFromTaskbar(QWidget& window) { SkipTaskbar(window); }

void LinuxDesktop::KeepOnTop(QWidget& window) { m_onTop.keep(window); }

void LinuxDesktop::HoldInput(QWidget& window) { m_input.take(window); }

}
