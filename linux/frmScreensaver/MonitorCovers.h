#pragma once

// Black windows of the show over every monitor but the primary one, which
// the show window itself covers. Input over them is the show's: `watcher`
// receives their events through an event filter.

#include <QWidget>

#include <memory>
#include <vector>

class QScreen;

namespace korimbo::qt {

class MonitorCovers final {
public:
    explicit MonitorCovers(QObject& watcher);

    // Puts one shown cover on each screen but `primary`, at its geometry.
    void follow(const QScreen* primary);
    bool contains(const QObject* object) const;

private:
    QObject& m_watcher;
    std::vector<std::unique_ptr<QWidget>> m_covers;
};

}
