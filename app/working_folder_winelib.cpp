#include "app/working_folder.h"

#include <unistd.h>
#include <windows.h>

#include <string>

namespace VTR {

// The configuration's files are opened through glibc, renamed through Windows: both folders
// move together, the C library's to the Unix name of the same folder.
bool enterWorkingFolder(const std::string& folder) {
    const int length = MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wide.data(), length);
    char* unixName = wine_get_unix_file_name(wide.c_str());
    if (unixName == nullptr) {
        return false;
    }
    const bool entered = chdir(unixName) == 0;
    HeapFree(GetProcessHeap(), 0, unixName);
    return entered && SetCurrentDirectoryA(folder.c_str()) != 0;
}

}  // namespace VTR
