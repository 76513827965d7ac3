#include "config/file_create.h"

#include "config/file_api.h"

namespace VTR {

bool writeNewFile(const char* name, const std::string& text, FileReaders readers) {
    FileApi& files = fileApi();
    const FileHandle file = files.createNew(name, readers);
    if (file == noFile) {
        return false;
    }
    // Without the flush a crash after the rename can leave the new name on an empty file.
    const bool written = files.writeText(file, text) && files.flushToDisk(file);
    const bool closed = files.close(file);
    if (written && closed) {
        return true;
    }
    files.remove(name);
    return false;
}

bool removeFile(const char* name) {
    return fileApi().remove(name);
}

}  // namespace VTR
