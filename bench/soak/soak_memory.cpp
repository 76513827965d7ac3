/*
 * Finds a process's resident memory by scanning its Linux /proc status file line by line.
 */
#include "bench/soak/soak_memory.h"

#include <fstream>
#include <string>

namespace VTR::Bench {

long residentKiB(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // stol skips the leading blanks and stops at the unit.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

}  // namespace VTR::Bench
