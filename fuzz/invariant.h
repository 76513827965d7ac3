#pragma once

#include <sanitizer/common_interface_defs.h>

#include <cstdio>
#include <cstdlib>

namespace VTR {

// Stops the run so libFuzzer keeps the input. The message goes to the error stream and, as
// the sanitizers' summary line, to wherever libFuzzer sends its own reports (-close_fd_mask
// closes the error stream for the code under test).
[[noreturn]] inline void invariantBroken(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    __sanitizer_report_error_summary(what);
    std::abort();
}

}  // namespace VTR
