#include "linux/platform/ToolkitStart.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

namespace korimbo::qt {

namespace {

// A message and where it came from; the toolkit's context strings are
// literals, which outlive the wait.
struct Message {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// What the toolkit says while it starts, held back until it is known whether
// it started: a failure is told in one line of ours instead.
std::vector<Message>& heldBack()
{
    static std::vector<Message> messages;
    return messages;
}

// What in the command draws where only X11 reaches, for the message that
// there is no X display; none where any display will do.
std::optional<QString> x11Use(core::DisplayNeed need)
{
    using enum core::DisplayNeed;
    switch (need) {
    case NamedWindow:
        return QStringLiteral("--window-id, which names an X11 window");
    case HostScreen:
        return QStringLiteral("--root, which draws on the X11 screen");
    case HostPreview:
        return QStringLiteral("the preview (/p), which draws in an X11 window");
    case None:
    case OwnWindows:
        break;
    }
    return std::nullopt;
}

QString reason(const QString& fatal, core::DisplayNeed need)
{
    if (const std::optional<QString> use = x11Use(need); use && qEnvironmentVariable("DISPLAY").isEmpty())
        return QStringLiteral("no X display (DISPLAY is not set) for %1").arg(*use);
    if (qEnvironmentVariable("DISPLAY").isEmpty() && qEnvironmentVariable("WAYLAND_DISPLAY").isEmpty()
        && qEnvironmentVariable("QT_QPA_PLATFORM").isEmpty())
        return QStringLiteral("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    // The first thing said is the cause; the fatal line is only the toolkit's
    // conclusion.
    const QString first = heldBack().empty() ? fatal : heldBack().front().text;
    return first.section(u'\n', 0, 0).trimmed();
}

core::DisplayNeed startingFor;

[[noreturn]] void failStart(const QString& why)
{
    std::fprintf(stderr, "korimbo: cannot start: %s\n", why.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(ToolkitStartFailure);
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldBack().push_back({ type, context.file, context.line, context.function, context.category, text });
        return;
    }
    failStart(reason(text, startingFor));
}

// Whether the toolkit can paint the windows it makes on this display. Its X11
// backing store knows the pixels of 15, 16, 24, 30 and 32-bit visuals; on an
// 8-bit PseudoColor one every paint fails with a warning and the windows stay
// black. A window that is never shown answers it, as its first paint would;
// the warnings that paint gives are held back with the rest.
bool displayPaintable()
{
    QWindow probe;
    probe.create();
    QBackingStore store(&probe);
    store.resize(QSize(1, 1));
    store.beginPaint(QRegion(0, 0, 1, 1));
    const QPaintDevice* device = store.paintDevice();
    const bool paintable = device != nullptr && device->paintEngine() != nullptr;
    store.endPaint();
    return paintable;
}

}

std::unique_ptr<QApplication> StartToolkit(char* programName, core::DisplayNeed need)
{
    // The application keeps these for its whole life.
    static char platformOption[] = "-platform";
    static char x11Platform[] = "xcb";
    static char noDisplay[] = "offscreen";
    const bool wordsOnly = need == core::DisplayNeed::None;
    static char* argv[] = { programName, platformOption, wordsOnly ? noDisplay : x11Platform, nullptr };
    static int argc = wordsOnly || x11Use(need) ? 3 : 1;
    startingFor = need;
    const QtMessageHandler previous = qInstallMessageHandler(holdBack);
    auto application = std::make_unique<QApplication>(argc, argv);
    if (!displayPaintable())
        failStart(QStringLiteral("the display's %1-bit colour cannot be painted (15, 16, 24, 30 or 32-bit is needed)")
                .arg(QGuiApplication::primaryScreen()->depth()));
    qInstallMessageHandler(previous);
    for (const Message& message : std::exchange(heldBack(), {}))
        qt_message_output(message.type,
            QMessageLogContext(message.file, message.line, message.function, message.category), message.text);
    return application;
}

QStringList ProgramArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}
