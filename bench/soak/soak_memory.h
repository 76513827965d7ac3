#pragma once

#include <sys/types.h>

namespace VTR::Bench {

// VmRSS of a process in KiB, -1 when it cannot be read.
long residentKiB(pid_t process);

}  // namespace VTR::Bench
