#include "core/folder_watch_posix.h"

#include <sys/inotify.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "config/replacing_write.h"
#include "core/live_files.h"
#include "core/wake_sources.h"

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

// Owns one descriptor, closed with it.
class OwnedDescriptor {
public:
    explicit OwnedDescriptor(int owned) : descriptor(owned) {}
    ~OwnedDescriptor() {
        if (descriptor != -1) {
            ::close(descriptor);
        }
    }
    OwnedDescriptor(const OwnedDescriptor&) = delete;
    OwnedDescriptor& operator=(const OwnedDescriptor&) = delete;

    int get() const { return descriptor; }

private:
    int descriptor;
};

// The working folder's inotify instance.
class FolderWatch final : public WakeSource {
public:
    explicit FolderWatch(int owned) : inotify(owned) {}

    WakeWatch watch() override { return {inotify.get()}; }

    // Each file written or moved into the folder since the last time, once; in name order, so
    // vantrel.ini comes before the profile files. Lost events make everything be read again.
    void ready() override {
        std::set<std::string> names;
        bool overflow = false;
        alignas(inotify_event) char buffer[4096];
        ssize_t length = 0;
        while ((length = ::read(inotify.get(), buffer, sizeof buffer)) > 0) {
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
        if (overflow) {
            reloadAllFiles();
            return;
        }
        for (const std::string& name : names) {
            if (!isOwnWrite(name)) {
                reloadFile(name);
            }
        }
    }

private:
    OwnedDescriptor inotify;
};

// SIGHUP, taken as a descriptor so that it ends the wait like anything else the loop waits for.
class ReloadSignal final : public WakeSource {
public:
    explicit ReloadSignal(int owned) : signals(owned) {}

    WakeWatch watch() override { return {signals.get()}; }

    void ready() override {
        signalfd_siginfo taken{};
        bool any = false;
        while (::read(signals.get(), &taken, sizeof taken) == sizeof taken) {
            any = true;
        }
        if (any) {
            reloadAllFiles();
        }
    }

private:
    OwnedDescriptor signals;
};

std::unique_ptr<FolderWatch> folderWatch;
std::unique_ptr<ReloadSignal> reloadSignal;

// Editors save either in place (closed after writing) or by moving a new file over the old.
int watchFolder() {
    const int inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify != -1 && ::inotify_add_watch(inotify, ".", IN_CLOSE_WRITE | IN_MOVED_TO) == -1) {
        const int error = errno;
        ::close(inotify);
        errno = error;
        return -1;
    }
    return inotify;
}

// Blocked, so that a SIGHUP waits in the descriptor instead of ending the process; it stays
// blocked after the watch ends, for the same reason. Without the descriptor the mask is put
// back, since a signal blocked and never read would be lost.
int takeReloadSignal() {
    sigset_t hangUp;
    sigemptyset(&hangUp);
    sigaddset(&hangUp, SIGHUP);
    sigset_t before;
    if (::sigprocmask(SIG_BLOCK, &hangUp, &before) != 0) {
        return -1;
    }
    const int signals = ::signalfd(-1, &hangUp, SFD_NONBLOCK | SFD_CLOEXEC);
    if (signals == -1) {
        const int error = errno;
        ::sigprocmask(SIG_SETMASK, &before, nullptr);
        errno = error;
    }
    return signals;
}

// What a SIGHUP does when the watch cannot take it.
const char* untakenHangUp() {
    sigset_t blocked;
    struct sigaction action {};
    const bool ends = ::sigprocmask(SIG_BLOCK, nullptr, &blocked) == 0 &&
                      sigismember(&blocked, SIGHUP) == 0 &&
                      ::sigaction(SIGHUP, nullptr, &action) == 0 && action.sa_handler == SIG_DFL;
    return ends ? "it ends the server instead of reading the files again"
                : "it does not read the files again";
}

}  // namespace

bool watchWorkingFolder() {
    stopWatchingWorkingFolder();
    if (const int signals = takeReloadSignal(); signals != -1) {
        reloadSignal = std::make_unique<ReloadSignal>(signals);
        addWakeSource(*reloadSignal);
    } else {
        const int error = errno;
        std::fprintf(stderr, "cannot take SIGHUP (%s): %s\n", std::strerror(error),
                     untakenHangUp());
    }
    const int inotify = watchFolder();
    if (inotify == -1) {
        std::fprintf(stderr,
                     "cannot watch the working folder (%s): edited files are read at start only\n",
                     std::strerror(errno));
        return false;
    }
    folderWatch = std::make_unique<FolderWatch>(inotify);
    addWakeSource(*folderWatch);
    setReplacedFileSink(noteOwnWrite);
    return true;
}

void stopWatchingWorkingFolder() {
    if (folderWatch) {
        removeWakeSource(*folderWatch);
        folderWatch.reset();
    }
    if (reloadSignal) {
        removeWakeSource(*reloadSignal);
        reloadSignal.reset();
    }
    setReplacedFileSink(nullptr);
    ownWrites.clear();
}

}  // namespace VTR
