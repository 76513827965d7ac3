/*
 * Classes a name by its attributes: the directory bit makes it other, its absence file. A failed
 * lookup is missing only for the two not-found errors.
 */
#include "config/file_kind.h"

#include <windows.h>

namespace VTR {

FileKind fileKind(const char* name) {
    const DWORD attributes = GetFileAttributesA(name);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileKind::missing
                                                                              : FileKind::unknown;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::other : FileKind::file;
}

}  // namespace VTR
