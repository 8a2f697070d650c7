#pragma once

// The show as the view in a host's window holds it. Its owner makes it when
// the view first asks and destroys it before the view.

#include <QSize>

class QWidget;

namespace korimbo::qt {

class HostedShow {
public:
    // The show's window, made on first use; the view takes it in as a child.
    virtual QWidget& ShowWindow() = 0;
    // Lays the show out for `area` pixels inside the view and shows it.
    virtual void ShowInside(QSize area) = 0;

protected:
    ~HostedShow() = default;
};

}
