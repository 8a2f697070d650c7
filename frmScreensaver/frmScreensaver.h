#pragma once

// The full-screen show: a black window with the background picture centred on
// it, the satellite and its beams, the caption, two timers and the music.

#include "SSaver1/SingleForm.h"
#include "frmScreensaver/Line.h"
#include "frmScreensaver/PictureBox.h"
#include "platform/MMControl.h"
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
    // waiting for it to close.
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
    PictureBox* picBG = nullptr;
    QLabel* Label1 = nullptr;
    Line Line1;
    Line Line2;
    Image imgSat;
    platform::WindowTimer Timer1;
    platform::WindowTimer Timer2;
    std::unique_ptr<platform::MMControl> MMControl1;

    std::int16_t PictureIndex = 0;
    std::int16_t CaptionIndex = 0;
    std::int16_t MoveCount = 0;

    // Control positions in twips, single precision, as the handlers keep them.
    float picBGLeft() const { return m_picBGLeft; }
    float picBGTop() const { return m_picBGTop; }
    float imgSatTop() const { return m_imgSatTop; }

private:
    void buildControls();
    void load();
    void centreIn(QSize areaTwips);
    void startMoving();
    void placeBackground(float left, float top);
    void setSatelliteTop(float top);
    void movementTest(float x);
    void takeNextBackground();

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    bool m_loaded = false;
    float m_picBGLeft;
    float m_picBGTop;
    float m_imgSatTop;
};
