#include "tests/config/enter_folder.h"

#include <unistd.h>
#include <windows.h>

namespace VTR {

// fopen follows the C library's folder, MoveFileExA the one Windows keeps; a POSIX path
// names the same folder on Wine's drive Z:, the current drive of a program started from Linux.
// No std::filesystem here: with _WIN32 defined its paths take a layout glibc's library lacks.
bool enterFolder(const std::string& path) {
    return chdir(path.c_str()) == 0 && SetCurrentDirectoryA(path.c_str()) != 0;
}

}  // namespace VTR
