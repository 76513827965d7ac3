#pragma once

#include <cstddef>
#include <vector>

#include "bench/harness/wine_programs.h"

namespace VTR::Bench {

// Many handhelds at once against the loop in this process, and against vantrel.exe and the
// reference server under Wine, interleaved; one table row per measure and handheld count.
int measureHandheldsNative(const std::vector<std::size_t>& counts);
int measureHandheldsUnderWine(const WinePrograms& programs, const std::vector<std::size_t>& counts);

}  // namespace VTR::Bench
