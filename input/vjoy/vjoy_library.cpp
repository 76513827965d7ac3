/*
 * Lists the paths to try for vJoy's library, in order: the library folder, the width folder under
 * the install folder, then the bare name. Empty folders are skipped, and a repeated path keeps its
 * first place.
 */
#include "input/vjoy/vjoy_library.h"

#include <algorithm>

namespace VTR {

namespace {

std::string inFolder(std::string folder, const std::string& name) {
    // folder must not be empty, as back() needs a character; the callers check that first.
    if (folder.back() != '\\' && folder.back() != '/') {
        folder += '\\';
    }
    return folder + name;
}

}  // namespace

std::vector<std::string> vjoyLibraryCandidates(const VjoyInstallation& installation) {
    std::vector<std::string> candidates;
    const auto add = [&candidates](const std::string& path) {
        if (std::find(candidates.begin(), candidates.end(), path) == candidates.end()) {
            candidates.push_back(path);
        }
    };
    if (!installation.libraryFolder.empty()) {
        add(inFolder(installation.libraryFolder, vjoyLibraryName));
    }
    if (!installation.installFolder.empty()) {
        add(inFolder(inFolder(installation.installFolder, vjoyWidthFolder), vjoyLibraryName));
    }
    add(vjoyLibraryName);
    return candidates;
}

}  // namespace VTR
