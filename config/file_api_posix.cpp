#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "config/platform_files.h"

namespace VTR::PlatformFiles {

namespace {

int descriptor(FileHandle file) {
    return static_cast<int>(file);
}

}  // namespace

FileHandle createNew(const char* name, FileReaders readers) {
    // O_EXCL with O_CREAT fails on anything standing at name and never follows a link.
    const mode_t mode = readers == FileReaders::ownerOnly ? 0600 : 0666;
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    return fd < 0 ? noFile : fd;
}

// POSIX files have no text mode: "\n" is the line end as it is.
bool writeText(FileHandle file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(descriptor(file), text.data() + done, text.size() - done);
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

bool flushToDisk(FileHandle file) {
    return ::fsync(descriptor(file)) == 0;
}

bool close(FileHandle file) {
    return ::close(descriptor(file)) == 0;
}

bool remove(const char* name) {
    return ::unlink(name) == 0 || errno == ENOENT;
}

}  // namespace VTR::PlatformFiles
