#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace VTR::E2E {

using namespace std::chrono_literals;

// One line of the hook recorder: a key or a mouse event as the low-level hooks saw it.
struct HookEvent {
    std::string device;  // "key" or "mouse"
    std::string action;  // key: down, up; mouse: move, left-down, left-up, ...
    std::uint32_t virtualKey = 0;
    std::uint32_t scanCode = 0;
    std::uint32_t flags = 0;
    long x = 0;  // key: the cursor; mouse: the point the event puts the cursor at
    long y = 0;

    friend bool operator==(const HookEvent&, const HookEvent&) = default;
};

// Parses "key down vk=0x41 scan=0x1e flags=0x10 cursor=1,2" or
// "mouse move point=3,4 data=0 flags=0x1"; nothing for any other line.
std::optional<HookEvent> parseHookEvent(const std::string& line);

// The hook recorder (named with --recorder= on the command line) under Wine, writing its
// events to a file; it ends by itself after a bounded time or when stopped.
class HookRecorderProcess {
public:
    // With window, it also shows a window that records the key messages it receives.
    explicit HookRecorderProcess(std::filesystem::path eventFile, bool window = false);
    ~HookRecorderProcess();  // stops the recorder if it still runs
    HookRecorderProcess(const HookRecorderProcess&) = delete;
    HookRecorderProcess& operator=(const HookRecorderProcess&) = delete;

    // Starts it and waits until its hooks are in place; false (with a test failure) if not.
    bool start(std::chrono::milliseconds limit = 60s);
    void stop();

    long screenWidth() const { return width; }
    long screenHeight() const { return height; }

    // Every event recorded so far.
    std::vector<HookEvent> events() const;
    // The events the hooks flag as injected; they also see real pointer motion, such as the
    // move Wine reports when a window appears under the X pointer.
    std::vector<HookEvent> injectedEvents() const;
    // The window's key messages so far: "window down vk=0x41 scan=0x1e extended=0".
    std::vector<std::string> windowKeys() const;
    // Polls until at least count injected events are recorded or the limit passes.
    std::vector<HookEvent> waitForInjectedEvents(std::size_t count,
                                                 std::chrono::milliseconds limit = 10s) const;

private:
    std::vector<std::string> lines() const;

    std::filesystem::path file;
    bool withWindow;
    pid_t pid = -1;  // owned: the recorder's process while it runs
    long width = 0;
    long height = 0;
};

}  // namespace VTR::E2E
