#pragma once

// The settings dialog: the Music option, the credits and the web link.

#include "SSaver1/SingleForm.h"

#include <QDialog>

class QCheckBox;

class frmConfig final : public QWidget, public SingleForm<frmConfig> {
    Q_OBJECT
public:
    frmConfig();

    // Runs the load step, then shows the dialog without waiting for it.
    void Show();

    void Form_Load();

    QCheckBox* chkPlaySound = nullptr;
};
