#pragma once

// The settings dialog: the Music option, the credits and the web link.

#include "qt/SingleForm.h"

#include <QWidget>

class CaptionFrame;
class CheckBox;
class LinkLabel;
class QLabel;
class QPushButton;

class frmConfig final : public QWidget, public SingleForm<frmConfig> {
    Q_OBJECT
public:
    frmConfig();

    // Runs the load step, then shows the dialog centred without waiting for
    // it. A load step that fails leaves the dialog hidden.
    void Show();

    void Form_Load();
    void btnOK_Click();
    void btnCancel_Click();
    void Label2_Click();

    // The controls, reachable by their names for the handlers and tests.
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

private:
    void buildControls();
    void buildCopyrightNotice();
    void centreOnScreen();
    void keyPressEvent(QKeyEvent* event) override;
};
