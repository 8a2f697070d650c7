#pragma once

// A broken property found by a fuzz target: libFuzzer keeps the input that
// broke it, so the message only has to say which property that was.

#include <cstdio>
#include <cstdlib>

namespace korimbo {

inline void Require(bool property, const char* what)
{
    if (property)
        return;
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}
