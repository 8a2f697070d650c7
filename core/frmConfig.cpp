#include "core/frmConfig.h"

#include "core/CheckBoxValue.h"
#include "core/ConfigTexts.h"
#include "core/NumericText.h"
#include "core/SSaver1.h"

#include <string>

namespace core {

frmConfig::frmConfig(ConfigView& view)
    : m_view(view)
{
}

void frmConfig::Form_Load()
{
    m_view.SetMusicValue(CheckBoxValue(SSaver1::CInt(SSaver1::ReadSetting(SSaver1::DialogApplication,
        SSaver1::OptionsSection, SSaver1::MusicKey, SSaver1::MusicDefault))));
    m_view.EnableMusic();
}

void frmConfig::btnOK_Click()
{
    if (m_view.MusicValue() == Grayed)
        m_view.SetMusicValue(Unchecked);
    SSaver1::WriteSetting(SSaver1::DialogApplication, SSaver1::OptionsSection, SSaver1::MusicKey,
        std::to_string(m_view.MusicValue()));
    SSaver1::Sys().session.EndNow();
}

void frmConfig::btnCancel_Click() { SSaver1::Sys().session.EndNow(); }

void frmConfig::Label2_Click()
{
    SSaver1::Sys().link.OpenAddress(m_view.Handle(), std::string(ConfigTexts::WebAddress));
}

}
