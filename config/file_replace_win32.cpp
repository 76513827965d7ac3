#include "config/file_replace.h"

#include <windows.h>

namespace VTR {

// Windows' rename refuses an existing target; MoveFileExA replaces it.
bool replaceFile(const char* source, const char* target) {
    return MoveFileExA(source, target, MOVEFILE_REPLACE_EXISTING) != 0;
}

}  // namespace VTR
