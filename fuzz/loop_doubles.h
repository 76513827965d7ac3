#pragma once

// What both datagram targets put behind the loop: counting doubles at the injection and
// joystick device seams, a folder of profiles that reach every kind of output, and the
// oracle for the replies the loop owes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/input_report.h"
#include "core/main_loop.h"
#include "fuzz/invariant.h"
#include "input/device_io.h"
#include "input/input_injector.h"

namespace VTR {

class CountingInjector final : public InputInjector {
public:
    unsigned inject(const InputRecord& record) override {
        if (record.type != InputType::keyboard && record.type != InputType::mouse) {
            invariantBroken("an injected record of no known type");
        }
        ++events;
        return 1;
    }
    std::uint16_t scanCodeOf(std::uint16_t virtualKey) override { return virtualKey; }

    std::size_t events = 0;
};

// A driver that opens every joystick; each control request counts as an event.
class CountingDeviceIo final : public DeviceIo {
public:
    DeviceOpening open(const char*) override { return {++lastHandle, 0}; }
    std::uint32_t control(DeviceHandle handle, std::uint32_t, const void*, std::size_t,
                          std::uint32_t& bytesReturned) override {
        if (handle == invalidDeviceHandle || handle > lastHandle) {
            invariantBroken("a control request on a handle that was never opened");
        }
        bytesReturned = 0;
        ++events;
        return 0;
    }
    void close(DeviceHandle) override {}

    DeviceHandle lastHandle = 0;
    std::size_t events = 0;
};

// Installs the doubles and fresh settings, and writes profiles to the working folder with
// every mouse mode (and one without output), joystick numbers in and out of range, mouse
// buttons, keys and joystick buttons; every seventeenth number has no file.
void startFuzzLoop(CountingInjector& injector, CountingDeviceIo& device);

// The replies to one datagram, each of which must go to the sender just handled.
class RecordingReplies final : public ReplySender {
public:
    explicit RecordingReplies(const Sender& handled) : sender(handled) {}
    void send(const Sender& to, const std::uint8_t* data, int length) override;

    Sender sender;
    std::vector<std::vector<std::uint8_t>> sent;
};

// The oracle's own account of which sender (an index into the target's senders) each profile
// number last heard from, since a sender new to a profile number is owed its layout.
class ReplyOracle {
public:
    // A fresh run: no clients, no layouts sent, a new joystick bank, no sender heard.
    void startRun();
    // Whether this datagram is owed a layout reply; an input report makes its sender the
    // profile number's last.
    bool layoutDue(const DatagramBytes& datagram, int senderIndex);
    // An echo request gets its bytes back once, a due layout the profile's layout reply once,
    // anything else no reply.
    static void checkReplies(const DatagramBytes& datagram, bool layoutDue,
                             const RecordingReplies& replies);

    std::array<int, clientCount> lastSenderHeard{};
};

}  // namespace VTR
