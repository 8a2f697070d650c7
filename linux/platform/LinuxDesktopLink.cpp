/*
 * Parses the address strictly and hands it on only when it is valid; the result says whether the
 * desktop took it.
 */
#include "linux/platform/LinuxDesktopLink.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace korimbo::qt {

bool LinuxDesktopLink::OpenAddress(core::WindowId, const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // An address with no scheme, such as a bare host name, is refused here too.
    if (!url.isValid() || (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

}
