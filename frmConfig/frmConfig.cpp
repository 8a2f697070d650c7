#include "frmConfig/frmConfig.h"

#include "SSaver1/NumericText.h"
#include "SSaver1/SSaver1.h"

#include <QCheckBox>

namespace {

constexpr std::int16_t Grayed = 2;

}

frmConfig::frmConfig()
{
    chkPlaySound = new QCheckBox(QStringLiteral("Play music"), this);
    chkPlaySound->setTristate(true);
}

void frmConfig::Show()
{
    Form_Load();
    show();
}

void frmConfig::Form_Load()
{
    const std::int16_t state = SSaver1::CInt(SSaver1::ReadSetting(SSaver1::DialogApplication, SSaver1::OptionsSection,
        SSaver1::MusicKey, SSaver1::MusicDefault));
    if (state < 0 || state > Grayed)
        throw platform::RuntimeError::InvalidPropertyValue();
    chkPlaySound->setCheckState(static_cast<Qt::CheckState>(state));
    chkPlaySound->setEnabled(true);
}
