#include "input/vjoy/vjoy_library.h"

namespace VTR {

namespace {

std::string inFolder(std::string folder, const std::string& name) {
    if (folder.back() != '\\' && folder.back() != '/') {
        folder += '\\';
    }
    return folder + name;
}

}  // namespace

std::vector<std::string> vjoyLibraryCandidates(const VjoyInstallation& installation) {
    std::vector<std::string> candidates;
    if (!installation.libraryFolder.empty()) {
        candidates.push_back(inFolder(installation.libraryFolder, vjoyLibraryName));
    }
    if (!installation.installFolder.empty()) {
        candidates.push_back(
            inFolder(inFolder(installation.installFolder, vjoyWidthFolder), vjoyLibraryName));
    }
    candidates.emplace_back(vjoyLibraryName);
    return candidates;
}

}  // namespace VTR
