// The least any server can do: block in recvfrom, make one SendInput per input report, with
// the same record the server under test makes for a turbo key, and send an echo straight back.
#include <windows.h>
#include <winsock2.h>

#include <cstdint>
#include <cstdio>

#include "bench/harness/report.h"
#include "bench/references/loopback_winsock_win32.h"

// Serves one datagram at a time on a single thread, so a report's key events are sent before the
// next datagram is read.
int main(int argc, char** argv) {
    using namespace VTR::Bench;
    if (argc != 2) {
        std::fprintf(stderr, "usage: latency-reference PORT\n");
        return 2;
    }
    const SOCKET handle = bindLoopbackWinsock(argv[1]);
    if (handle == INVALID_SOCKET) {
        std::fprintf(stderr, "latency-reference: cannot bind (%d)\n", WSAGetLastError());
        return 1;
    }
    // Looked up once here, so the loop spends no time on key mapping.
    WORD scanCodes[keysPerServer];
    for (std::size_t k = 0; k < keysPerServer; ++k) {
        scanCodes[k] = static_cast<WORD>(MapVirtualKeyA(referenceFirstKey + k, MAPVK_VK_TO_VSC));
    }
    bool turboPhase = false;
    for (;;) {
        std::uint8_t bytes[reportSize] = {};
        sockaddr_in sender{};
        int senderLength = sizeof sender;
        const int length = recvfrom(handle, reinterpret_cast<char*>(bytes), sizeof bytes, 0,
                                    reinterpret_cast<sockaddr*>(&sender), &senderLength);
        // The whole zero-filled buffer goes back, so a request shorter than reportSize is answered
        // at full length.
        if (length > 0 && bytes[0] == 0xFF) {
            sendto(handle, reinterpret_cast<const char*>(bytes), sizeof bytes, 0,
                   reinterpret_cast<const sockaddr*>(&sender), senderLength);
            continue;
        }
        // A failed recvfrom returns -1 and ends up here too, so the loop simply waits for the next
        // datagram.
        if (length < 7 || bytes[0] != 0x30) {
            continue;
        }
        // Low byte first: bytes 0x01, 0x02 give 0x0201.
        const auto turbo = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
        for (std::size_t k = 0; k < keysPerServer; ++k) {
            if ((turbo & turboButtons[k]) == 0) {
                continue;
            }
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wVk = static_cast<WORD>(referenceFirstKey + k);
            input.ki.wScan = scanCodes[k];
            // With KEYEVENTF_SCANCODE the key is taken from wScan, not wVk. The phase starts
            // false, so the first report sends releases and the second presses.
            input.ki.dwFlags = KEYEVENTF_SCANCODE | (turboPhase ? 0 : KEYEVENTF_KEYUP);
            SendInput(1, &input, sizeof input);
        }
        // Flips once per report, even one with no turbo bit set, so the keys share one phase.
        turboPhase = !turboPhase;
    }
}
