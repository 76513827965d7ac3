// The least a server can do for a joystick: block in recvfrom and, for each input report,
// press or release the button of its turbo bit as translate does (press on one phase,
// release on the other) and call the vJoy library's SetBtn when that changes the button,
// straight through the pointer GetProcAddress gave, on vJoy device 2 (the server under test
// has device 1); echoes go straight back.
//   latency-reference-vjoy PORT     (vJoyInterface.dll on the DLL search path)
#include <windows.h>
#include <winsock2.h>

#include <cstdint>
#include <cstdio>

#include "bench/harness/report.h"
#include "bench/references/loopback_winsock_win32.h"

namespace {

constexpr UINT referenceDevice = 2;

}  // namespace

int main(int argc, char** argv) {
    using namespace VTR::Bench;
    if (argc != 2) {
        std::fprintf(stderr, "usage: latency-reference-vjoy PORT\n");
        return 2;
    }
    const HMODULE library = LoadLibraryA("vJoyInterface.dll");  // held until the process ends
    const auto acquire = reinterpret_cast<BOOL(__cdecl*)(UINT)>(
        reinterpret_cast<void*>(GetProcAddress(library, "AcquireVJD")));
    const auto setButton = reinterpret_cast<BOOL(__cdecl*)(BOOL, UINT, UCHAR)>(
        reinterpret_cast<void*>(GetProcAddress(library, "SetBtn")));
    if (acquire == nullptr || setButton == nullptr || !acquire(referenceDevice)) {
        std::fprintf(stderr, "latency-reference-vjoy: no vJoy device %u (%u)\n", referenceDevice,
                     static_cast<unsigned>(GetLastError()));
        return 1;
    }
    const SOCKET handle = bindLoopbackWinsock(argv[1]);
    if (handle == INVALID_SOCKET) {
        std::fprintf(stderr, "latency-reference-vjoy: cannot bind (%d)\n", WSAGetLastError());
        return 1;
    }
    bool turboPhase = false;
    bool pressed[keysPerServer] = {};
    for (;;) {
        std::uint8_t bytes[reportSize] = {};
        sockaddr_in sender{};
        int senderLength = sizeof sender;
        const int length = recvfrom(handle, reinterpret_cast<char*>(bytes), sizeof bytes, 0,
                                    reinterpret_cast<sockaddr*>(&sender), &senderLength);
        if (length > 0 && bytes[0] == 0xFF) {
            sendto(handle, reinterpret_cast<const char*>(bytes), sizeof bytes, 0,
                   reinterpret_cast<const sockaddr*>(&sender), senderLength);
            continue;
        }
        if (length < 7 || bytes[0] != 0x30) {
            continue;
        }
        const auto turbo = static_cast<std::uint16_t>(bytes[4] | (bytes[5] << 8));
        for (std::size_t k = 0; k < keysPerServer; ++k) {
            if ((turbo & turboButtons[k]) != 0 && pressed[k] != turboPhase) {
                pressed[k] = turboPhase;
                setButton(turboPhase ? TRUE : FALSE, referenceDevice, static_cast<UCHAR>(k + 1));
            }
        }
        turboPhase = !turboPhase;
    }
}
