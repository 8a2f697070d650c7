// The music loop: the control is pointed at the tune when the window loads,
// and each successful completion closes, reopens and plays it again.

#include "core/SSaver1.h"
#include "core/frmScreensaver.h"

namespace core {

namespace {

constexpr const char* MusicFile = "/Korimbo.mid";

bool musicOn() { return SSaver1::Program.PlayMusic == 1; }

}

void frmScreensaver::Form_Load()
{
    m_mmControl1->setFileName(SSaver1::Sys().session.AppPath() + MusicFile);
    StartMidi();
}

void frmScreensaver::StartMidi()
{
    if (!musicOn())
        return;
    m_mmControl1->setCommand("Open");
    m_mmControl1->setNotify(true);
    m_mmControl1->setCommand("Play");
}

void frmScreensaver::MMControl1_Done(std::int16_t notifyCode)
{
    if (notifyCode != platform::MMControl::NotifySuccessful)
        return;
    if (musicOn())
        m_mmControl1->setCommand("Close");
    StartMidi();
}

}
