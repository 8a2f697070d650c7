#include "SSaver1/SSaver1.h"
#include "platform/linux/LinuxPlatform.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    SSaver1::InstallPlatform(std::make_unique<platform::LinuxPlatform>());
    SSaver1::RunHandler(SSaver1::Main);
    const int status = SSaver1::AnyWindowShown() ? QApplication::exec() : EXIT_SUCCESS;
    SSaver1::UnloadAll();
    SSaver1::InstallPlatform(nullptr);
    return status;
}
