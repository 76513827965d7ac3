#pragma once

#include <filesystem>

namespace VTR::Bench {

// The programs of a run under Wine: the server under test beside the reference server, as
// the keyboard-hook observer sees them.
struct WinePrograms {
    std::filesystem::path server;     // vantrel.exe
    std::filesystem::path reference;  // latency-reference.exe
    std::filesystem::path observer;   // latency-observer.exe
    // vantrel.exe of the Windows build (MinGW-w64), measured beside the others when given.
    std::filesystem::path windowsServer;
};

}  // namespace VTR::Bench
