#pragma once

// The full-screen show: a black window with the background picture centred on
// the primary monitor, the satellite and its beams, the caption, two timers
// and the music; every other monitor is covered in black.

#include "qt/SingleForm.h"
#include "frmScreensaver/Line.h"
#include "frmScreensaver/MonitorCovers.h"
#include "frmScreensaver/PictureBox.h"
#include "core/MMControl.h"
#include "platform/WindowTimer.h"

#include <QWidget>

#include <cstdint>
#include <memory>

class QLabel;

class frmScreensaver final : public QWidget, public SingleForm<frmScreensaver> {
    Q_OBJECT
public:
    frmScreensaver();
    ~frmScreensaver() override;

    // Loads the window on first use, then shows it full screen without
    // waiting for it to close, activated: the first motion tick finds the
    // picture centred and the satellite moving down, whether or not a window
    // manager ever activates the window.
    void Show();
    // Loads the window on first use and shows it as `area` pixels inside a
    // host's window, picture centred. No activation comes there, so the first
    // call starts the show as activation does.
    void ShowInside(QSize area);

    void StartMidi();

    void Form_Load();
    void Form_Activate();
    void Form_Click();
    void Form_DblClick();
    void Form_KeyDown();
    void Form_KeyPress();
    void Form_MouseMove(float x);
    void picBG_MouseMove(float x);
    // Returns true when the close is cancelled.
    bool Form_QueryUnload();
    void Timer1_Timer();
    void Timer2_Timer();
    void MMControl1_Done(std::int16_t notifyCode);

    // The controls, reachable by their names for the show's handlers and tests.
    // The background picture, holding everything below but the timers.
    PictureBox* picBG = nullptr;
    // The caption.
    QLabel* Label1 = nullptr;
    // The satellite's two beams.
    Line Line1;
    Line Line2;
    Image imgSat;
    // The motion tick.
    platform::WindowTimer Timer1;
    // The caption tick.
    platform::WindowTimer Timer2;
    std::unique_ptr<platform::MMControl> MMControl1;

    // Control positions in twips, single precision, as the handlers keep them.
    float picBGLeft() const { return m_picBGLeft; }
    float picBGTop() const { return m_picBGTop; }
    float imgSatTop() const { return m_imgSatTop; }

private:
    void buildControls();
    void load();
    void centreIn(QSize areaTwips);
    void becomeActive();
    // Follows the monitors: the window on the primary one, the picture
    // centred there again, black covers on the others.
    void followScreens();
    void watchScreens();
    void startMoving();
    void placeBackground(float left, float top);
    void setSatelliteTop(float top);
    void movementTest(float x);
    // What a key or a click does: asks the show to close.
    void closeIfShowing();
    void takeNextBackground();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void watchClick(const QWidget& surface, const QMouseEvent& event);
    void watchMove(const QMouseEvent& event);

    bool m_loaded = false;
    // Whether the window is the active one since its last activation.
    bool m_active = false;
    MonitorCovers m_covers { *this };
    float m_picBGLeft;
    float m_picBGTop;
    float m_imgSatTop;
};
