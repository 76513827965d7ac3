/*
 * Carries out the file calls with Win32 handles, which travel through FileHandle as integers and
 * are cast back for each call. Text gets its line ends converted in memory first and is then
 * written in pieces.
 */
#include <windows.h>

#include <algorithm>

#include "config/platform_files.h"

namespace VTR::PlatformFiles {

namespace {

HANDLE nativeFile(FileHandle file) {
    return reinterpret_cast<HANDLE>(file);
}

// The line ends a Windows C run-time's text mode has always written, which editors expect.
std::string withCrLf(const std::string& text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    // Expects bare "\n" ends: a "\r\n" already in the text would come out as "\r\r\n".
    for (const char c : text) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}

}  // namespace

// The readers argument has no effect here. Share mode 0 keeps others from opening the file until
// it is closed.
FileHandle createNew(const char* name, FileReaders) {
    // CREATE_NEW fails on anything standing at name, a link included.
    const HANDLE file =
        CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? noFile : reinterpret_cast<FileHandle>(file);
}

bool writeText(FileHandle file, const std::string& text) {
    const std::string bytes = withCrLf(text);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The cap keeps the length within a DWORD: 3,000,000 bytes go as 1,048,576 twice, then
        // 902,848.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        // Zero bytes written counts as failure, since the loop would otherwise make no progress.
        if (WriteFile(nativeFile(file), bytes.data() + done, chunk, &written, nullptr) == 0 ||
            written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

bool flushToDisk(FileHandle file) {
    return FlushFileBuffers(nativeFile(file)) != 0;
}

bool close(FileHandle file) {
    return CloseHandle(nativeFile(file)) != 0;
}

bool remove(const char* name) {
    if (DeleteFileA(name) != 0) {
        return true;
    }
    // Read straight after the failed delete, before another call can overwrite it. A missing file
    // or folder counts as removed.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace VTR::PlatformFiles
