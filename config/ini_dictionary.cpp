#include "config/ini_dictionary.h"

#include <iniparser.h>

#include <cstdio>

#include "config/file_kind.h"

namespace VTR {

namespace {

// Far above any file the program writes or a user types, far below what takes the parser
// long: its dictionary grows with the square of the number of keys (10 MB took minutes).
constexpr long largestFile = 64 * 1024;

long sizeOf(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return 0;  // the parser finds it cannot open the file and says so
    }
    const long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
    std::fclose(file);
    return size;
}

// The parser reads a folder as an empty file, which would load as a file without keys.
_dictionary_* loadFileOnly(const char* fileName) {
    if (fileKind(fileName) == FileKind::other) {
        std::fprintf(stderr, "cannot read %s: not a file\n", fileName);
        return nullptr;
    }
    const long size = sizeOf(fileName);
    if (size < 0 || size > largestFile) {
        std::fprintf(stderr, "cannot read %s: larger than %ld bytes\n", fileName, largestFile);
        return nullptr;
    }
    return iniparser_load(fileName);
}

}  // namespace

IniDictionary::IniDictionary(const char* fileName) : dictionary(loadFileOnly(fileName)) {}

IniDictionary::~IniDictionary() {
    if (dictionary != nullptr) {
        iniparser_freedict(dictionary);
    }
}

void IniDictionary::dump() const {
    if (dictionary != nullptr) {
        iniparser_dump(dictionary, stderr);
    }
}

std::string IniDictionary::getString(const char* key, const char* fallback) const {
    // iniparser 4.1 hands back a null value instead of the fallback.
    const char* value = iniparser_getstring(dictionary, key, nullptr);
    return value != nullptr ? value : fallback;
}

int IniDictionary::getInt(const char* key, int fallback) const {
    // iniparser 4.1's getint dereferences a null value, so it is asked only about real ones.
    if (iniparser_getstring(dictionary, key, nullptr) == nullptr) {
        return fallback;
    }
    return iniparser_getint(dictionary, key, fallback);
}

}  // namespace VTR
