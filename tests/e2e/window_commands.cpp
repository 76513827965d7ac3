#include "tests/e2e/window_commands.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "tests/e2e/command_line.h"

namespace VTR::E2E {

using namespace std::chrono_literals;

// A probe that found no window posted nothing, so it is tried again: under load a Wine process
// now and then starts without seeing the others' windows.
void tellWindow(const std::string& arguments) {
    std::string program = commandLineValue("probe");
    if (program.ends_with(".exe")) {
        program += ".so";
    }
    const std::string command = "wine " + program + " " + arguments + " >/dev/null 2>&1";
    int status = -1;
    for (int attempt = 0; attempt < 5 && status != 0; ++attempt) {
        if (attempt > 0) {
            std::this_thread::sleep_for(500ms);
        }
        status = std::system(command.c_str());
    }
    ASSERT_EQ(status, 0) << "window_probe " << arguments << ": pass --probe=PATH/window_probe.exe";
}

}  // namespace VTR::E2E
