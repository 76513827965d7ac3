/*
 * Relies on POSIX rename, which replaces an existing target atomically.
 */
#include "config/platform_files.h"

#include <cstdio>

namespace VTR::PlatformFiles {

bool replace(const char* source, const char* target) {
    return std::rename(source, target) == 0;
}

}  // namespace VTR::PlatformFiles
