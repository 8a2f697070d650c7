#include "linux/platform/LinuxDesktopLink.h"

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

namespace platform {

namespace {

constexpr std::intptr_t SE_ERR_NOASSOC = 31;
constexpr std::intptr_t ShellExecuteOk = 42;

}

std::intptr_t LinuxDesktopLink::ShellExecuteA(HWND, const std::string& operation, const std::string& file,
    const std::string&, const std::string&, std::int32_t)
{
    if (operation != "Open" && operation != "open")
        return SE_ERR_NOASSOC;
    return OpenWebAddress(QString::fromStdString(file)) ? ShellExecuteOk : SE_ERR_NOASSOC;
}

}
