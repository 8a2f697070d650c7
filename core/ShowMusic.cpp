// The music loop: the tune starts when the window loads, and each time it
// has played to its end it is closed, opened and played again.

#include "core/SSaver1.h"
#include "core/frmScreensaver.h"

namespace korimbo::core {

namespace {

constexpr const char* MusicFile = "/Korimbo.mid";

bool musicOn() { return Program.PlayMusic == 1; }

}

void frmScreensaver::Form_Load() { StartMidi(); }

void frmScreensaver::StartMidi()
{
    if (!musicOn())
        return;
    m_mmControl1->Open(Sys().session.AppPath() + MusicFile);
    m_mmControl1->Play();
}

void frmScreensaver::MMControl1_Done()
{
    if (musicOn())
        m_mmControl1->Close();
    StartMidi();
}

}
