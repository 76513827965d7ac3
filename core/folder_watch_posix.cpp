#include "core/folder_watch_posix.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "config/replacing_write.h"
#include "core/live_files.h"
#include "core/loop_wait_posix.h"
#include "core/main_loop.h"

namespace VTR {

namespace {

// What tells one version of a file from another: a replacing write makes a new inode, an edit
// in place a new modification time, each to the nanosecond.
struct FileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    long modifiedSeconds;
    long modifiedNanoseconds;
    long changedSeconds;
    long changedNanoseconds;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

int watch = -1;  // owned: the inotify instance
volatile std::sig_atomic_t reloadAllRequested = 0;
// The version of each file that the program itself last put in place.
std::map<std::string, FileIdentity> ownWrites;

std::optional<FileIdentity> identityOf(const std::string& fileName) {
    struct stat status {};
    if (::stat(fileName.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{status.st_dev,         status.st_ino,          status.st_size,
                        status.st_mtim.tv_sec, status.st_mtim.tv_nsec, status.st_ctim.tv_sec,
                        status.st_ctim.tv_nsec};
}

void noteOwnWrite(const std::string& fileName) {
    if (const std::optional<FileIdentity> identity = identityOf(fileName)) {
        ownWrites[fileName] = *identity;
    }
}

bool isOwnWrite(const std::string& fileName) {
    const auto found = ownWrites.find(fileName);
    return found != ownWrites.end() && identityOf(fileName) == found->second;
}

// The names of the files written or moved into the folder since the last call, each once;
// sorted, so vantrel.ini comes before the profile files. True in overflow when events were lost.
std::set<std::string> changedFiles(bool& overflow) {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        if (length <= 0) {
            return names;  // EAGAIN: nothing more for now
        }
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                overflow = true;
            } else if (event->len > 0) {
                names.insert(event->name);
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

void readWatch() {
    bool overflow = false;
    const std::set<std::string> names = changedFiles(overflow);
    if (overflow || reloadAllRequested != 0) {
        reloadAllRequested = 0;
        reloadAllFiles();
        return;
    }
    for (const std::string& name : names) {
        if (!isOwnWrite(name)) {
            reloadFile(name);
        }
    }
}

}  // namespace

bool watchWorkingFolder() {
    stopWatchingWorkingFolder();
    watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Editors save either in place (closed after writing) or by moving a new file over the old.
    if (watch == -1 || ::inotify_add_watch(watch, ".", IN_CLOSE_WRITE | IN_MOVED_TO) == -1) {
        std::fprintf(stderr,
                     "cannot watch the working folder (%s): edited files are read at start only\n",
                     std::strerror(errno));
        stopWatchingWorkingFolder();
        return false;
    }
    wakeAlsoOn(watch);
    setStepHook(readWatch);
    setReplacedFileSink(noteOwnWrite);
    return true;
}

void stopWatchingWorkingFolder() {
    if (watch != -1) {
        ::close(watch);
        watch = -1;
    }
    wakeAlsoOn(-1);
    setStepHook(nullptr);
    setReplacedFileSink(nullptr);
    ownWrites.clear();
    reloadAllRequested = 0;
}

void requestReloadOfAllFiles() {
    reloadAllRequested = 1;
}

}  // namespace VTR
