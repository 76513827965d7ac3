// Arbitrary datagrams through the loop's dispatch, with recording doubles behind the
// injection and joystick device seams. One input is a run of datagrams, each a header byte
// followed by its bytes, so that a run can build up client state: the header's low six bits
// give the length, its top two bits pick one of four senders (two addresses, two ports).
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/main_loop.h"
#include "fuzz/invariant.h"
#include "fuzz/loop_doubles.h"
#include "fuzz/private_folder.h"

namespace {

using namespace VTR;

CountingInjector injector;
CountingDeviceIo device;
ReplyOracle oracle;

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

void checkOneDatagram(const DatagramBytes& buffer, int senderIndex) {
    const std::uint8_t kind = buffer[0];
    const bool layoutDue = oracle.layoutDue(buffer, senderIndex);
    const std::size_t eventsBefore = injector.events + device.events;
    const Sender& sender = senders[static_cast<std::size_t>(senderIndex)];
    RecordingReplies replies(sender);
    handleDatagram(buffer, sender, replies);
    const bool anyEvent = injector.events + device.events != eventsBefore;

    ReplyOracle::checkReplies(buffer, layoutDue, replies);
    if (kind != inputReportKind && anyEvent) {
        invariantBroken("an event for a datagram that is not an input report");
    }
    if (kind == inputReportKind && !clientTable[buffer[1]]) {
        invariantBroken("an input report left its profile number without a client");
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
