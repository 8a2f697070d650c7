// The motion tick: the satellite and the satellite ends of its beams swing
// between two turning points, and each turn brings the next background.

#include "core/SSaver1.h"
#include "core/ShowLayout.h"
#include "core/frmScreensaver.h"

namespace korimbo::core {

namespace {

constexpr float Step = 20;
constexpr float BottomTurn = 4500;
constexpr float TopTurn = 500;
constexpr std::int16_t Down = 1;
constexpr std::int16_t Up = -1;

}

void frmScreensaver::Timer1_Timer()
{
    // The tick lets pending input and window events run first; one of them
    // may unload the window, and then the tick has nothing left to move.
    if (!m_view.DoEvents())
        return;

    if (Program.SatDirection == Down) {
        setSatelliteTop(m_imgSatTop + Step);
        if (m_imgSatTop > BottomTurn) {
            Program.SatDirection = Up;
            takeNextBackground();
        }
        m_line1.Y1 += Step;
        m_line2.Y1 += Step;
    } else {
        setSatelliteTop(m_imgSatTop - Step);
        if (m_imgSatTop < TopTurn) {
            Program.SatDirection = Down;
            takeNextBackground();
        }
        m_line1.Y1 -= Step;
        m_line2.Y1 -= Step;
    }
    m_scene.MoveBeam(0, m_line1);
    m_scene.MoveBeam(1, m_line2);
    paint();
}

void frmScreensaver::setSatelliteTop(float top)
{
    m_imgSatTop = top;
    m_scene.MoveSatellite(top);
}

void frmScreensaver::takeNextBackground()
{
    Program.Show.PictureIndex = static_cast<std::int16_t>(Program.Show.PictureIndex + 1);
    if (Program.Show.PictureIndex >= ShowLayout::BackgroundCount)
        Program.Show.PictureIndex = 0;
    m_scene.ShowBackground(Program.Show.PictureIndex);
}

}
