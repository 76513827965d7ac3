#pragma once

#include <cstdint>
#include <filesystem>

namespace VTR::Bench {

// The working folder of a server under test: vantrel.ini naming the port and, when one is
// given, the injector; profiles 0 to profiles - 1 mapping the turbo buttons of the run to the
// letters firstKey + k in the order of bench/harness/report.h.
void writeServerFiles(const std::filesystem::path& folder, std::uint16_t port, int profiles = 1,
                      const char* injector = nullptr, char firstKey = 'A');

// The same for the joystick: Joystick=vjoy, and the turbo buttons on JOY_00 to JOY_12 of
// joystick 0.
void writeJoystickServerFiles(const std::filesystem::path& folder, std::uint16_t port);

// A fresh folder under the system's temporary folder; empty on failure.
std::filesystem::path makeBenchFolder();

}  // namespace VTR::Bench
