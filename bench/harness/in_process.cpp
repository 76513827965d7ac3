#include "bench/harness/in_process.h"

#include <cstdio>
#include <fstream>

#include "bench/harness/server_files.h"
#include "bench/harness/socket.h"
#include "core/main_loop.h"

namespace VTR::Bench {

InProcessServer::InProcessServer(int profiles, std::uint16_t webPort) : folder(makeBenchFolder()) {
    if (folder.empty()) {
        std::fprintf(stderr, "cannot create a working folder\n");
        return;
    }
    previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    writeServerFiles(folder, freeLoopbackPort(), profiles);
    if (webPort != 0) {
        std::ofstream(folder / "vantrel.ini", std::ios::app) << "WebPort=" << webPort << "\n";
    }
    setInputInjector(&injector);
    startUp(0, nullptr);
    runOnce();  // the first step opens the endpoint on the settings port
}

InProcessServer::~InProcessServer() {
    if (folder.empty()) {
        return;
    }
    setInputInjector(nullptr);
    resetProgramState();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}

}  // namespace VTR::Bench
