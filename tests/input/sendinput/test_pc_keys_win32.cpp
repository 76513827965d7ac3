#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>

#include "input/pc_keys.h"

namespace VTR {
namespace {

// The dispatch sends an E0 key with the table's code rather than MapVirtualKeyA's; under Wine
// the two agree wherever Wine has a code, but for Break, to which Wine gives one of its own.
TEST(PcKeysUnderWine, TheE0KeysCodesAreWinesWhereWineHasOne) {
    std::size_t compared = 0;
    for (std::uint16_t vk = 1; vk < 0xFF; ++vk) {
        if (!hasE0Prefix(vk)) {
            continue;
        }
        const UINT wine = MapVirtualKeyA(vk, MAPVK_VK_TO_VSC);
        if (wine == 0 || vk == 0x03) {
            continue;
        }
        EXPECT_EQ(pcScanCodeOf(vk), wine) << "virtual key 0x" << std::hex << vk;
        ++compared;
    }
    EXPECT_EQ(compared, 17u);
}

}  // namespace
}  // namespace VTR
