#include "config/file_create.h"

#include <windows.h>

#include <algorithm>

namespace VTR {

namespace {

// The line ends a Windows C run-time's text mode has always written, which editors expect.
std::string withCrLf(const std::string& text) {
    std::string converted;
    converted.reserve(text.size() + text.size() / 16);
    for (const char c : text) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}

bool writeAll(HANDLE file, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        DWORD written = 0;
        if (WriteFile(file, bytes.data() + done, chunk, &written, nullptr) == 0 || written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

}  // namespace

bool writeNewFile(const char* name, const std::string& text, FileReaders) {
    // CREATE_NEW fails on anything standing at name, a link included.
    HANDLE file =
        CreateFileA(name, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    // Without the flush a crash after the rename can leave the new name on an empty file.
    const bool written = writeAll(file, withCrLf(text)) && FlushFileBuffers(file) != 0;
    const bool closed = CloseHandle(file) != 0;
    if (written && closed) {
        return true;
    }
    DeleteFileA(name);
    return false;
}

bool removeFile(const char* name) {
    if (DeleteFileA(name) != 0) {
        return true;
    }
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace VTR
