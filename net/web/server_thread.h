#pragma once

#include <cstdint>

namespace VTR {

// The web server's own thread. On Win32 a thread the system made (Winelib's code may call
// Win32 only from such a thread), elsewhere a POSIX thread. Holds that one thread.
class ServerThread {
public:
    using Body = void (*)(void* context);

    ServerThread() = default;
    ~ServerThread();  // joins
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // Runs body(context) on a new thread; false when none could be made.
    bool start(Body body, void* context);
    // Waits for the body to return; nothing when no thread runs.
    void join();

private:
    std::uintptr_t thread = 0;
};

}  // namespace VTR
