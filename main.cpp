/*
 * Starts the toolkit, installs the Linux platform, runs Main under its handler, enters the event
 * loop only when a window was shown, then unloads and uninstalls the platform.
 */
#include "SSaver1/SSaver1.h"
#include "platform/linux/LinuxPlatform.h"
#include "platform/linux/ToolkitStart.h"

int main(int argc, char* argv[])
{
    const QStringList arguments = platform::ProgramArguments(argc, argv);
    const auto application = platform::StartToolkit(argv[0], SSaver1::NamesX11Window(arguments.join(u' ')));
    SSaver1::InstallPlatform(std::make_unique<platform::LinuxPlatform>(arguments));
    SSaver1::RunHandler(SSaver1::Main);
    const int status = SSaver1::AnyWindowShown() ? QApplication::exec() : EXIT_SUCCESS;
    SSaver1::UnloadAll();
    SSaver1::InstallPlatform(nullptr);
    return status;
}
