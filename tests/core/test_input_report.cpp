#include "core/input_report.h"

#include <gtest/gtest.h>

namespace VTR {
namespace {

TEST(InputReport, DecodesLittleEndianUnalignedFields) {
    const DatagramBytes bytes{0x30, 7, 0x41, 0x12, 0x01, 0x80, 0xAB, 0x34, 0x56, 200, 191};
    const InputReport report = InputReport::decode(bytes);
    EXPECT_EQ(report.kind, 0x30);
    EXPECT_EQ(report.profileNumber, 7);
    EXPECT_EQ(report.buttons, 0x1241);
    EXPECT_EQ(report.turbo, 0x8001);
    EXPECT_EQ(report.extraButtons, 0xAB);
    EXPECT_EQ(report.auxMask, 0x5634);
    EXPECT_EQ(report.touchX, 200);
    EXPECT_EQ(report.touchY, 191);
    EXPECT_EQ(report.encode(), bytes);
}

TEST(InputReport, ShortDatagramReadsAsZeroPadded) {
    // The receive buffer is zeroed, so '0', 5, 0x41 arrives as these 11 bytes.
    const DatagramBytes bytes{0x30, 5, 0x41};
    const InputReport report = InputReport::decode(bytes);
    EXPECT_EQ(report.profileNumber, 5);
    EXPECT_EQ(report.buttons, ButtonMask::a | ButtonMask::up);
    EXPECT_EQ(report.turbo, 0);
    EXPECT_EQ(report.auxMask, 0);
    EXPECT_EQ(report.touchX, 0);
}

}  // namespace
}  // namespace VTR
