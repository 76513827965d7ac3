/*
 * Sets the process-wide current directory, against which relative paths are resolved.
 */
#include "app/working_folder.h"

#include <windows.h>

namespace VTR {

bool enterWorkingFolder(const std::string& folder) {
    return SetCurrentDirectoryA(folder.c_str()) != 0;
}

}  // namespace VTR
