#pragma once

#include <cstdio>
#include <cstdlib>

namespace VTR {

// Stops the run with a message on the standard error stream, so libFuzzer keeps the input.
[[noreturn]] inline void invariantBroken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

}  // namespace VTR
