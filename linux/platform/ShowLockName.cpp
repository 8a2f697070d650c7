/*
 * Builds the show lock's name from the display variables. The X display is cut down to its host
 * and number, with a local host dropped. Without an X display the Wayland name is used. The
 * display part is bounded and cleaned so that it can be a file name.
 */
#include "linux/platform/ShowLockName.h"

#include <climits>

#include <unistd.h>

namespace korimbo::qt {

namespace {

constexpr qsizetype MaxDisplayPartLength = 64;
constexpr char Unsafe = '_';

bool isSafe(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
        || c == '-';
}

// What a file name can hold: every other byte, and a leading dot, replaced.
QString safe(QByteArray part)
{
    // Cut before cleaning, so the bound counts bytes of the raw value.
    part.truncate(MaxDisplayPartLength);
    for (char& c : part)
        c = isSafe(c) ? c : Unsafe;
    if (part.startsWith('.'))
        part[0] = Unsafe;
    return QString::fromLatin1(part);
}

bool isLocalHost(const QByteArray& host, const QByteArray& hostName)
{
    for (const QByteArray& local : { QByteArray(), QByteArray("unix"), QByteArray("localhost"), hostName })
        if (host.compare(local, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// "x11-" and the display number, with the host between for a display on
// another machine.
QByteArray x11Part(const QByteArray& display, const QByteArray& hostName)
{
    const qsizetype colon = display.lastIndexOf(':');
    // Without a colon the whole value stands for the display, and it is cleaned later.
    if (colon < 0)
        return "x11-" + display;
    QByteArray number = display.sliced(colon + 1);
    const qsizetype point = number.indexOf('.');
    if (point >= 0)
        number.truncate(point);
    // For "tcp/Box:1.0" the host is "Box" (after the last '/' before the colon) and the number is
    // "1", giving "x11-box-1"; ":0" has an empty host and gives "x11-0".
    const QByteArray host = display.first(colon).sliced(display.first(colon).lastIndexOf('/') + 1);
    if (isLocalHost(host, hostName))
        return "x11-" + number;
    return "x11-" + host.toLower() + '-' + number;
}

QByteArray ownHostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    // One byte is held back so that the name still ends in a zero when it is cut. On failure the
    // host name is empty, so only none, "unix" and "localhost" count as local.
    return ::gethostname(name, sizeof name - 1) == 0 ? QByteArray(name) : QByteArray();
}

}

QString ShowLockName(const QByteArray& x11Display, const QByteArray& waylandDisplay, const QByteArray& hostName)
{
    const QString show = QStringLiteral("show");
    if (!x11Display.isEmpty())
        return show + u'-' + safe(x11Part(x11Display, hostName));
    if (!waylandDisplay.isEmpty())
        return show + u'-' + safe(waylandDisplay);
    return show;
}

QString ShowLockName() { return ShowLockName(qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"), ownHostName()); }

}
