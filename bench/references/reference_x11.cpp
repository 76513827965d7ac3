// The least a server can do through the X server: block in recvfrom and make one fake key
// event and one flush per input report, for the key the server under test would press.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "bench/harness/report.h"
#include "bench/harness/x11_keys.h"

int main(int argc, char** argv) {
    using namespace VTR::Bench;
    if (argc != 2) {
        std::fprintf(stderr, "usage: latency-reference-x11 PORT\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);  // held until the process is ended
    const int handle = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<std::uint16_t>(std::atoi(argv[1])));
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (display == nullptr || handle < 0 ||
        bind(handle, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        std::fprintf(stderr, "latency-reference-x11: no display or cannot bind\n");
        return 1;
    }
    const KeycodeRun keycodes = keycodesFrom(referenceXFirstKey);
    bool turboPhase = false;
    for (;;) {
        std::uint8_t bytes[reportSize] = {};
        if (recvfrom(handle, bytes, sizeof bytes, 0, nullptr, nullptr) < 7 || bytes[0] != 0x30) {
            continue;
        }
        const auto turbo = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
        for (std::size_t k = 0; k < keysPerServer; ++k) {
            if ((turbo & turboButtons[k]) != 0) {
                XTestFakeKeyEvent(display, keycodes[k], turboPhase ? True : False, CurrentTime);
                XFlush(display);
            }
        }
        turboPhase = !turboPhase;
    }
}
