#include "linux/platform/MusicModule.h"

#include <QFile>

#include <dlfcn.h>

namespace korimbo::qt {

MusicModule LoadMusicModule(const QString& path)
{
    // Resolved at once, so a module that misses a library fails here, not
    // at its first call.
    void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!module)
        return { nullptr, QString::fromLocal8Bit(dlerror()) };
    void* entry = dlsym(module, music::OpenDeviceSymbol);
    if (!entry)
        return { nullptr, QString::fromLocal8Bit(dlerror()) };
    return { reinterpret_cast<music::OpenDeviceFunction>(entry), {} };
}

}
