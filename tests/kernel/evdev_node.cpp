/*
 * Finds an input device by name under /dev/input, keeps it open through libevdev and renders what
 * it is and what it sends as plain text that tests can compare. The reading methods share one
 * loop, which gathers events into a frame until SYN_REPORT closes it; they differ only in how long
 * they wait and whether the device's removal is the expected end. Those reads also update the
 * state libevdev caches, which single-value lookups return. Everything but the destructor needs a
 * successful open first. Two free functions ask sysfs and udev instead, without an open node.
 */
#include "tests/kernel/evdev_node.h"

#include <fcntl.h>
#include <libevdev/libevdev.h>
#include <poll.h>
#include <sys/stat.h>
#include <systemd/sd-device.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace VTR::Kernel {
namespace {

using Clock = std::chrono::steady_clock;

// Pads to four hex digits, so 0x45e becomes "0x045e"; with the terminator that takes 7 of the 8
// bytes.
std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

std::string codeName(unsigned type, unsigned code) {
    const char* name = libevdev_event_code_get_name(type, code);
    return name != nullptr ? name
                           : libevdev_event_type_get_name(type) + std::string(" ") + hex4(code);
}

}  // namespace

// libevdev_free accepts null but does not close the descriptor it was given, so both are released
// here.
EvdevNode::~EvdevNode() {
    libevdev_free(device);
    if (descriptor >= 0) {
        ::close(descriptor);
    }
}

