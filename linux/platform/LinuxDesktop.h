#pragma once

// The desktop's services for our top-level windows on X11: the task bar
// hint, the top of the stack and the hold on input.

#include "linux/platform/Desktop.h"
#include "linux/x11/StayOnTop.h"

namespace korimbo::qt {

class InputHold;

class LinuxDesktop final : public Desktop {
public:
    explicit LinuxDesktop(InputHold& input);

    void HideFromTaskbar(QWidget& window) override;
    void KeepOnTop(QWidget& window) override;
    void HoldInput(QWidget& window) override;

private:
    InputHold& m_input;
    StayOnTop m_onTop;
};

}
