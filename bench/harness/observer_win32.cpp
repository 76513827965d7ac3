// Reports every low-level keyboard event to the benchmark over loopback, one datagram each
// (virtual key, hook flags), so the benchmark stamps sending and injection on one clock.
//   latency-observer BENCHMARK-PORT [--focus]
#include <windows.h>
#include <winsock2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

SOCKET reportSocket = INVALID_SOCKET;  // held until the process is ended
sockaddr_in benchmarkAddress{};

LRESULT CALLBACK onKeyboardEvent(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(event->vkCode),
                                       static_cast<std::uint8_t>(event->flags)};
        sendto(reportSocket, reinterpret_cast<const char*>(bytes), sizeof bytes, 0,
               reinterpret_cast<const sockaddr*>(&benchmarkAddress), sizeof benchmarkAddress);
    }
    return CallNextHookEx(nullptr, code, message, data);
}

}  // namespace

int main(int argc, char** argv) {
    const bool focus = argc == 3 && std::strcmp(argv[2], "--focus") == 0;
    if (argc != 2 && !focus) {
        std::fprintf(stderr, "usage: latency-observer BENCHMARK-PORT [--focus]\n");
        return 2;
    }
    WSADATA winsock;
    WSAStartup(MAKEWORD(2, 2), &winsock);
    reportSocket = socket(AF_INET, SOCK_DGRAM, 0);
    benchmarkAddress.sin_family = AF_INET;
    benchmarkAddress.sin_port = htons(static_cast<u_short>(std::atoi(argv[1])));
    benchmarkAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (reportSocket == INVALID_SOCKET ||
        SetWindowsHookExA(WH_KEYBOARD_LL, onKeyboardEvent, GetModuleHandleA(nullptr), 0) ==
            nullptr) {
        std::fprintf(stderr, "latency-observer: cannot hook the keyboard (%u)\n",
                     static_cast<unsigned>(GetLastError()));
        return 1;
    }
    // --focus: a window of its own takes the keyboard focus, as the game would, so the keys
    // injected land in this queue rather than in the server's window.
    if (focus) {
        HWND window = CreateWindowExA(0, "STATIC", "latency-observer", WS_POPUP | WS_VISIBLE, 0, 0,
                                      64, 64, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
        SetForegroundWindow(window);
        SetFocus(window);
    }
    // Low-level hooks run inside this thread's message retrieval.
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        DispatchMessageA(&message);
    }
    return 0;
}
