/*
 * Paints the group box itself: the title's rectangle comes from the font metrics, the etched
 * border starts at half that rectangle's height, and the title is drawn over a window-coloured
 * patch that cuts through the border's top line.
 */
#include "linux/frmConfig/CaptionFrame.h"

#include <QPainter>

namespace korimbo::qt {

namespace {

constexpr int CaptionIndent = 6;
constexpr int CaptionPadding = 2;

}

CaptionFrame::CaptionFrame(const QString& caption, const QColor& captionColour, QWidget* parent)
    : QGroupBox(caption, parent)
    , m_captionColour(captionColour)
{
}

QRect CaptionFrame::captionRect() const
{
    const QFontMetrics metrics(font());
    // Example: a title 40 pixels wide gives a rectangle 44 wide starting at x 6, with 2 pixels of
    // padding on each side of the text.
    return { CaptionIndent, 0, metrics.horizontalAdvance(title()) + 2 * CaptionPadding, metrics.height() };
}

void CaptionFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect caption = captionRect();
    // Etched: a shadow line with a highlight one pixel below and right of it.
    const QRect border = rect().adjusted(0, caption.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(border);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(border.translated(1, 1));

    painter.fillRect(caption, palette().color(QPalette::Window));
    painter.setPen(m_captionColour);
    painter.drawText(caption, Qt::AlignCenter, title());
}

}
