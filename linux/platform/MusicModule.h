#pragma once

// The music module, loaded the first time a tune is to be heard: the sound
// libraries it brings (FluidSynth, PulseAudio, ALSA and theirs) are mapped
// into the program only then.

#include "linux/music/DeviceOutput.h"

#include <QString>

namespace korimbo::qt {

struct MusicModule {
    // Null when the module cannot be loaded; `failure` says why.
    music::OpenDeviceFunction openDevice = nullptr;
    QString failure;
};

// Loads the module at `path` (again: the one loaded already). It is never
// unloaded, since the threads of what it opened may run to the program's end.
MusicModule LoadMusicModule(const QString& path);

}
