#include "config/platform_files.h"

#include <windows.h>

namespace VTR::PlatformFiles {

// Windows' rename refuses an existing target; MoveFileExA replaces it.
bool replace(const char* source, const char* target) {
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace VTR::PlatformFiles
