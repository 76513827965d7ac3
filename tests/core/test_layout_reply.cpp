#include "core/layout_reply.h"

#include <gtest/gtest.h>

namespace VTR {
namespace {

TEST(LayoutReply, CarriesLowBytesOfSlots20To79InOrder) {
    Profile profile{};
    for (std::size_t slot = 0; slot < profileSlotCount; ++slot) {
        profile[slot] = static_cast<std::uint16_t>(0x1100 + slot);
    }
    profile[Slot::touchX + 3] = 300;  // cut to 44
    profile[Slot::touchKey] = 258;    // a joystick code: 2
    const LayoutReply reply = buildLayoutReply(profile);
    ASSERT_EQ(reply.size(), 61u);
    EXPECT_EQ(reply[0], 0x31);
    EXPECT_EQ(reply[1], 2);
    EXPECT_EQ(reply[1 + 12 + 3], 44);
    for (std::size_t k = 1; k < 60; ++k) {
        if (k != 12 + 3) {
            EXPECT_EQ(reply[1 + k], (20 + k) & 0xFF) << k;
        }
    }
}

}  // namespace
}  // namespace VTR
