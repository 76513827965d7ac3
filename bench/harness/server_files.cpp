#include "bench/harness/server_files.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/harness/report.h"

namespace VTR::Bench {

namespace fs = std::filesystem;

namespace {

// The profile's names of the turbo buttons, in the order of turboButtons.
constexpr const char* buttons[keysPerServer] = {
    "A", "B", "X", "Y", "L", "R", "Start", "Select", "Lid", "Up", "Down", "Left", "Right",
};

// ReleaseAfter=0: a server silent between its blocks keeps its keys held, as the
// references do, so the turbo phase goes on where the last block left it.
void writeSettings(const fs::path& folder, std::uint16_t port, const std::string& more) {
    std::ofstream(folder / "vantrel.ini")
        << "[Settings]\nPort=" << port << "\nDebug=1\nReleaseAfter=0\n"
        << more;
}

}  // namespace

void writeServerFiles(const fs::path& folder, std::uint16_t port, int profiles,
                      const char* injector, char firstKey) {
    writeSettings(folder, port,
                  injector != nullptr ? std::string("Injector=") + injector + "\n" : "");
    for (int number = 0; number < profiles; ++number) {
        std::ofstream profile(folder / ("vantrel.p" + std::to_string(number) + ".ini"));
        profile << "[Profile]\n";
        for (std::size_t k = 0; k < keysPerServer; ++k) {
            profile << buttons[k] << "=KEY_" << static_cast<char>(firstKey + k) << "\n";
        }
    }
}

void writeJoystickServerFiles(const fs::path& folder, std::uint16_t port) {
    writeSettings(folder, port, "Joystick=vjoy\n");
    std::ofstream profile(folder / "vantrel.p0.ini");
    profile << "[Profile]\n";
    for (std::size_t k = 0; k < keysPerServer; ++k) {
        profile << buttons[k] << "=JOY_" << (k < 10 ? "0" : "") << k << "\n";
    }
}

fs::path makeBenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "vantrel-latency-XXXXXX").string();
    return ::mkdtemp(pattern.data()) == nullptr ? fs::path() : fs::path(pattern);
}

}  // namespace VTR::Bench
