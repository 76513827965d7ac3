// The native loop on a thread of this process, fed over loopback from another.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/harness/server_files.h"
#include "bench/harness/socket.h"
#include "bench/soak/soak_driver.h"
#include "bench/soak/soak_memory.h"
#include "bench/soak/soak_run.h"
#include "core/main_loop.h"

namespace VTR::Bench {

int soakNative(std::size_t reports) {
    const std::filesystem::path folder = makeBenchFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "cannot create a working folder\n");
        return 1;
    }
    // Only vantrel.ini: the loop writes every profile file itself, as on a first run.
    const std::uint16_t port = freeLoopbackPort();
    std::ofstream(folder / "vantrel.ini") << "[Settings]\nPort=" << port << "\nDebug=1\n";
    std::filesystem::current_path(folder);
    startUp(0, nullptr);
    runOnce();  // opens the endpoint on the settings port

    // The loop owns all of its state on its thread; the soak only sends and reads /proc.
    std::atomic<bool> soaking = true;
    std::thread loop([&soaking] {
        while (soaking) {
            runOnce();
        }
    });
    const SoakServer server{port, [] { return residentKiB(::getpid()); },
                            std::chrono::milliseconds(1000), clientCount};
    const int result = runSoak(server, reports, true);
    soaking = false;
    loop.join();
    std::filesystem::current_path(folder.parent_path());
    keepFolderIfUnsound(folder, result);
    return result;
}

}  // namespace VTR::Bench
