/*
 * Checks that toNativeInput fills the Win32 INPUT structure byte for byte and that the platform's
 * injector maps virtual keys to scan codes. Each record test writes the expected bytes by hand
 * with put, flattens the converted record with bytesOf and compares the two with memcmp, so a
 * stray padding byte fails as a wrong field does.
 */
#include "input/input_injector.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>

#include "input/sendinput/native_input.h"

namespace VTR {
namespace {

// The native record is compared as bytes: the padding stays zero and every field lands at
// the offset that SendInput reads (64-bit layout: 40 bytes, the union at offset 8).
struct NativeBytes {
    std::uint8_t bytes[sizeof(INPUT)];
};

NativeBytes bytesOf(const INPUT& input) {
    NativeBytes result;
    std::memcpy(result.bytes, &input, sizeof input);
    return result;
}

template <typename T>
void put(NativeBytes& native, std::size_t offset, T value) {
    // T is named at each call because it sets how many bytes are written: a bare 0x26 would be an
    // int and fill four bytes, not two.
    std::memcpy(native.bytes + offset, &value, sizeof value);
}

TEST(InputInjector, NativeRecordHasTheSixtyFourBitLayout) {
    static_assert(sizeof(INPUT) == 40);
    EXPECT_EQ(offsetof(INPUT, ki), 8u);
    EXPECT_EQ(offsetof(INPUT, mi), 8u);
}

TEST(InputInjector, KeyboardRecordIsCopiedFieldByField) {
    InputRecord record;
    record.type = InputType::keyboard;
    record.keyboard = {0x26, 0x48, 0x000B, 7, 0x1122334455667788};
    NativeBytes expected{};
    put<std::uint32_t>(expected, 0, 1);
    put<std::uint16_t>(expected, 8, 0x26);
    put<std::uint16_t>(expected, 10, 0x48);
    put<std::uint32_t>(expected, 12, 0x000B);
    put<std::uint32_t>(expected, 16, 7);
    // The 8-byte extra info is aligned to 24, so bytes 20 to 23 are padding and must be zero.
    put<std::uint64_t>(expected, 24, 0x1122334455667788);
    EXPECT_EQ(std::memcmp(bytesOf(toNativeInput(record)).bytes, expected.bytes, sizeof(INPUT)), 0);
}

TEST(InputInjector, MouseRecordIsCopiedFieldByField) {
    InputRecord record;
    record.type = InputType::mouse;
    record.mouse = {-9, 65522, 3, 0x8001, 5, 0x0102030405060708};
    NativeBytes expected{};
    put<std::uint32_t>(expected, 0, 0);
    put<std::int32_t>(expected, 8, -9);
    put<std::int32_t>(expected, 12, 65522);
    put<std::uint32_t>(expected, 16, 3);
    put<std::uint32_t>(expected, 20, 0x8001);
    put<std::uint32_t>(expected, 24, 5);
    put<std::uint64_t>(expected, 32, 0x0102030405060708);
    EXPECT_EQ(std::memcmp(bytesOf(toNativeInput(record)).bytes, expected.bytes, sizeof(INPUT)), 0);
}

TEST(InputInjector, PlatformMapsVirtualKeysToScanCodes) {
    InputInjector& platform = platformInputInjector();
    EXPECT_EQ(platform.scanCodeOf(0x41), 0x1E);  // A
    EXPECT_EQ(platform.scanCodeOf(0x26), 0x48);  // Up
    EXPECT_EQ(platform.scanCodeOf(0), 0);
    // Holds only while no double is installed, so a test that installs one has to reset it with
    // setInputInjector(nullptr).
    EXPECT_EQ(&inputInjector(), &platform);
}

}  // namespace
}  // namespace VTR
