#pragma once

// A frame drawn the classic way: an etched border whose top line runs
// through the middle of the caption, and a caption with a colour of its own
// while the controls inside keep the window's colours. The controls' twips
// positions assume this border, not the style's own group box.

#include <QColor>
#include <QGroupBox>

namespace korimbo::qt {

class CaptionFrame final : public QGroupBox {
    Q_OBJECT
public:
    CaptionFrame(const QString& caption, const QColor& captionColour, QWidget* parent);

    // Where the caption is drawn, in the frame's own coordinates.
    QRect captionRect() const;

private:
    void paintEvent(QPaintEvent* event) override;

    QColor m_captionColour;
};

}
