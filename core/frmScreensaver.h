#pragma once

// The show's logic: the background picture centred on the screen, the
// satellite and its beams swinging between two turning points with a new
// picture at each turn, the caption cycling through its languages, the
// music looping, and the watch on input that ends the show. Its window
// (a ShowView) draws what it decides and forwards the window's events here.

#include "core/Geometry.h"
#include "core/Line.h"
#include "core/ShowScene.h"
#include "core/ShowView.h"
#include "core/TunePlayer.h"

#include <cstdint>
#include <memory>

namespace korimbo::core {

class frmScreensaver {
public:
    // Starts the show's counters afresh and makes the tune's player.
    explicit frmScreensaver(ShowView& view);
    frmScreensaver(const frmScreensaver&) = delete;
    frmScreensaver& operator=(const frmScreensaver&) = delete;

    void Form_Load();
    // Centres the picture on the screen and starts the satellite down.
    void Form_Activate();
    // The window became the active one, however: the activation runs,
    // unless the window has been active since the last one or the show is
    // inside a host's window. A showing that activates the window itself
    // and the system's answer to it are one activation.
    void Activated();
    void Deactivated() { m_active = false; }
    void Form_Click();
    void Form_DblClick();
    void Form_KeyDown();
    void Form_KeyPress();
    // `x` in twips of the window.
    void Form_MouseMove(float x);
    void picBG_MouseMove(float x);
    // Another program took the foreground, and the keys with it: asks to
    // close as a key does. Only where nothing holds the keys for the show
    // (on Windows) can that happen while it runs.
    void ForegroundLost();
    // Input at a point of the window, in device pixels: what lies there
    // takes it. A click is a press on the bare window and a release
    // anywhere; a press or double click on the picture or a control over it
    // is theirs.
    void PointerMoved(Point at);
    void PointerPressed(Point at);
    void PointerReleased();
    void PointerDoubleClicked(Point at);
    // A key that types a character raises a key press after its key down,
    // unless the key down already closed the window.
    void CharacterTyped();
    // Returns true when the close is cancelled.
    bool Form_QueryUnload();
    // The motion tick.
    void Timer1_Timer();
    // The caption tick.
    void Timer2_Timer();
    // The tune has played to its end.
    void MMControl1_Done();
    void StartMidi();

    // Centres the picture in an area of that many twips.
    void CentreIn(Size areaTwips);
    // Lays the frame out for a display of `scale` device pixels to a pixel
    // of the layout.
    void SetScale(double scale);
    // The frame as the window draws it.
    const ShowScene& Scene() const { return m_scene; }
    // What activation starts: the satellite moving down, the caption in the
    // show's colour.
    void StartMoving();

    // Control positions in twips, single precision, as the handlers keep them.
    float picBGLeft() const { return m_picBGLeft; }
    float picBGTop() const { return m_picBGTop; }
    float imgSatTop() const { return m_imgSatTop; }
    const Line& Line1() const { return m_line1; }
    const Line& Line2() const { return m_line2; }

private:
    void movementTest(float x);
    void closeIfShowing();
    void placeBackground(float left, float top);
    void setSatelliteTop(float top);
    void takeNextBackground();
    // Has the window draw what changed.
    void paint();

    ShowView& m_view;
    ShowScene m_scene;
    std::unique_ptr<TunePlayer> m_mmControl1;
    float m_picBGLeft;
    float m_picBGTop;
    float m_imgSatTop;
    Line m_line1;
    Line m_line2;
    bool m_active = false;
    // The close query is asking for the password.
    bool m_askingPassword = false;
    // A press on the bare window waits for its release.
    bool m_clickArmed = false;
    // The close query let the window go.
    bool m_unloaded = false;
};

}
