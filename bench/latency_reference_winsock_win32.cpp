// The least a Winelib server can do through the X server: block in Winsock's recvfrom and
// make one fake key event and one flush per input report, so that what Wine's sockets cost
// shows apart from what the loop costs.
#include <winsock2.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/latency_fake_keys.h"
#include "bench/latency_report.h"
#include "bench/latency_x11_keys.h"

int main(int argc, char** argv) {
    using namespace VTR::Bench;
    if (argc != 2) {
        std::fprintf(stderr, "usage: latency-reference-winsock PORT\n");
        return 2;
    }
    FakeKeys keys;
    WSADATA winsock;
    WSAStartup(MAKEWORD(2, 2), &winsock);
    const SOCKET handle = socket(AF_INET, SOCK_DGRAM, 0);  // held until the process is ended
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<u_short>(std::atoi(argv[1])));
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (!keys.isOpen() || handle == INVALID_SOCKET ||
        bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        std::fprintf(stderr, "latency-reference-winsock: no display or cannot bind (%d)\n",
                     WSAGetLastError());
        return 1;
    }
    const KeycodeRun keycodes = keycodesOf(winsockReferenceXKeys);
    bool turboPhase = false;
    for (;;) {
        std::uint8_t bytes[reportSize] = {};
        sockaddr_in sender{};
        int senderLength = sizeof sender;
        const int length = recvfrom(handle, reinterpret_cast<char*>(bytes), sizeof bytes, 0,
                                    reinterpret_cast<sockaddr*>(&sender), &senderLength);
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
