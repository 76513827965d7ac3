#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace VTR::E2E {

using namespace std::chrono_literals;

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
