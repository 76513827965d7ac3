#include "config/replacing_write.h"

#include <cstdio>

#include "config/file_replace.h"

namespace VTR {

int writeReplacing(const std::string& fileName, const std::string& text) {
    const std::string temporary = fileName + ".tmp";
    // Text mode as the files have always been written: "\n" on POSIX and under Winelib
    // (glibc), "\r\n" from a native Windows C run-time, which is what Windows editors expect.
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr) {
        return 1;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose flushes: a full disk shows up here rather than in fwrite.
    const bool closed = std::fclose(file) == 0;
    if (written && closed && replaceFile(temporary.c_str(), fileName.c_str())) {
        return 0;
    }
    std::remove(temporary.c_str());
    return 1;
}

}  // namespace VTR
