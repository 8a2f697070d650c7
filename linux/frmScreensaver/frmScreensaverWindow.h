#pragma once

// The show's window: black, full screen, with the show's scene drawn on it,
// two timers, and black covers over every other monitor. It draws what the
// show's logic decides and forwards its events there.

#include "core/ShowView.h"
#include "core/frmScreensaver.h"
#include "linux/frmScreensaver/MonitorCovers.h"
#include "linux/frmScreensaver/ShowCanvas.h"
#include "linux/qt/WindowTimer.h"

#include <QWidget>

namespace korimbo::qt {

class frmScreensaverWindow final : public QWidget, private core::ShowView {
    Q_OBJECT
public:
    using Backgrounds = ScenePictures::Backgrounds;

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
    void load();
    // Follows the monitors: the window on the primary one, the picture
    // centred there again, black covers on the others.
    void followScreens();
    void watchScreens();
    // Lays the scene out for the device pixels the window now shows in.
    void followScale();
    // A point of the screen in device pixels of the window.
    core::Point devicePixel(QPointF global) const;

    bool DoEvents() override;
    void PaintChanges(const core::ShowScene& scene) override;
    void Close() override;
    core::WindowId Handle() override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    // The motion tick.
    WindowTimer Timer1;
    // The caption tick.
    WindowTimer Timer2;

    core::frmScreensaver m_logic { *this };
    ShowCanvas m_canvas;
    bool m_loaded = false;
    MonitorCovers m_covers { *this };
};

}
