#pragma once

// The rendered tune as the device's feed reads it.

#include <cstdint>

namespace korimbo::music {

class TuneSamples {
public:
    virtual ~TuneSamples() = default;

    // The tune's length in frames once it is rendered; negative before, and
    // for good when the render failed.
    virtual std::int64_t Frames() const = 0;

    // Writes frames [from, from + count) of the rendered tune to `frames`,
    // left and right interleaved; silence where they cannot be read.
    virtual void Read(std::int64_t from, int count, std::int16_t* frames) = 0;
};

}
