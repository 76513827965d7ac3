#include "bench/latency_server_files.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace VTR::Bench {

namespace fs = std::filesystem;

void writeServerFiles(const fs::path& folder, std::uint16_t port, int profiles) {
    std::ofstream(folder / "vantrel.ini") << "[Settings]\nPort=" << port << "\nDebug=1\n";
    for (int profile = 0; profile < profiles; ++profile) {
        std::ofstream(folder / ("vantrel.p" + std::to_string(profile) + ".ini"))
            << "[Profile]\n"
               "A=KEY_A\nB=KEY_B\nX=KEY_C\nY=KEY_D\n"
               "L=KEY_E\nR=KEY_F\nStart=KEY_G\nSelect=KEY_H\n"
               "Lid=KEY_I\nUp=KEY_J\nDown=KEY_K\nLeft=KEY_L\n"
               "Right=KEY_M\n";
    }
}

fs::path makeBenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "vantrel-latency-XXXXXX").string();
    return ::mkdtemp(pattern.data()) == nullptr ? fs::path() : fs::path(pattern);
}

}  // namespace VTR::Bench
