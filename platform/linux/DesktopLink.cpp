/*
 * Passes a web address to the desktop's default handler only when it parses strictly as an http or
 * https address; otherwise returns false.
 */
#include "platform/linux/DesktopLink.h"

#include <QDesktopServices>
#include <QUrl>

namespace platform {

bool OpenWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QStringLiteral("http") && url.scheme() != QStringLiteral("https")))
        return false;
    return QDesktopServices::openUrl(url);
}

}
