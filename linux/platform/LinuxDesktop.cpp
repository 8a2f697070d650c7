/*
 * Forwards each Desktop call: hiding from the taskbar to SkipTaskbar, staying on top to m_onTop,
 * holding input to the InputHold given at construction.
 */
#include "linux/platform/LinuxDesktop.h"

#include "linux/x11/InputHold.h"
#include "linux/x11/TaskbarHint.h"

namespace korimbo::qt {

LinuxDesktop::LinuxDesktop(InputHold& input)
    : m_input(input)
{
}

void LinuxDesktop::HideFromTaskbar(QWidget& window) { SkipTaskbar(window); }

void LinuxDesktop::KeepOnTop(QWidget& window) { m_onTop.keep(window); }

void LinuxDesktop::HoldInput(QWidget& window) { m_input.take(window); }

}