// The scan runs at least once, even with a limit of zero, and starts afresh every 20 ms because
// nodes may appear or become readable between passes.
bool EvdevNode::open(const std::string& name, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    do {
        for (const auto& entry : std::filesystem::directory_iterator("/dev/input")) {
            if (!entry.path().filename().string().starts_with("event")) {
                continue;
            }
            // O_NONBLOCK makes an empty queue come back as -EAGAIN, which read() relies on to do
            // its own timed waiting.
            const int candidate = ::open(entry.path().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (candidate < 0) {
                continue;
            }
            libevdev* read = nullptr;
            struct stat status {};
            if (libevdev_new_from_fd(candidate, &read) == 0 && name == libevdev_get_name(read) &&
                ::fstat(candidate, &status) == 0) {
                // From here the node owns both handles; candidates that do not match are freed and
                // closed below.
                descriptor = candidate;
                device = read;
                deviceNumber = status.st_rdev;
                nodePath = entry.path();
                return true;
            }
            libevdev_free(read);
            ::close(candidate);
        }
        std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return false;
}

std::string EvdevNode::description() const {
    std::string text = std::string(libevdev_get_name(device)) + "\n";
    text += "bus " + hex4(libevdev_get_id_bustype(device)) + " vendor " +
            hex4(libevdev_get_id_vendor(device)) + " product " +
            hex4(libevdev_get_id_product(device)) + " version " +
            hex4(libevdev_get_id_version(device)) + "\n";
    for (unsigned property = 0; property <= INPUT_PROP_MAX; ++property) {
        if (libevdev_has_property(device, property)) {
            text += libevdev_property_get_name(property) + std::string("\n");
        }
    }
    for (unsigned type = EV_KEY; type <= EV_MAX; ++type) {
        const int last = libevdev_event_type_get_max(type);
        if (!libevdev_has_event_type(device, type) || last < 0) {
            continue;
        }
        std::string codes;
        for (unsigned code = 0; code <= static_cast<unsigned>(last); ++code) {
            if (!libevdev_has_event_code(device, type, code)) {
                continue;
            }
            // Axes write their own lines straight to text, so codes stays empty for EV_ABS and no
            // summary line follows.
            if (type == EV_ABS) {
                const input_absinfo* axis = libevdev_get_abs_info(device, code);
                text += codeName(type, code) + " " + std::to_string(axis->minimum) + ".." +
                        std::to_string(axis->maximum) + " fuzz " + std::to_string(axis->fuzz) +
                        " flat " + std::to_string(axis->flat) + " at " +
                        std::to_string(axis->value) + "\n";
            } else {
                codes += " " + codeName(type, code);
            }
        }
        if (!codes.empty()) {
            text += libevdev_event_type_get_name(type) + codes + "\n";
        }
    }
    return text;
}

std::vector<std::string> EvdevNode::frames() {
    // The server has written everything by the time its echo arrives; the short wait only
    // lets a late event show as a fault rather than be missed.
    return read(50ms, 0ms).frames;
}

EvdevNode::Reading EvdevNode::read(std::chrono::milliseconds quiet,
                                   std::chrono::milliseconds limit) {
    Reading reading;
    std::string frame;
    const auto deadline = Clock::now() + limit;
    pollfd waiting{descriptor, POLLIN, 0};
    for (;;) {
        input_event event{};
        int status = libevdev_next_event(device, LIBEVDEV_READ_FLAG_NORMAL, &event);
        if (status == -EAGAIN) {
            // Each arrival restarts the quiet wait. With a limit of 0 ms the first silent wait
            // ends the reading; with a longer one, silence only ends it after the deadline.
            // Removal also wakes poll, and the next read then reports it.
            const bool more = ::poll(&waiting, 1, static_cast<int>(quiet.count())) > 0;
            if (more || Clock::now() < deadline) {
                continue;
            }
            break;
        }
        // libevdev returns this status when the kernel's queue overflowed. The marker goes into
        // the frame's text so that lost events cannot pass for an expected frame.
        while (status == LIBEVDEV_READ_STATUS_SYNC) {
            frame += frame.empty() ? "SYN_DROPPED" : ", SYN_DROPPED";
            status = libevdev_next_event(device, LIBEVDEV_READ_FLAG_SYNC, &event);
        }
        if (status != LIBEVDEV_READ_STATUS_SUCCESS) {
            // Only -ENODEV means removal; another error ends the reading with gone still false.
            reading.gone = status == -ENODEV;
            break;
        }
        if (event.type == EV_SYN && event.code == SYN_REPORT) {
            reading.frames.push_back(frame);
            frame.clear();
            continue;
        }
        frame += (frame.empty() ? "" : ", ") + codeName(event.type, event.code) + " " +
                 std::to_string(event.value);
    }
    if (!frame.empty()) {
        reading.frames.push_back(frame + " (no SYN_REPORT)");
    }
    return reading;
}

std::optional<std::vector<std::string>> EvdevNode::framesUntilGone(
    std::chrono::milliseconds limit) {
    Reading reading = read(10ms, limit);
    if (!reading.gone) {
        return std::nullopt;
    }
    // frames is a member of a local, so without the move it would be copied.
    return std::move(reading.frames);
}

// Answers from libevdev's cache without asking the kernel, so it still works after removal, but
// events not yet read are not reflected.
int EvdevNode::value(unsigned type, unsigned code) const {
    return libevdev_get_event_value(device, type, code);
}

std::vector<std::string> inputDeviceNames() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/input")) {
        std::ifstream file(entry.path() / "name");
        std::string name;
        // The class directory also lists event nodes and other handlers; taking only the input
        // entries names each device once.
        if (entry.path().filename().string().starts_with("input") && std::getline(file, name)) {
            names.push_back(name);
        }
    }
    return names;
}

std::string udevProperty(dev_t number, const std::string& name, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    do {
        sd_device* device = nullptr;
        if (sd_device_new_from_devnum(&device, 'c', number) >= 0) {
            const char* value = nullptr;
            // Before udev has finished, a missing property would look like one the device lacks,
            // so the loop keeps waiting.
            const bool handled = sd_device_get_is_initialized(device) > 0;
            if (handled) {
                sd_device_get_property_value(device, name.c_str(), &value);
            }
            // The value belongs to the sd_device, so it is copied before the unref.
            std::string found = value != nullptr ? value : "";
            sd_device_unref(device);
            if (handled) {
                return found;
            }
        }
        std::this_thread::sleep_for(20ms);
    } while (Clock::now() < deadline);
    return "";
}

}  // namespace VTR::Kernel
