/*
 * Refuses folders, pipes and the like by kind before opening anything, then measures the file by
 * seeking to its end.
 */
#include "config/ini_file_check.h"

#include <cstdio>

#include "config/file_kind.h"

namespace VTR {

namespace {

long sizeOf(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return 0;
    }
    // A failed seek or tell gives -1, which the caller refuses as it does an oversized file.
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    std::fclose(file);
    return size;
}

}  // namespace

bool mayReadIniFile(const char* fileName) {
    if (fileKind(fileName) == FileKind::other) {
        std::fprintf(stderr, "cannot read %s: not a file\n", fileName);
        return false;
    }
    const long size = sizeOf(fileName);
    if (size < 0 || size > largestIniFile) {
        std::fprintf(stderr, "cannot read %s: larger than %ld bytes\n", fileName, largestIniFile);
        return false;
    }
    return true;
}

}  // namespace VTR
