// The motion tick: the satellite and the satellite ends of its beams swing
// between two turning points, and each turn brings the next background.

#include "core/SSaver1.h"
#include "core/Twips.h"
#include "frmBG/frmBG.h"
#include "frmScreensaver/PictureBox.h"
#include "core/ShowLayout.h"
#include "frmScreensaver/frmScreensaver.h"

#include <QCoreApplication>
#include <QPointer>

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
    // may unload this window, and then the tick has nothing left to move.
    const QPointer<frmScreensaver> alive(this);
    QCoreApplication::processEvents();
    if (!alive)
        return;

    const float oldLine1 = Line1.Y1;
    const float oldLine2 = Line2.Y1;
    if (SSaver1::Program.SatDirection == Down) {
        setSatelliteTop(m_imgSatTop + Step);
        if (m_imgSatTop > BottomTurn) {
            SSaver1::Program.SatDirection = Up;
            takeNextBackground();
        }
        Line1.Y1 += Step;
        Line2.Y1 += Step;
    } else {
        setSatelliteTop(m_imgSatTop - Step);
        if (m_imgSatTop < TopTurn) {
            SSaver1::Program.SatDirection = Down;
            takeNextBackground();
        }
        Line1.Y1 -= Step;
        Line2.Y1 -= Step;
    }
    picBG->updateLineBand(Line1, oldLine1, Line1.Y1);
    picBG->updateLineBand(Line2, oldLine2, Line2.Y1);
    picBG->paintChanges();
}

void frmScreensaver::setSatelliteTop(float top)
{
    m_imgSatTop = top;
    picBG->moveImage(imgSat, { imgSat.Geometry.x(), Twips::ToPixels(top) + ShowLayout::BackgroundBorderPixels });
}

void frmScreensaver::takeNextBackground()
{
    SSaver1::Program.Show.PictureIndex = static_cast<std::int16_t>(SSaver1::Program.Show.PictureIndex + 1);
    if (SSaver1::Program.Show.PictureIndex > frmBG::LastIndex)
        SSaver1::Program.Show.PictureIndex = 0;
    picBG->setPicture(frmBG::Instance().Tavik(SSaver1::Program.Show.PictureIndex));
}
