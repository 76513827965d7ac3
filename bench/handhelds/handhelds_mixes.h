#pragma once

#include "bench/handhelds/handhelds_load.h"

namespace VTR::Bench {

struct MixRun {
    Mix mix;
    const char* label;  // in the row names; none for echoes alone
};

// Both servers meet both mixes at every handheld count, the mix first.
inline constexpr MixRun mixes[] = {{Mix::reportsAndEchoes, "mix"}, {Mix::echoesOnly, ""}};

}  // namespace VTR::Bench
