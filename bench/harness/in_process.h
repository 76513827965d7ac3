#pragma once

#include <cstdint>
#include <filesystem>

#include "bench/harness/recording_injector.h"

namespace VTR::Bench {

// The program started in this process, in a fresh working folder whose files name a free
// loopback port and map the run's keys for `profiles` profile numbers, injecting into a
// recording injector, with the web page on webPort when it is not 0; everything is put back
// when the object goes.
class InProcessServer {
public:
    explicit InProcessServer(int profiles = 1, std::uint16_t webPort = 0);
    ~InProcessServer();
    InProcessServer(const InProcessServer&) = delete;
    InProcessServer& operator=(const InProcessServer&) = delete;

    bool started() const { return !folder.empty(); }  // false: the folder could not be made

    RecordingInjector injector;

private:
    std::filesystem::path folder;  // owned: removed at the end
    std::filesystem::path previous;
};

}  // namespace VTR::Bench
