/*
 * Starts the toolkit with the display the joined arguments need, installs the Linux platform and
 * desktop, and runs Main inside RunHandler. The event loop runs only if a window was shown.
 * Uninstalling happens in reverse order.
 */
#include "core/SSaver1.h"
#include "linux/platform/LinuxPlatform.h"
#include "linux/platform/ToolkitStart.h"
#include "linux/qt/Conversions.h"
#include "linux/QtForms.h"

int main(int argc, char* argv[])
{
    using namespace korimbo;
    const QStringList arguments = qt::ProgramArguments(argc, argv);
    const auto application = qt::StartToolkit(argv[0], core::DisplayNeedOf(qt::FromQt(arguments.join(u' '))));
    qt::LinuxPlatform system(arguments);
    core::InstallPlatform(&system.seams());
    qt::InstallDesktop(&system.desktop());
    qt::QtForms forms;
    core::RunHandler([&forms] { core::Main(forms); });
    const int status = forms.AnyWindowShown() ? QApplication::exec() : EXIT_SUCCESS;
    forms.UnloadAll();
    qt::InstallDesktop(nullptr);
    core::InstallPlatform(nullptr);
    return status;
}
