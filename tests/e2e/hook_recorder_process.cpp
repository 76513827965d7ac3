/*
 * Runs the hook recorder as a child process and reads its events back from the text file it
 * writes. start() forks, then polls that file for the ready line; after that each query reads the
 * whole file again through lines() and parses it, so no event is cached here. The pid is the
 * shared state: it is positive only while there is a child to signal and reap, and is set to -1
 * once that child is reaped.
 */
#include "tests/e2e/hook_recorder_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include "tests/e2e/command_line.h"

namespace VTR::E2E {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto pollInterval = 20ms;
// The recorder's own bound, should a test end without stopping it.
constexpr const char* recorderLifetime = "--seconds=300";

}  // namespace

std::optional<HookEvent> parseHookEvent(const std::string& line) {
    // %15s writes at most 15 characters and the closing zero, which fills these 16 bytes.
    char action[16] = {};
    HookEvent event;
    unsigned data = 0;
    // sscanf returns how many fields it filled, so only a complete line counts: "key down vk=0x41
    // scan=0x1e flags=0x10 cursor=1,2" gives 6. A mouse line stops at the word "key" with 0 and is
    // tried against the second pattern.
    if (std::sscanf(line.c_str(), "key %15s vk=0x%x scan=0x%x flags=0x%x cursor=%ld,%ld", action,
                    &event.virtualKey, &event.scanCode, &event.flags, &event.x, &event.y) == 6) {
        event.device = "key";
    } else if (std::sscanf(line.c_str(), "mouse %15s point=%ld,%ld data=%u flags=0x%x", action,
                           &event.x, &event.y, &data, &event.flags) == 5) {
        event.device = "mouse";
    } else {
        // The ready line and the window's lines end here, so events() passes over them.
        return std::nullopt;
    }
    event.action = action;
    return event;
}

HookRecorderProcess::HookRecorderProcess(fs::path eventFile, bool window)
    : file(std::move(eventFile)), withWindow(window) {}

HookRecorderProcess::~HookRecorderProcess() {
    stop();
}

bool HookRecorderProcess::start(std::chrono::milliseconds limit) {
    const std::string recorder = commandLineValue("recorder");
    if (recorder.empty()) {
        ADD_FAILURE() << "no hook recorder: pass --recorder=PATH/vantrel-hook-recorder.exe";
        return false;
    }
    // Built before the fork, so the child has nothing left to do but exec.
    const std::string outOption = "--out=" + file.string();
    pid = ::fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork failed: " << std::strerror(errno);
        return false;
    }
    // Without a window the first null pointer already ends the argument list. The casts matter
    // because execl is variadic and a plain nullptr would not be passed as a char pointer.
    if (pid == 0) {
        // The launcher script execs Wine's loader, which waits for the program.
        ::execl(recorder.c_str(), recorder.c_str(), outOption.c_str(), recorderLifetime,
                withWindow ? "--window" : static_cast<char*>(nullptr), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    const auto deadline = Clock::now() + limit;
    while (Clock::now() < deadline) {
        // A hook may record an event (Wine moving the pointer) before the ready line is out.
        for (const std::string& line : lines()) {
            if (std::sscanf(line.c_str(), "ready screen=%ldx%ld", &width, &height) == 2) {
                return true;
            }
        }
        int status = 0;
        // With WNOHANG waitpid returns 0 while the child runs and its pid once it has ended and
        // been reaped. The number may then be reused, so it is forgotten at once. A failed exec
        // shows up here too, as exit status 127.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            ADD_FAILURE() << "the hook recorder ended before it was ready";
            return false;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    // The child is still running at this point; stop() or the destructor ends it.
    ADD_FAILURE() << "the hook recorder was not ready within " << limit.count() << " ms";
    return false;
}

void HookRecorderProcess::stop() {
    if (pid <= 0) {
        return;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

std::vector<std::string> HookRecorderProcess::lines() const {
    std::vector<std::string> all;
    std::ifstream in(file);
    std::string line;
    // A line still being written has no line end yet and is left for the next look.
    while (std::getline(in, line) && !in.eof()) {
        all.push_back(line);
    }
    return all;
}

std::vector<std::string> HookRecorderProcess::windowKeys() const {
    std::vector<std::string> keys;
    for (const std::string& line : lines()) {
        if (line.starts_with("window ")) {
            keys.push_back(line);
        }
    }
    return keys;
}

std::vector<HookEvent> HookRecorderProcess::events() const {
    std::vector<HookEvent> all;
    for (const std::string& line : lines()) {
        if (auto event = parseHookEvent(line)) {
            all.push_back(*event);
        }
    }
    return all;
}

std::vector<HookEvent> HookRecorderProcess::injectedEvents() const {
    constexpr std::uint32_t injectedKey = 0x10;    // LLKHF_INJECTED
    constexpr std::uint32_t injectedMouse = 0x01;  // LLMHF_INJECTED
    std::vector<HookEvent> injected;
    for (const HookEvent& event : events()) {
        // The mark is a different bit for each device. Bit 0x01 in a key event means an extended
        // key, so testing keys with the mouse's mask would count real key presses as injected.
        const std::uint32_t mark = event.device == "key" ? injectedKey : injectedMouse;
        if ((event.flags & mark) != 0) {
            injected.push_back(event);
        }
    }
    return injected;
}

std::vector<HookEvent> HookRecorderProcess::waitForInjectedEvents(
    std::size_t count, std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    std::vector<HookEvent> injected = injectedEvents();
    // The result may hold more than count events, or fewer when the limit passes, so callers have
    // to check its size.
    while (injected.size() < count && Clock::now() < deadline) {
        std::this_thread::sleep_for(pollInterval);
        injected = injectedEvents();
    }
    return injected;
}

}  // namespace VTR::E2E
