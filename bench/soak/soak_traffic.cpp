/*
 * Generates a repeatable stream of datagrams from a fixed seed. next draws a kind, then hands over
 * to a builder that draws the contents. All draws advance the same state, so adding, dropping or
 * reordering one changes what follows. The token functions stand apart and use no state.
 */
#include "bench/soak/soak_traffic.h"

#include "core/input_report.h"

namespace VTR::Bench {
namespace {

constexpr std::uint8_t tokenMark = 'S';

}  // namespace

// The state must never be zero, since the shifts and XORs would then yield zero for ever.
std::uint32_t SoakTraffic::random() {
    // xorshift64*: repeatable, and plenty for spreading datagrams.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<std::uint32_t>((state * 0x2545F4914F6CDD1Du) >> 32);
}

SoakDatagram SoakTraffic::next() {
    // 0 to 7 give a report, 8 an echo and 9 garbage.
    const std::uint32_t pick = random() % 10;
    if (pick < 8) {
        return report();
    }
    return pick == 8 ? echo() : garbage();
}

SoakDatagram SoakTraffic::report() {
    InputReport report;
    report.kind = inputReportKind;
    report.profileNumber = static_cast<std::uint8_t>(random());
    // Keeps the low fourteen bits, less the touch bit when touch is off.
    const std::uint16_t allowed =
        touch ? 0x3FFF : static_cast<std::uint16_t>(0x3FFF & ~ButtonMask::touch);
    report.buttons = static_cast<std::uint16_t>(random() & allowed);
    // ANDing two draws sets each allowed bit about one time in four, against one in two for
    // buttons.
    report.turbo = static_cast<std::uint16_t>(random() & random() & allowed);
    report.extraButtons = static_cast<std::uint8_t>(random());
    report.auxMask = static_cast<std::uint16_t>(random());
    report.touchX = static_cast<std::uint8_t>(random());
    report.touchY = static_cast<std::uint8_t>(random());
    const DatagramBytes bytes = report.encode();
    // One in eight is cut short; the receive pads it with zeros.
    const std::size_t length = random() % 8 == 0 ? 2 + random() % (datagramSize - 2) : datagramSize;
    return {SoakKind::report, {bytes.begin(), bytes.begin() + static_cast<long>(length)}};
}

SoakDatagram SoakTraffic::echo() {
    std::vector<std::uint8_t> bytes(1 + random() % datagramSize);
    bytes[0] = echoRequestKind;
    for (std::size_t i = 1; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(random());
    }
    // Keeps a traffic echo from passing for the batch's token.
    if (bytes.size() > 1 && bytes[1] == tokenMark) {
        bytes[1] = 0;
    }
    return {SoakKind::echo, bytes};
}

SoakDatagram SoakTraffic::garbage() {
    // Half are over-long, which the endpoint drops whatever their first byte.
    const bool overLong = random() % 2 == 0;
    // Short garbage has 0 to 11 bytes, so an empty datagram is possible.
    std::vector<std::uint8_t> bytes(overLong ? datagramSize + 1 + random() % 100 : random() % 12);
    for (std::uint8_t& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    if (!overLong && !bytes.empty() &&
        (bytes[0] == inputReportKind || bytes[0] == echoRequestKind)) {
        // Otherwise the server could take it for a report or an echo request and send a reply that
        // the counts don't expect.
        bytes[0] = layoutReplyKind;
    }
    return {SoakKind::garbage, bytes};
}

std::vector<std::uint8_t> SoakTraffic::token(std::uint32_t sequence) {
    // The sequence goes low byte first: 0x01020304 is sent as 04 03 02 01.
    return {echoRequestKind,
            tokenMark,
            static_cast<std::uint8_t>(sequence),
            static_cast<std::uint8_t>(sequence >> 8),
            static_cast<std::uint8_t>(sequence >> 16),
            static_cast<std::uint8_t>(sequence >> 24)};
}

bool SoakTraffic::isToken(const std::uint8_t* bytes, long length) {
    // The length is tested first, so a failed receive's buffer is not read. The token goes out as
    // six bytes, but only a reply of datagramSize matches.
    return length == static_cast<long>(datagramSize) && bytes[0] == echoRequestKind &&
           bytes[1] == tokenMark;
}

}  // namespace VTR::Bench
