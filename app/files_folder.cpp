#include "app/files_folder.h"

#include <windows.h>

#include <shlobj.h>

#include <string>

#include "app/working_folder.h"
#include "config/file_create.h"

namespace VTR {

namespace {

FilesFolder settled;
bool isSettled = false;

std::string currentFolder() {
    const DWORD length = GetCurrentDirectoryA(0, nullptr);
    std::string folder(length, '\0');
    const DWORD written = GetCurrentDirectoryA(length, folder.data());
    folder.resize(written < length ? written : 0);
    return folder;
}

// A file made and removed again: the only sure test, since rights, read-only media and
// redirection under Program Files all show only when a file is made.
bool canMakeFilesHere() {
    const std::string probe = "vantrel-" + std::to_string(GetCurrentProcessId()) + ".probe";
    if (!writeNewFile(probe.c_str(), "")) {
        return false;
    }
    removeFile(probe.c_str());
    return true;
}

std::string userDataFolder() {
    char roaming[MAX_PATH] = {};
    if (SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, roaming) != S_OK) {
        return {};
    }
    const std::string folder = std::string(roaming) + "\\Vantrel";
    if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return {};
    }
    return folder;
}

}  // namespace

FilesFolder settleFilesFolder() {
    isSettled = true;
    settled = {currentFolder(), {}};
    if (canMakeFilesHere()) {
        return settled;
    }
    const std::string fallback = userDataFolder();
    if (!fallback.empty() && enterWorkingFolder(fallback) && canMakeFilesHere()) {
        settled = {currentFolder(), settled.path};
        return settled;
    }
    // Nowhere to write: stay, so that what can be read still is; each write says its failure.
    enterWorkingFolder(settled.path);
    return settled;
}

const FilesFolder& filesFolder() {
    if (!isSettled) {
        settled = {currentFolder(), {}};
    }
    return settled;
}

std::string filesFolderText() {
    return "Settings and profiles: " + filesFolder().path;
}

std::string movedFilesText() {
    const FilesFolder& folder = filesFolder();
    if (folder.unwritable.empty()) {
        return {};
    }
    return folder.unwritable + " cannot be written: settings and profiles are kept in " +
           folder.path;
}

}  // namespace VTR
