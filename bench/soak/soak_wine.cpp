// The real vantrel.exe under Wine, its window open, fed from here over loopback.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "bench/harness/process.h"
#include "bench/harness/server_files.h"
#include "bench/harness/socket.h"
#include "bench/soak/soak_driver.h"
#include "bench/soak/soak_memory.h"
#include "bench/soak/soak_run.h"
#include "bench/soak/soak_traffic.h"
#include "core/main_loop.h"

namespace VTR::Bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Every profile maps its buttons to F13-F24, keys nothing on the display reacts to, so the
// run presses nothing in the window it is measuring.
void writeQuietProfiles(const fs::path& folder) {
    static constexpr const char* buttons[] = {
        "A", "B", "X", "Y", "L", "R", "Start", "Select", "Lid", "Up", "Down", "Left", "Right"};
    for (int number = 0; number < 256; ++number) {
        std::ofstream file(folder / ("vantrel.p" + std::to_string(number) + ".ini"));
        file << "[Profile]\nMouse=Relative\n";
        int key = 13;
        for (const char* button : buttons) {
            file << button << "=KEY_F" << key << "\n";
            key = key == 24 ? 13 : key + 1;
        }
    }
}

// The server is up once it answers an echo.
bool waitForServer(std::uint16_t port, std::chrono::seconds limit) {
    const LoopbackSocket probe;
    const auto token = SoakTraffic::token(0xFFFFFFFFu);
    std::uint8_t reply[64];
    for (auto end = std::chrono::steady_clock::now() + limit;
         std::chrono::steady_clock::now() < end;) {
        probe.sendTo(port, token.data(), token.size());
        const long length = probe.receive(reply, sizeof reply, 500ms);
        if (SoakTraffic::isToken(reply, length)) {
            return true;
        }
    }
    return false;
}

// The first word of a process's command line: Wine shows the Windows path of the program.
std::string commandOf(pid_t process) {
    std::ifstream file("/proc/" + std::to_string(process) + "/cmdline");
    std::string first;
    std::getline(file, first, '\0');
    return first;
}

}  // namespace

int soakWine(const fs::path& program, std::size_t reports) {
    const fs::path folder = makeBenchFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "cannot create a working folder\n");
        return 1;
    }
    const std::uint16_t port = freeLoopbackPort();
    std::ofstream(folder / "vantrel.ini") << "[Settings]\nPort=" << port << "\nDebug=1\n";
    writeQuietProfiles(folder);
    int result = 1;
    {
        WineProcess process(program, {}, folder, "vantrel");
        if (waitForServer(port, 60s)) {
            const pid_t pid = process.id();
            std::printf("measuring process %d: %s\n", static_cast<int>(pid),
                        commandOf(pid).c_str());
            // Every profile number's first report from the soak's sender gets a layout reply,
            // profile 0 too, though the window made its client before.
            const SoakServer server{port, [pid] { return residentKiB(pid); }, 10s, clientCount};
            result = runSoak(server, reports, false);
        } else {
            std::fprintf(stderr, "vantrel.exe did not answer an echo within a minute\n");
        }
    }  // the server ends here, before its folder may go
    keepFolderIfUnsound(folder, result);
    return result;
}

}  // namespace VTR::Bench
