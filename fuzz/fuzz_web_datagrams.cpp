// Arbitrary WebSocket messages from browser connections, mixed with UDP datagrams, through
// the web link's handling, with counting doubles behind the injection and joystick seams.
// One input is a run of messages, each a header byte followed by its bytes: the low four
// bits give the length, bits 4 and 5 pick one of four senders (three connections and a UDP
// handheld with a connection's very address and port), bit 6 makes it a text message and
// bit 7 ends the connection after it. A message is handed over as the web server hands it:
// a binary one of up to 11 bytes as a datagram, zero-padded; anything else from a connection
// ends it (the server closes it), after which it is a new connection on the same port.
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/main_loop.h"
#include "core/web_link.h"
#include "fuzz/invariant.h"
#include "fuzz/loop_doubles.h"
#include "fuzz/private_folder.h"
#include "net/web/web_server.h"

namespace {

using namespace VTR;

CountingInjector injector;
CountingDeviceIo device;
ReplyOracle oracle;

constexpr std::array<Sender, 4> senders = {{
    {0x7F000001, 50000, SenderLink::webSocket},
    {0x7F000001, 50001, SenderLink::webSocket},
    {0x7F000002, 50000, SenderLink::webSocket},
    {0x7F000001, 50000, SenderLink::udp},
}};
constexpr int handheld = 3;

void checkDatagram(const WebEvent& event, int senderIndex) {
    const bool layoutDue = oracle.layoutDue(event.bytes, senderIndex);
    RecordingReplies replies(event.sender);
    webLink.handle(event, replies);
    ReplyOracle::checkReplies(event.bytes, layoutDue, replies);
}

// What the clients last driven by each sender hold, as a mask of "holds nothing".
std::array<bool, clientCount> holdsNothing() {
    std::array<bool, clientCount> nothing{};
    for (std::size_t number = 0; number < clientCount; ++number) {
        nothing[number] = !clientTable[number] || clientTable[number]->held().usesNothing();
    }
    return nothing;
}

void checkClose(int senderIndex) {
    const std::array<bool, clientCount> before = holdsNothing();
    RecordingReplies replies(senders[static_cast<std::size_t>(senderIndex)]);
    webLink.handle(WebEvent{WebEvent::Kind::closed, replies.sender, {}}, replies);
    const std::array<bool, clientCount> after = holdsNothing();
    for (std::size_t number = 0; number < clientCount; ++number) {
        const bool itsOwn = oracle.lastSenderHeard[number] == senderIndex;
        if (itsOwn && !after[number]) {
            invariantBroken("a closed connection's profile still holds something");
        }
        if (!itsOwn && before[number] != after[number]) {
            invariantBroken("a closed connection let go of another sender's inputs");
        }
        if (itsOwn) {
            oracle.lastSenderHeard[number] = -1;  // the next connection on that port is new
        }
    }
    if (!replies.sent.empty()) {
        invariantBroken("a reply to a closed connection");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const InPrivateFolder here;
    startFuzzLoop(injector, device);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InPrivateFolder here;
    oracle.startRun();
    std::size_t at = 0;
    while (at < size) {
        const std::uint8_t header = data[at++];
        const std::size_t length = std::min<std::size_t>(header & 0x0F, size - at);
        const int senderIndex = (header >> 4) & 0x03;
        const bool text = (header & 0x40) != 0;
        const bool ends = (header & 0x80) != 0;
        WebEvent event{
            WebEvent::Kind::datagram, senders[static_cast<std::size_t>(senderIndex)], {}};
        const bool handedOver = length <= event.bytes.size() && (!text || senderIndex == handheld);
        if (handedOver) {
            std::copy(data + at, data + at + length, event.bytes.begin());
            checkDatagram(event, senderIndex);
        }
        if (senderIndex != handheld && (ends || !handedOver)) {
            checkClose(senderIndex);
        }
        at += length;
    }
    return 0;
}
