#include "config/file_create.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace VTR {

namespace {

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// POSIX files have no text mode: "\n" is the line end as it is.
bool writeNewFile(const char* name, const std::string& text, FileReaders readers) {
    // O_EXCL with O_CREAT fails on anything standing at name and never follows a link.
    const mode_t mode = readers == FileReaders::ownerOnly ? 0600 : 0666;
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        return false;
    }
    // Without fsync a crash after the rename can leave the new name on an empty file.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (written && closed) {
        return true;
    }
    ::unlink(name);
    return false;
}

bool removeFile(const char* name) {
    return ::unlink(name) == 0 || errno == ENOENT;
}

}  // namespace VTR
