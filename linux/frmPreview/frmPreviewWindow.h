#pragma once

// The still picture that lives inside the host's preview area. It reacts to
// no input; the platform layer makes it a child of the host.

#include <QPixmap>
#include <QWidget>

namespace korimbo::qt {

class frmPreviewWindow final : public QWidget {
public:
    frmPreviewWindow();

private:
    void paintEvent(QPaintEvent* event) override;

    QPixmap m_picture;
};

}
