/*
 * Sets up the loop for fuzzing and judges its replies. startFuzzLoop runs once to install the
 * doubles and write varied profiles, and startRun clears the clients and the oracle's memory
 * before each input. For a datagram the order is layoutDue, then the handling, then checkReplies,
 * since the first notes the sender and the last needs the client that handling made.
 */
#include "fuzz/loop_doubles.h"

#include <memory>
#include <optional>

#include "config/settings.h"
#include "core/layout_reply.h"
#include "input/joystick_bank.h"

namespace VTR {

namespace {

void writeFuzzProfiles() {
    constexpr std::array<std::uint16_t, 12> codes = {0,     1,     2,     4,    0x26, 0x41,
                                                     0x100, 0x103, 0x110, 0x2D, 0xA3, 0x15};
    for (int number = 0; number < static_cast<int>(clientCount); ++number) {
        // Numbers 0, 17, 34 and so on get no file, so the loop also meets profiles without one.
        if (number % 17 == 0) {
            continue;
        }
        Profile profile{};
        profile[Slot::mouse] = static_cast<std::uint16_t>(number % 4);
        // Number 130 gives 10 + 1 * 256 = 266, so the upper byte is in use as well.
        profile[Slot::joy] = static_cast<std::uint16_t>(number % 20 + (number / 128) * 256);
        for (std::size_t slot = Slot::firstButton; slot < Slot::touchX; ++slot) {
            profile[slot] = codes[(slot + static_cast<std::size_t>(number)) % codes.size()];
        }
        for (std::size_t button = 0; button < Slot::touchButtonCount; ++button) {
            // For k = 10 the rectangle is x 70, y 130, width 20 and height 0, so empty areas occur
            // too.
            const auto k = static_cast<std::uint16_t>(button + static_cast<std::size_t>(number));
            profile[Slot::touchX + button] = static_cast<std::uint16_t>(k * 37 % 300);
            profile[Slot::touchY + button] = static_cast<std::uint16_t>(k * 53 % 200);
            profile[Slot::touchW + button] = static_cast<std::uint16_t>(k * 11 % 90);
            profile[Slot::touchH + button] = static_cast<std::uint16_t>(k * 7 % 70);
        }
        settings->saveProfile(profile, number);
    }
}

}  // namespace

void startFuzzLoop(CountingInjector& injector, CountingDeviceIo& device) {
    setInputInjector(&injector);
    setDeviceIo(&device);
    // Has to exist before the profiles are written, which goes through it.
    settings = std::make_unique<Settings>();
    writeFuzzProfiles();
}

void RecordingReplies::send(const Sender& to, const std::uint8_t* data, int length) {
    if (to != sender) {
        invariantBroken("a reply to someone other than the sender just handled");
    }
    sent.emplace_back(data, data + length);
}

void ReplyOracle::startRun() {
    for (auto& client : clientTable) {
        client.reset();
    }
    layoutSentTo.fill(std::nullopt);
    // -1 matches no sender index, so the first report for a profile number is always due a layout.
    lastSenderHeard.fill(-1);
    joystickBank = std::make_unique<JoystickBank>();
}

// Changes the state it asks about, so call it once per datagram. Reports for one profile from
// senders 0, 0, 1, 0 give true, false, true, true.
bool ReplyOracle::layoutDue(const DatagramBytes& datagram, int senderIndex) {
    if (datagram[0] != inputReportKind) {
        return false;
    }
    const bool due = lastSenderHeard[datagram[1]] != senderIndex;
    lastSenderHeard[datagram[1]] = senderIndex;
    return due;
}

void ReplyOracle::checkReplies(const DatagramBytes& datagram, bool layoutDue,
                               const RecordingReplies& replies) {
    using Bytes = std::vector<std::uint8_t>;
    if (datagram[0] == echoRequestKind) {
        if (replies.sent.size() != 1 ||
            replies.sent[0] != Bytes(datagram.begin(), datagram.end())) {
            invariantBroken("an echo request did not get its 11 bytes back once");
        }
    } else if (layoutDue) {
        const LayoutReply expected = buildLayoutReply(clientTable[datagram[1]]->getProfile());
        if (replies.sent.size() != 1 ||
            replies.sent[0] != Bytes(expected.begin(), expected.end())) {
            invariantBroken(
                "a profile number's first report from a sender did not get one "
                "61-byte layout reply");
        }
    } else if (!replies.sent.empty()) {
        invariantBroken("a reply to something other than an echo or a sender new to its profile");
    }
}

}  // namespace VTR
