/*
 * Converts each Sender to its sixteen-byte record and back, so one table proves both directions,
 * then checks that the any-address record carries the port with a zero address.
 */
#include "net/socket_address.h"

#include <gtest/gtest.h>

namespace VTR {
namespace {

// The records as sockaddr_in lays them out on this little-endian machine.
TEST(SocketAddress, RecordsHoldTheFamilyThenPortAndAddressInNetworkOrder) {
    // Port 9501 is 0x251D, so its record holds 0x25 then 0x1D, while family 2 has its low byte
    // first.
    const struct {
        Sender sender;
        SocketAddress record;
    } cases[] = {
        {{0x7F000001, 9501}, {2, 0, 0x25, 0x1D, 127, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{0xC0A80A2A, 0xFFFF}, {2, 0, 0xFF, 0xFF, 192, 168, 10, 42, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{0, 0}, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {{0xFFFFFFFF, 1}, {2, 0, 0, 1, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sender.address);
        EXPECT_EQ(addressOf(c.sender), c.record);
        EXPECT_EQ(senderOf(c.record), c.sender);
    }
    EXPECT_EQ(anyAddress(9501),
              (SocketAddress{2, 0, 0x25, 0x1D, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace VTR
