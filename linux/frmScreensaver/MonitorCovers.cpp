/*
 * Keeps one black, frameless, always-on-top window on each screen other than the primary, and
 * reuses covers by their position in the list each time follow runs. The vector is resized to
 * match the current number of other screens, so covers at the end are destroyed when screens go
 * away and new ones are made when screens appear. contains lets the watcher tell events from its
 * covers apart from other objects' events.
 */
#include "linux/frmScreensaver/MonitorCovers.h"

#include "linux/platform/Desktop.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace korimbo::qt {

MonitorCovers::MonitorCovers(QObject& watcher)
    : m_watcher(watcher)
{
}

void MonitorCovers::follow(const QScreen* primary)
{
    std::vector<QScreen*> others;
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            others.push_back(screen);
    m_covers.resize(others.size());
    for (std::size_t i = 0; i < others.size(); ++i) {
        auto& cover = m_covers[i];
        if (!cover) {
            cover = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
            cover->setPalette(QPalette(Qt::black));
            cover->setAutoFillBackground(true);
            cover->setMouseTracking(true);
            cover->setFocusPolicy(Qt::StrongFocus);
            cover->installEventFilter(&m_watcher);
            TheDesktop().KeepOnTop(*cover);
            // winId() forces the native window to exist, so windowHandle() below is non-null.
            cover->winId();
        }
        cover->windowHandle()->setScreen(others[i]);
        // Without a window manager nothing acts on the full-screen state.
        cover->setGeometry(others[i]->geometry());
        if (!cover->isVisible())
            cover->showFullScreen();
    }
}

bool MonitorCovers::contains(const QObject* object) const
{
    return std::any_of(m_covers.begin(), m_covers.end(), [object](const auto& cover) { return cover.get() == object; });
}

}
