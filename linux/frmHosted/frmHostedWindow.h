#pragma once

// The show inside a window of a host of screen savers. A window smaller than
// the picture (a settings program's preview pane) shows the whole scene
// scaled down, still moving, through a graphics scene that holds the show's
// own window; a larger one holds that window directly, at its own size, the
// picture centred.

#include "linux/frmHosted/HostedShow.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPointer>

namespace korimbo::qt {

class frmHostedWindow final : public QGraphicsView {
public:
    explicit frmHostedWindow(HostedShow& show);

    // Starts the show for a window of `area` pixels; later sizes follow the
    // window's own.
    void StartShow(QSize area);

    // The factor the scene is drawn at: 1, or less to fit a small window.
    qreal Scale() const { return transform().m11(); }

private:
    void resizeEvent(QResizeEvent* event) override;
    void fit(QSize area);
    void drawScaled(QWidget& show);
    void drawDirectly(QWidget& show);
    void release(QWidget& show);

    // The show we hold but own not: its owner unloads it before us.
    HostedShow& m_hostedShow;
    QGraphicsScene m_scene;
    bool m_started = false;
    // The show's window in the scene, while it is drawn scaled. The scene
    // drops it when the show's window is unloaded.
    QPointer<QGraphicsProxyWidget> m_show;
};

}
