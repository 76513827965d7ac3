#include "config/unreadable_file.h"

#include <cstdio>

#include "config/file_kind.h"
#include "config/file_replace.h"

namespace VTR {

bool setAsideUnreadable(const std::string& fileName) {
    const FileKind kind = fileKind(fileName.c_str());
    if (kind == FileKind::missing) {
        return true;
    }
    // A folder or a named pipe in the file's place holds no user text, and someone put it
    // there: it stays, and the defaults act in memory only.
    if (kind == FileKind::other) {
        return false;
    }
    const std::string kept = fileName + ".bad";
    if (kind == FileKind::file && replaceFile(fileName.c_str(), kept.c_str())) {
        std::fprintf(stderr, "kept unreadable %s as %s\n", fileName.c_str(), kept.c_str());
        return true;
    }
    std::fprintf(stderr, "cannot keep unreadable %s as %s, left it unchanged\n", fileName.c_str(),
                 kept.c_str());
    return false;
}

}  // namespace VTR
