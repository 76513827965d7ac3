#include "net/socket_address.h"

#include <cstring>

namespace VTR {

namespace layout = SocketAddressLayout;

SocketAddress addressOf(const Sender& sender) {
    SocketAddress record{};
    std::memcpy(record.data() + layout::familyOffset, &layout::ipv4Family,
                sizeof layout::ipv4Family);
    record[layout::portOffset] = static_cast<std::uint8_t>(sender.port >> 8);
    record[layout::portOffset + 1] = static_cast<std::uint8_t>(sender.port);
    for (std::size_t i = 0; i < 4; ++i) {
        record[layout::addressOffset + i] =
            static_cast<std::uint8_t>(sender.address >> (24 - 8 * i));
    }
    return record;
}

SocketAddress anyAddress(std::uint16_t port) {
    return addressOf(Sender{0, port});
}

Sender senderOf(const SocketAddress& record) {
    Sender sender;
    sender.port = static_cast<std::uint16_t>(record[layout::portOffset] << 8 |
                                             record[layout::portOffset + 1]);
    for (std::size_t i = 0; i < 4; ++i) {
        sender.address = sender.address << 8 | record[layout::addressOffset + i];
    }
    return sender;
}

}  // namespace VTR
