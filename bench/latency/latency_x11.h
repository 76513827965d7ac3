#pragma once

#include <filesystem>

namespace VTR::Bench {

struct XPrograms {
    std::filesystem::path server;            // vantrel.exe
    std::filesystem::path nativeServer;      // vantrel-server
    std::filesystem::path reference;         // latency-reference-x11
    std::filesystem::path winsockReference;  // latency-reference-winsock.exe
};

// Datagram-to-key-event latency through the X server, as a focused X client of this process
// sees it: vantrel.exe with the X server injector, the native server, the native reference
// and the Winelib one, interleaved in blocks at 100 and 1,000 reports a second, then the
// native server's idle CPU; prints table rows. Runs inside a Wine session; 0 on success, 1
// when a program failed.
int measureThroughX(const XPrograms& programs);

}  // namespace VTR::Bench
