// The music loop: the control is pointed at the tune when the window loads,
// and each successful completion closes, reopens and plays it again.

#include "core/SSaver1.h"
#include "frmScreensaver/frmScreensaver.h"

namespace {

constexpr const char* MusicFile = "/Korimbo.mid";

bool musicOn() { return SSaver1::Program.PlayMusic == 1; }

}

void frmScreensaver::Form_Load()
{
    MMControl1->setFileName(SSaver1::Sys().session.AppPath() + MusicFile);
    StartMidi();
}

void frmScreensaver::StartMidi()
{
    if (!musicOn())
        return;
    MMControl1->setCommand("Open");
    MMControl1->setNotify(true);
    MMControl1->setCommand("Play");
}

void frmScreensaver::MMControl1_Done(std::int16_t notifyCode)
{
    if (notifyCode != platform::MMControl::NotifySuccessful)
        return;
    if (musicOn())
        MMControl1->setCommand("Close");
    StartMidi();
}
