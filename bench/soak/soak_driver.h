#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace VTR::Bench {

// A server fed by the soak, running on its own (another thread or process): its port and
// its resident memory.
struct SoakServer {
    std::uint16_t port;
    std::function<long()> residentKiB;
    std::chrono::milliseconds replyWait;
    std::size_t expectedLayoutReplies;  // one per profile number the traffic uses
};

// Sends the soak traffic in batches, each closed by an echo whose reply shows the batch was
// handled, until `reports` input reports went out; prints resident memory at the start,
// every 100,000 reports, once every profile exists, and at the end. 0 when every echo and
// layout reply came back and nothing else did.
int runSoak(const SoakServer& server, std::size_t reports, bool touch);

// Removes the server's working folder after a sound run; otherwise says where it is.
void keepFolderIfUnsound(const std::filesystem::path& folder, int result);

}  // namespace VTR::Bench
