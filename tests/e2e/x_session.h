#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace VTR::E2E {

using namespace std::chrono_literals;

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

// The X recorder (named with --x-recorder= on the command line): a native window that takes
// the focus and writes what it receives, one line per event, to a file.
class XRecorderProcess {
public:
    explicit XRecorderProcess(std::filesystem::path eventFile);
    ~XRecorderProcess();
    XRecorderProcess(const XRecorderProcess&) = delete;
    XRecorderProcess& operator=(const XRecorderProcess&) = delete;

    // Starts it and waits until its window holds the focus; false (with a test failure) if not.
    bool start(std::chrono::milliseconds limit = 10s);
    // The event lines (key-press, key-release, button-press, button-release) so far.
    std::vector<std::string> events() const;
    // Polls until at least count event lines are there or the limit passes.
    std::vector<std::string> waitForEvents(std::size_t count,
                                           std::chrono::milliseconds limit = 10s) const;
    // "pointer X Y": where the X pointer is now.
    std::string pointer();

private:
    std::vector<std::string> lines() const;

    std::filesystem::path file;
    pid_t pid = -1;     // owned: the recorder's process
    int commands = -1;  // owned: the write end of its standard input
};

}  // namespace VTR::E2E
