#pragma once

namespace VTR {

enum class FileKind {
    missing,
    file,   // a regular file
    other,  // a folder or anything else that holds no user text
    unknown,
};

// What stands at name, looked up the way replaceFile will see it.
FileKind fileKind(const char* name);

}  // namespace VTR
