#include "platform/linux/ToolkitStart.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {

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

QString reason(const QString& fatal)
{
    if (qEnvironmentVariable("DISPLAY").isEmpty() && qEnvironmentVariable("QT_QPA_PLATFORM").isEmpty())
        return QStringLiteral("no X display (DISPLAY is not set)");
    // The first thing said is the cause; the fatal line is only the toolkit's
    // conclusion.
    const QString first = heldBack().empty() ? fatal : heldBack().front().text;
    return first.section(u'\n', 0, 0).trimmed();
}

void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        heldBack().push_back({ type, context.file, context.line, context.function, context.category, text });
        return;
    }
    std::fprintf(stderr, "korimbo: cannot start: %s\n", reason(text).toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(ToolkitStartFailure);
}

}

std::unique_ptr<QApplication> StartToolkit(char* programName)
{
    // The application keeps these for its whole life.
    static int argc = 1;
    static char* argv[] = { programName, nullptr };
    const QtMessageHandler previous = qInstallMessageHandler(holdBack);
    auto application = std::make_unique<QApplication>(argc, argv);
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
