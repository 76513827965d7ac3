#pragma once

#include <filesystem>

namespace VTR::Bench {

// The programs of the joystick rows: vantrel.exe and the vJoy reference, both loading the
// stand-in vJoy library from its folder, which tells the benchmark of every SetBtn.
struct VjoyPrograms {
    std::filesystem::path server;     // vantrel.exe
    std::filesystem::path reference;  // latency-reference-vjoy.exe
    std::filesystem::path standIn;    // the folder of the MinGW-w64 stand-in vJoyInterface.dll
};

// A report's datagram until the stand-in's SetBtn, for vantrel.exe through its vJoy device
// I/O and for the reference calling the library directly, in blocks taken in turn.
int measureVjoyUnderWine(const VjoyPrograms& programs);

}  // namespace VTR::Bench
