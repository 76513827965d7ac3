#include "app/working_folder.h"

#include <unistd.h>
#include <windows.h>

#include <string>
#include <vector>

namespace VTR {

// The configuration's files are opened through glibc, renamed through Windows: both folders
// move together, the C library's to the Unix name of the same folder.
bool enterWorkingFolder(const std::string& folder) {
    const int length = MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, nullptr, 0);
    if (length <= 0) {
        return false;
    }
    // Not std::wstring: Winelib's 16-bit WCHAR is not the wchar_t the C++ library was built for.
    std::vector<WCHAR> wide(static_cast<std::size_t>(length));
    MultiByteToWideChar(CP_ACP, 0, folder.c_str(), -1, wide.data(), length);
    char* unixName = wine_get_unix_file_name(wide.data());
    if (unixName == nullptr) {
        return false;
    }
    const bool entered = chdir(unixName) == 0;
    HeapFree(GetProcessHeap(), 0, unixName);
    return entered && SetCurrentDirectoryA(folder.c_str()) != 0;
}

}  // namespace VTR
