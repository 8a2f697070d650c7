#include "core/SSaver1.h"
#include "linux/platform/LinuxPlatform.h"
#include "linux/platform/ToolkitStart.h"
#include "linux/qt/Conversions.h"
#include "linux/QtForms.h"

int main(int argc, char* argv[])
{
    const QStringList arguments = platform::ProgramArguments(argc, argv);
    const auto application = platform::StartToolkit(argv[0], SSaver1::DisplayNeedOf(FromQt(arguments.join(u' '))));
    platform::LinuxPlatform system(arguments);
    SSaver1::InstallPlatform(&system.seams());
    platform::InstallDesktop(&system.desktop());
    QtForms forms;
    SSaver1::RunHandler([&forms] { SSaver1::Main(forms); });
    const int status = forms.AnyWindowShown() ? QApplication::exec() : EXIT_SUCCESS;
    forms.UnloadAll();
    platform::InstallDesktop(nullptr);
    SSaver1::InstallPlatform(nullptr);
    return status;
}
