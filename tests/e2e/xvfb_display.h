#pragma once

#include <sys/types.h>

namespace VTR::E2E {

// A private Xvfb of 1024x768, started with -noreset so the pointer stays where it was put
// when a client leaves; DISPLAY names it for this process and what it starts.
class XvfbDisplay {
public:
    XvfbDisplay();
    ~XvfbDisplay();  // ends the server if it still runs
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool isStarted() const { return pid > 0; }
    void stop();

private:
    pid_t pid = -1;  // owned: the server's process
};

}  // namespace VTR::E2E
