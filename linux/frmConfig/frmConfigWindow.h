#pragma once

// The settings dialog's window: the Music option, the credits and the web
// link, laid out in twips. It shows what the dialog's logic decides and
// forwards its events there.

#include "core/frmConfig.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace korimbo::qt {

class CaptionFrame;
class CheckBox;
class LinkLabel;

class frmConfigWindow final : public QWidget, private core::ConfigView {
    Q_OBJECT
public:
    frmConfigWindow();

    // Runs the load step, then shows the dialog centred without waiting for
    // it. A load step that fails leaves the dialog hidden.
    void Show();

private:
    void buildControls();
    void buildCopyrightNotice();
    // Tab moves the focus through the controls in the layout's order.
    void orderTabs();
    void centreOnScreen();
    void keyPressEvent(QKeyEvent* event) override;

    std::int16_t MusicValue() override;
    void SetMusicValue(std::int16_t value) override;
    void EnableMusic() override;
    core::WindowId Handle() override;

    // The controls, by the names the dialog's handlers use.
    // The logo.
    QLabel* Picture1 = nullptr;
    // "Options", around the music check box.
    CaptionFrame* Frame1 = nullptr;
    CheckBox* chkPlaySound = nullptr;
    // "Copyright notice", around the labels below.
    CaptionFrame* Frame2 = nullptr;
    // The credits.
    QLabel* Label1 = nullptr;
    // "Internet:", before the link.
    QLabel* Label3 = nullptr;
    // The web link.
    LinkLabel* Label2 = nullptr;
    // The trademark notice.
    QLabel* Label5 = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnOK = nullptr;

    core::frmConfig m_logic { *this };
};

}
