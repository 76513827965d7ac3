/*
 * Sorts what stat finds with links followed: a regular file, something else, nothing, or a failed
 * lookup.
 */
#include "config/file_kind.h"

#include <sys/stat.h>

#include <cerrno>

namespace VTR {

FileKind fileKind(const char* name) {
    struct stat status {};
    if (stat(name, &status) != 0) {
        return errno == ENOENT ? FileKind::missing : FileKind::unknown;
    }
    return S_ISREG(status.st_mode) ? FileKind::file : FileKind::other;
}

}  // namespace VTR
