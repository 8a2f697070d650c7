/*
 * Carries the settings dialog's Music option between the stored setting and the view's check box.
 * Loading reads it and shows it. OK writes the box's value and ends the program, Cancel ends it
 * without writing, and the link asks the desktop to open the web page.
 */
#include "core/frmConfig.h"

#include "core/CheckBoxValue.h"
#include "core/ConfigTexts.h"
#include "core/NumericText.h"
#include "core/SSaver1.h"

#include <string>

namespace korimbo::core {

frmConfig::frmConfig(ConfigView& view)
    : m_view(view)
{
}

void frmConfig::Form_Load()
{
    m_view.SetMusicValue(CheckBoxValue(CInt(ReadSetting(DialogApplication,
        OptionsSection, MusicKey, MusicDefault))));
    m_view.EnableMusic();
}

void frmConfig::btnOK_Click()
{
    // A grayed box is stored as unchecked, so the value written is the box's 0 or 1.
    if (m_view.MusicValue() == Grayed)
        m_view.SetMusicValue(Unchecked);
    WriteSetting(DialogApplication, OptionsSection, MusicKey,
        std::to_string(m_view.MusicValue()));
    Sys().session.EndNow();
}

void frmConfig::btnCancel_Click() { Sys().session.EndNow(); }

void frmConfig::Label2_Click()
{
    Sys().link.OpenAddress(m_view.Handle(), std::string(ConfigTexts::WebAddress));
}

}
