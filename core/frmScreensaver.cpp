/*
 * Drives the show's frame. Each handler changes the positions it keeps in twips, hands them to the
 * ShowScene, then paints, so the view draws only what changed. The constructor resets the shared
 * show state and sends the tune's end through RunHandler. Activation centres the picture on the
 * screen and starts the satellite down, and the caption tick steps through the languages.
 */
#include "core/frmScreensaver.h"

#include "core/Captions.h"
#include "core/SSaver1.h"
#include "core/ShowLayout.h"

namespace korimbo::core {

using namespace ShowLayout;

frmScreensaver::frmScreensaver(ShowView& view)
    : m_view(view)
    , m_mmControl1(Sys().session.CreateTunePlayer())
    , m_picBGLeft(BackgroundDesignLeft)
    , m_picBGTop(BackgroundDesignTop)
    , m_imgSatTop(SatelliteTop)
    , m_line1 { ShowLayout::Line1.x1, ShowLayout::Line1.y1, ShowLayout::Line1.x2, ShowLayout::Line1.y2,
        FromBgr(BeamColour) }
    , m_line2 { ShowLayout::Line2.x1, ShowLayout::Line2.y1, ShowLayout::Line2.x2, ShowLayout::Line2.y2,
        FromBgr(BeamColour) }
{
    Program.Show = {};
    m_mmControl1->OnEnd([this] { RunHandler([this] { MMControl1_Done(); }); });
}

void frmScreensaver::Form_Activate()
{
    CentreIn(Sys().windows.ScreenSizeTwips());
    StartMoving();
}

void frmScreensaver::Activated()
{
    // Inside a host's window the show starts without an activation, and the
    // screen's size means nothing there.
    if (m_active || Program.RunMode == RunModeHosted)
        return;
    m_active = true;
    Form_Activate();
}

void frmScreensaver::CentreIn(Size areaTwips)
{
    // The picture's corner is half the spare room on each axis: an area 19200 twips wide and a
    // picture 9000 wide give a left of 5100.
    placeBackground((static_cast<float>(areaTwips.width) - BackgroundWidth) / 2,
        (static_cast<float>(areaTwips.height) - BackgroundHeight) / 2);
}

void frmScreensaver::StartMoving()
{
    Program.SatDirection = 1;
    m_scene.ColourCaption(FromBgr(CaptionShowColour));
    paint();
}

void frmScreensaver::SetScale(double scale)
{
    m_scene.SetScale(scale);
    paint();
}

void frmScreensaver::placeBackground(float left, float top)
{
    m_picBGLeft = left;
    m_picBGTop = top;
    m_scene.MoveBox(left, top);
    paint();
}

void frmScreensaver::paint()
{
    // Clearing after the paint makes the next paint cover only later changes; clearing first would
    // drop these.
    m_view.PaintChanges(m_scene);
    m_scene.ClearChanges();
}

// The caption tick: the next language, after the last the first again.
void frmScreensaver::Timer2_Timer()
{
    // The index wraps at Captions::Count, so with three captions it runs 0, 1, 2, 0.
    Program.Show.CaptionIndex = static_cast<std::int16_t>(Program.Show.CaptionIndex + 1);
    if (Program.Show.CaptionIndex >= Captions::Count)
        Program.Show.CaptionIndex = 0;
    m_scene.ShowCaption(Captions::Text(Program.Show.CaptionIndex));
    paint();
}

}
