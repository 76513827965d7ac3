// Arbitrary datagrams through the loop's dispatch, with recording doubles behind the
// injection and joystick device seams. One input is a run of datagrams, each a header byte
// followed by its bytes, so that a run can build up client state: the header's low six bits
// give the length, its top two bits pick one of four senders (two addresses, two ports).
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "config/settings.h"
#include "core/layout_reply.h"
#include "core/main_loop.h"
#include "fuzz/invariant.h"
#include "fuzz/loop_doubles.h"
#include "fuzz/private_folder.h"
#include "input/device_io.h"
#include "input/input_injector.h"
#include "input/joystick_bank.h"

namespace {

using namespace VTR;
using Bytes = std::vector<std::uint8_t>;

class RecordingReplies final : public ReplySender {
public:
    explicit RecordingReplies(const Sender& handled) : sender(handled) {}
    void send(const Sender& to, const std::uint8_t* data, int length) override {
        if (to != sender) {
            invariantBroken("a reply to someone other than the sender just handled");
        }
        sent.emplace_back(data, data + length);
    }

    Sender sender;
    std::vector<Bytes> sent;
};

CountingInjector injector;
CountingDeviceIo device;

// The buffer as UdpEndpoint::receive leaves it: zeroed, then the datagram; a longer one
// is a failed receive and never reaches the dispatch.
bool receiveInto(DatagramBytes& buffer, const std::uint8_t* data, std::size_t size) {
    buffer.fill(0);
    if (size > buffer.size()) {
        return false;
    }
    std::copy(data, data + size, buffer.begin());
    return true;
}

constexpr std::array<Sender, 4> senders = {{
    {0x7F000001, 50000},
    {0x7F000001, 50001},
    {0x7F000002, 50000},
    {0x7F000002, 50001},
}};

// The oracle's own account of which sender each profile number last heard from.
std::array<int, clientCount> lastSenderHeard;

void startRun() {
    for (auto& client : clientTable) {
        client.reset();
    }
    layoutSentTo.fill(std::nullopt);
    lastSenderHeard.fill(-1);
    joystickBank = std::make_unique<JoystickBank>();
}

void checkOneDatagram(const DatagramBytes& buffer, int senderIndex) {
    const std::uint8_t kind = buffer[0];
    const std::uint8_t number = buffer[1];
    const bool layoutDue = kind == inputReportKind && lastSenderHeard[number] != senderIndex;
    if (kind == inputReportKind) {
        lastSenderHeard[number] = senderIndex;
    }
    const std::size_t eventsBefore = injector.events + device.events;
    const Sender& sender = senders[static_cast<std::size_t>(senderIndex)];
    RecordingReplies replies(sender);
    handleDatagram(buffer, sender, replies);
    const bool anyEvent = injector.events + device.events != eventsBefore;

    if (kind == echoRequestKind) {
        if (replies.sent.size() != 1 || replies.sent[0] != Bytes(buffer.begin(), buffer.end())) {
            invariantBroken("an echo request did not get its 11 bytes back once");
        }
    } else if (layoutDue) {
        const LayoutReply expected = buildLayoutReply(clientTable[number]->getProfile());
        if (replies.sent.size() != 1 ||
            replies.sent[0] != Bytes(expected.begin(), expected.end())) {
            invariantBroken(
                "a profile number's first report from a sender did not get one "
                "61-byte layout reply");
        }
    } else if (!replies.sent.empty()) {
        invariantBroken("a reply to something other than an echo or a sender new to its profile");
    }
    if (kind != inputReportKind && anyEvent) {
        invariantBroken("an event for a datagram that is not an input report");
    }
    if (kind == inputReportKind && !clientTable[number]) {
        invariantBroken("an input report left its profile number without a client");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const InPrivateFolder here;
    setInputInjector(&injector);
    setDeviceIo(&device);
    settings = std::make_unique<Settings>();
    writeFuzzProfiles();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InPrivateFolder here;
    startRun();
    std::size_t at = 0;
    while (at < size) {
        const std::size_t length = std::min<std::size_t>(data[at] & 0x3F, size - at - 1);
        const int senderIndex = data[at] >> 6;
        ++at;
        DatagramBytes buffer;
        if (receiveInto(buffer, data + at, length)) {
            checkOneDatagram(buffer, senderIndex);
        }
        at += length;
    }
    return 0;
}
