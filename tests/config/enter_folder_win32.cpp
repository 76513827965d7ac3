#include "tests/config/enter_folder.h"

#include <windows.h>

#include <filesystem>

namespace VTR {

// fopen follows the C library's folder, MoveFileExA the one Windows keeps; a POSIX path
// names the same folder on Wine's drive Z:, the current drive of a program started from Linux.
void enterFolder(const std::string& path) {
    std::filesystem::current_path(path);
    SetCurrentDirectoryA(path.c_str());
}

}  // namespace VTR
