#include "core/stick_report.h"

#include <gtest/gtest.h>

#include <vector>

namespace VTR {
namespace {

DatagramBytes padded(const std::vector<std::uint8_t>& message) {
    DatagramBytes bytes{};
    std::copy(message.begin(), message.end(), bytes.begin());
    return bytes;
}

TEST(StickReport, DecodesProfileAndFourSignedAxes) {
    struct Case {
        std::vector<std::uint8_t> message;
        StickReport expected;
    };
    const Case cases[] = {
        {{0x32, 5, 0x81, 0x00, 0x7F, 0x81}, {5, {{{-127, 0}, {127, -127}}}}},
        {{0x32, 255, 0x00, 0x7F, 0x81, 0x7F}, {255, {{{0, 127}, {-127, 127}}}}},
        {{0x32, 0, 0x7F, 0x81, 0x00, 0x00}, {0, {{{127, -127}, {0, 0}}}}},
        // -128 is past the reach of a round stick.
        {{0x32, 1, 0x80, 0x80, 0x80, 0x80}, {1, {{{-127, -127}, {-127, -127}}}}},
        // Short: the missing axes read as centred, as a short datagram reads as zero-padded.
        {{0x32, 3, 0x40}, {3, {{{64, 0}, {0, 0}}}}},
        {{0x32}, {0, {}}},
        // Long (up to the datagram's 11 bytes): what follows the axes is ignored.
        {{0x32, 2, 1, 2, 3, 4, 9, 9, 9, 9, 9}, {2, {{{1, 2}, {3, 4}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.message));
        EXPECT_EQ(StickReport::decode(padded(c.message)), c.expected);
    }
}

}  // namespace
}  // namespace VTR
