#include "platform/linux/LinuxPlatform.h"

#include "core/Twips.h"
#include "platform/linux/DesktopLink.h"
#include "platform/linux/FluidSynthControl.h"
#include "platform/linux/TaskbarHint.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

constexpr std::int32_t ERROR_INVALID_HANDLE = 6;
constexpr std::intptr_t SE_ERR_NOASSOC = 31;
constexpr std::intptr_t ShellExecuteOk = 42;
constexpr int UnhandledFailureStatus = 1;
constexpr int RefusedCommandStatus = 2;
// What the toolkit leaves with when the X connection breaks.
constexpr int LostDisplayStatus = 1;

// Leaves without running any destructor or handler: the windows, the music
// and the X connection go with the process, and the server gives the pointer
// back when our windows go.
[[noreturn]] void leave(int status)
{
    FluidSynthControl::StopAll();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}

// Whether a platform is installed; read by the exit hook.
bool living = false;

// The toolkit ends the process with exit() when the X connection breaks (it
// says so on stderr first). exit() would then destroy the program's windows
// after their toolkit has gone, with the music still playing on its thread;
// leave as the program ends itself instead. After main() has unloaded every
// window and the platform, exit() runs as usual.
void onExit()
{
    if (living)
        leave(LostDisplayStatus);
}

}

LinuxPlatform::LinuxPlatform(QStringList arguments)
    : m_arguments(std::move(arguments))
    , m_settings(IniSettingsStore::DefaultPath())
{
    static const bool hooked = std::atexit(onExit) == 0;
    living = hooked;
}

LinuxPlatform::~LinuxPlatform() { living = false; }

std::int32_t LinuxPlatform::ShowCursor(bool show)
{
    const bool wasHidden = m_cursorCount < 0;
    m_cursorCount += show ? 1 : -1;
    const bool hidden = m_cursorCount < 0;
    if (hidden && !wasHidden)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    if (!hidden && wasHidden)
        QGuiApplication::restoreOverrideCursor();
    return m_cursorCount;
}

std::int32_t LinuxPlatform::GetVersionExA(OSVERSIONINFO& info)
{
    if (info.dwOSVersionInfoSize != sizeof(OSVERSIONINFO))
        return 0;
    info.dwPlatformId = VER_PLATFORM_WIN32_NT;
    return 1;
}

// There is no registry here: no key opens, so every read gives "Not Found".
std::int32_t LinuxPlatform::RegOpenKeyA(HKEY, const std::string&, HKEY&) { return ERROR_FILE_NOT_FOUND; }

std::int32_t LinuxPlatform::RegQueryValueExA(HKEY, const std::string&, std::uint32_t&, char*, std::uint32_t&)
{
    return ERROR_INVALID_HANDLE;
}

std::int32_t LinuxPlatform::RegCloseKey(HKEY) { return ERROR_INVALID_HANDLE; }

// The flag tells the 95 family's system keys that a screen saver runs; no
// Linux desktop reads it, so it is taken and kept nowhere.
std::int32_t LinuxPlatform::SystemParametersInfoA(std::uint32_t action, std::uint32_t, std::int32_t*, std::uint32_t)
{
    return action == SPI_SCREENSAVERRUNNING ? 1 : 0;
}

// Only the 95 family asks for the password; this system answers as NT, and
// the desktop's own locker guards the session.
std::int32_t LinuxPlatform::VerifyScreenSavePwd(HWND) { return 1; }

std::intptr_t LinuxPlatform::ShellExecuteA(HWND, const std::string& operation, const std::string& file,
    const std::string&, const std::string&, std::int32_t)
{
    if (operation != "Open" && operation != "open")
        return SE_ERR_NOASSOC;
    return OpenWebAddress(QString::fromLatin1(file)) ? ShellExecuteOk : SE_ERR_NOASSOC;
}

std::int32_t LinuxPlatform::GetClientRect(HWND window, RECT& rect) { return m_embedding.GetClientRect(window, rect); }

std::int32_t LinuxPlatform::GetWindowLongA(HWND window, std::int32_t index)
{
    return m_embedding.GetWindowLongA(window, index);
}

std::int32_t LinuxPlatform::SetWindowLongA(HWND window, std::int32_t index, std::int32_t value)
{
    return m_embedding.SetWindowLongA(window, index, value);
}

HWND LinuxPlatform::SetParent(HWND child, HWND newParent) { return m_embedding.SetParent(child, newParent); }

std::int32_t LinuxPlatform::SetWindowPos(HWND window, HWND, std::int32_t x, std::int32_t y, std::int32_t cx,
    std::int32_t cy, std::uint32_t flags)
{
    return m_embedding.SetWindowPos(window, x, y, cx, cy, flags);
}

void LinuxPlatform::MsgBox(const QString& text, const QString& title)
{
    m_input.release();
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok);
    box.exec();
}

void LinuxPlatform::ReportUnhandled(const RuntimeError& error)
{
    m_input.release();
    while (m_cursorCount < 0)
        ShowCursor(true);
    std::fprintf(stderr, "korimbo: run-time error %d: %s\n", error.number(), error.description().c_str());
    QMessageBox box(QMessageBox::Critical, QStringLiteral("SCRNSAVE:Korimbo"),
        QStringLiteral("Run-time error '%1':\n\n%2").arg(error.number()).arg(QString::fromStdString(error.description())), QMessageBox::Ok);
    box.exec();
    leave(UnhandledFailureStatus);
}

QString LinuxPlatform::ReadSetting(const QString& application, const QString& section, const QString& key,
    const QString& defaultValue)
{
    return m_settings.read(application, section, key, defaultValue);
}

void LinuxPlatform::WriteSetting(const QString& application, const QString& section, const QString& key,
    const QString& value)
{
    m_settings.write(application, section, key, value);
}

bool LinuxPlatform::PrevInstance() { return !m_showLock.acquire(); }

QString LinuxPlatform::Command() { return m_arguments.join(u' '); }

QString LinuxPlatform::EnvironmentVariable(const QString& name) { return qEnvironmentVariable(name.toLocal8Bit().constData()); }

QString LinuxPlatform::AppPath() { return QCoreApplication::applicationDirPath(); }

void LinuxPlatform::EndNow()
{
    FluidSynthControl::StopAll();
    m_input.releaseWhenKeysAreUp();
    leave(EXIT_SUCCESS);
}

bool LinuxPlatform::TakeMusic() { return m_musicLock.acquire(); }

HWND LinuxPlatform::RootWindow() { return m_embedding.RootWindow(); }

bool LinuxPlatform::IsDesktopWindow(HWND window) { return m_embedding.IsDesktopWindow(window); }

QSize LinuxPlatform::ScreenSizeOf(HWND window) { return m_embedding.ScreenSizeOf(window); }

void LinuxPlatform::Refuse(const QString& reason)
{
    std::fprintf(stderr, "korimbo: %s\n", reason.toLocal8Bit().constData());
    leave(RefusedCommandStatus);
}

QSize LinuxPlatform::ScreenSizeTwips()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() * Twips::PerPixel : QSize();
}

void LinuxPlatform::HideFromTaskbar(QWidget& window) { SkipTaskbar(window); }

void LinuxPlatform::HoldInput(QWidget& window) { m_input.take(window); }

std::unique_ptr<MMControl> LinuxPlatform::CreateMMControl() { return std::make_unique<FluidSynthControl>(); }

}
