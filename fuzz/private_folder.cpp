#include "fuzz/private_folder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace VTR {

namespace {

std::filesystem::path privateFolder;  // made once, removed at exit

void removePrivateFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(privateFolder, ignored);
}

const std::filesystem::path& folderOfThisProcess() {
    if (privateFolder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vtr-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        privateFolder = pattern;
        std::atexit(removePrivateFolder);
    }
    return privateFolder;
}

}  // namespace

InPrivateFolder::InPrivateFolder() : home(std::filesystem::current_path()) {
    std::filesystem::current_path(folderOfThisProcess());
}

InPrivateFolder::~InPrivateFolder() {
    std::filesystem::current_path(home);
}

std::string readWholeFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void writeWholeFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::vector<std::string> folderEntries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace VTR
