// The least a Winelib server can do through the X server: block in Winsock's recvfrom and
// make one fake key event and one flush per input report, so that what Wine's sockets cost
// shows apart from what the loop costs.
#include <winsock2.h>

#include <cstdint>
#include <cstdio>

#include "bench/harness/report.h"
#include "bench/harness/x11_keys.h"
#include "bench/references/fake_keys.h"
#include "bench/references/loopback_winsock_win32.h"

int main(int argc, char** argv) {
    using namespace VTR::Bench;
    if (argc != 2) {
        std::fprintf(stderr, "usage: latency-reference-winsock PORT\n");
        return 2;
    }
    FakeKeys keys;
    const SOCKET handle = bindLoopbackWinsock(argv[1]);
    if (!keys.isOpen() || handle == INVALID_SOCKET) {
        std::fprintf(stderr, "latency-reference-winsock: no display or cannot bind (%d)\n",
                     WSAGetLastError());
        return 1;
    }
    const KeycodeRun keycodes = keycodesOf(winsockReferenceXKeys);
    bool turboPhase = false;
    for (;;) {
        std::uint8_t bytes[reportSize] = {};
        const int length =
            recvfrom(handle, reinterpret_cast<char*>(bytes), sizeof bytes, 0, nullptr, nullptr);
        if (length < 7 || bytes[0] != 0x30) {
            continue;
        }
        const auto turbo = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
        for (std::size_t k = 0; k < keysPerServer; ++k) {
            if ((turbo & turboButtons[k]) != 0) {
                keys.send(keycodes[k], turboPhase);
            }
        }
        turboPhase = !turboPhase;
    }
}
