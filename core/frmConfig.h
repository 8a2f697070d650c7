#pragma once

// The settings dialog's logic: the Music option loaded into the check box,
// written back by OK, left alone by Cancel, and the web link opened by the
// desktop. Its window (a ConfigView) shows the controls.

#include "core/WindowId.h"

#include <cstdint>

namespace korimbo::core {

class ConfigView {
public:
    virtual ~ConfigView() = default;

    // chkPlaySound's value, 0 to 2, and its enabled state.
    virtual std::int16_t MusicValue() = 0;
    virtual void SetMusicValue(std::int16_t value) = 0;
    virtual void EnableMusic() = 0;

    // The dialog's window, which owns what the link opens.
    virtual WindowId Handle() = 0;
};

class frmConfig {
public:
    explicit frmConfig(ConfigView& view);

    // Throws RuntimeError when the stored option is no number or no state
    // the box can hold.
    void Form_Load();
    void btnOK_Click();
    void btnCancel_Click();
    // The web link.
    void Label2_Click();

private:
    ConfigView& m_view;
};

}
