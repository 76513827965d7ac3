/*
 * Keeps the program's entry under the user's Run key and finds the folder again in the command
 * line it gives. Writing and checking the entry both use the text from startCommand, so an entry
 * for another folder or executable reads as not set. folderOfStartCommand takes apart the part
 * after the executable, so a change to that form has to be made in both functions.
 */
#include "app/start_with_windows.h"

#include <windows.h>

#include <string>

#include "app/files_folder.h"

namespace VTR {

namespace {

constexpr const char* runKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* valueName = "Vantrel";
constexpr const char* folderSwitch = "--folder \"";

std::string executablePath() {
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A path that does not fit is cut and the buffer's full size returned, so only a smaller
        // length means a whole path. The buffer doubles until then: 260, 520, 1040.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string storedCommand() {
    char value[2048];
    DWORD size = sizeof value;
    // A value of another type, or one longer than the buffer, fails here and counts as no entry.
    if (RegGetValueA(HKEY_CURRENT_USER, runKey, valueName, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    return value;
}

}  // namespace

std::string startCommand() {
    // Appended piece by piece: GCC 12 at -O3 takes a chain of + on a literal for an overlap.
    std::string command = "\"";
    command += executablePath();
    command += "\" ";
    command += folderSwitch;
    command += filesFolder().path;
    command += '"';
    return command;
}

bool startsWithWindows() {
    return storedCommand() == startCommand();
}

int setStartWithWindows(bool start) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_CURRENT_USER, runKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS) {
        return 1;
    }
    LSTATUS result;
    if (start) {
        const std::string command = startCommand();
        // The size of a REG_SZ value includes its terminating null, hence the 1 added.
        result = RegSetValueExA(key, valueName, 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(command.c_str()),
                                static_cast<DWORD>(command.size() + 1));
    } else {
        result = RegDeleteValueA(key, valueName);
        // Removing an entry that is not there counts as success: the wanted state is already
        // reached.
        if (result == ERROR_FILE_NOT_FOUND) {
            result = ERROR_SUCCESS;
        }
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? 0 : 1;
}

std::string folderOfStartCommand(const std::string& commandLine) {
    const std::string prefix = folderSwitch;
    // At least one character must stand between the quotes. For --folder "C:\Pads" the line has 18
    // characters and the prefix 10, so 18 - 10 - 1 leaves the 7 of C:\Pads.
    if (commandLine.size() <= prefix.size() + 1 ||
        commandLine.compare(0, prefix.size(), prefix) != 0 || commandLine.back() != '"') {
        return {};
    }
    const std::string folder =
        commandLine.substr(prefix.size(), commandLine.size() - prefix.size() - 1);
    // A file name never holds a quote: anything with one is not a command this program wrote.
    return folder.find('"') == std::string::npos ? folder : std::string{};
}

}  // namespace VTR
