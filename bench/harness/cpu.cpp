/*
 * Reads CPU times from /proc and finds the wineserver of a Wine prefix there.
 */
#include "bench/harness/cpu.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

namespace VTR::Bench {

namespace fs = std::filesystem;

// Sums the threads alive now, so a thread that ends between two calls takes its time out of the
// later sum. An unknown process gives zero.
std::chrono::nanoseconds processCpuTime(pid_t pid) {
    long long total = 0;
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        long long onCpu = 0;
        std::ifstream(task.path() / "schedstat") >> onCpu;
        total += onCpu;
    }
    return std::chrono::nanoseconds(total);
}

std::string percentOfCore(std::chrono::nanoseconds used, std::chrono::nanoseconds span) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f%%",
                  100.0 * static_cast<double>(used.count()) / static_cast<double>(span.count()));
    return text;
}

pid_t wineserverOf(const fs::path& prefix) {
    // Wine names the server folder after the device and inode of the prefix folder.
    struct stat status {};
    if (::stat(prefix.c_str(), &status) != 0) {
        return -1;
    }
    char folder[64];
    // Device 2049 and inode 255 give "server-801-ff", both in hex.
    std::snprintf(folder, sizeof folder, "server-%llx-%llx",
                  static_cast<unsigned long long>(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        std::string name;
        std::ifstream(entry.path() / "comm") >> name;
        // Entries that are not processes have no comm, so name stays empty and stol never sees
        // them. A cwd that can't be read gives an empty path, which doesn't match.
        if (name.starts_with("wineserver") &&
            fs::read_symlink(entry.path() / "cwd", error).filename() == folder) {
            return static_cast<pid_t>(std::stol(entry.path().filename().string()));
        }
    }
    return -1;
}

}  // namespace VTR::Bench
