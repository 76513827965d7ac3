#include "config/unreadable_file.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "config/file_replace.h"

namespace VTR {

bool setAsideUnreadable(const std::string& fileName) {
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::status(fileName, error).type();
    if (type == std::filesystem::file_type::not_found) {
        return true;
    }
    // Only a file holds the user's text; a folder in its place just makes the write fail.
    if (type != std::filesystem::file_type::regular) {
        return type != std::filesystem::file_type::none;
    }
    const std::string kept = fileName + ".bad";
    if (replaceFile(fileName.c_str(), kept.c_str())) {
        std::fprintf(stderr, "kept unreadable %s as %s\n", fileName.c_str(), kept.c_str());
        return true;
    }
    std::fprintf(stderr, "cannot keep unreadable %s as %s, left it unchanged\n", fileName.c_str(),
                 kept.c_str());
    return false;
}

}  // namespace VTR
