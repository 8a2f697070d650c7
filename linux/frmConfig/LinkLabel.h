#pragma once

// A label that reports a click: the left button pressed and released over it.

#include <QLabel>

namespace korimbo::qt {

class LinkLabel final : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& text, QWidget* parent);

signals:
    void Click();

private:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    bool m_pressed = false;
};

}
