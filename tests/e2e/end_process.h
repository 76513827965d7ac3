#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace VTR::E2E {

// Ends a child the harness started, if it still runs, and reaps it; pid is -1 afterwards.
inline void endProcess(pid_t& pid, int signal = SIGTERM) {
    if (pid <= 0) {
        return;
    }
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

}  // namespace VTR::E2E
