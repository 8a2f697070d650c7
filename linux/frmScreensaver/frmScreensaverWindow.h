#pragma once

// The show's window: black, full screen, with the background picture, the
// satellite and its beams, the caption, two timers, and black covers over
// every other monitor. It draws what the show's logic decides and forwards
// its events there.

#include "core/ShowView.h"
#include "core/frmScreensaver.h"
#include "linux/frmScreensaver/MonitorCovers.h"
#include "linux/frmScreensaver/ShowCanvas.h"
#include "linux/qt/WindowTimer.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QLabel;

namespace korimbo::qt {

class frmScreensaverWindow final : public QWidget, private core::ShowView {
    Q_OBJECT
public:
    // The background at an index, from the holder that decodes them all once;
    // first asked at the first change of picture.
    using Backgrounds = std::function<const QPixmap&(int index)>;

    explicit frmScreensaverWindow(Backgrounds backgrounds);
    ~frmScreensaverWindow() override;

    // Loads the window on first use, then shows it full screen without
    // waiting for it to close, activated: the first motion tick finds the
    // picture centred and the satellite moving down, whether or not a window
    // manager ever activates the window.
    void Show();
    // Loads the window on first use and shows it as `area` pixels inside a
    // host's window, picture centred. No activation comes there, so the first
    // call starts the show as activation does.
    void ShowInside(QSize area);

    // The show's logic, which the window's events reach.
    core::frmScreensaver& logic() { return m_logic; }

private:
    void buildControls();
    void load();
    // Follows the monitors: the window on the primary one, the picture
    // centred there again, black covers on the others.
    void followScreens();
    void watchScreens();

    bool DoEvents() override;
    void MoveBackground(float left, float top) override;
    void ShowBackground(int index) override;
    void MoveSatellite(float top) override;
    void MoveBeam(const core::Line& line, float oldY1) override;
    void PaintChanges() override;
    void ShowCaption(std::string_view text) override;
    void ColourCaption(core::Rgb colour) override;
    void Close() override;
    core::WindowId Handle() override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void watchClick(const QWidget& surface, const QMouseEvent& event);
    void watchMove(const QMouseEvent& event);

    // The controls, by the names the show's handlers use.
    // The background picture, holding everything below but the timers.
    ShowCanvas* picBG = nullptr;
    // The caption.
    QLabel* Label1 = nullptr;
    // The satellite, drawn on picBG over the beams.
    Image imgSat;
    // The motion tick.
    WindowTimer Timer1;
    // The caption tick.
    WindowTimer Timer2;

    Backgrounds m_backgrounds;
    core::frmScreensaver m_logic { *this };
    bool m_loaded = false;
    MonitorCovers m_covers { *this };
};

}
