/*
 * Combines the E0 prefix test with two virtual keys matched by value.
 */
#include "input/extended_keys.h"

#include "input/pc_keys.h"

namespace VTR {

namespace {
// VK_PRINT, not Print Screen's VK_SNAPSHOT (0x2C).
constexpr std::uint16_t printKey = 0x2A;
constexpr std::uint16_t numLockKey = 0x90;
}  // namespace

bool isExtendedKey(std::uint16_t virtualKey) {
    return hasE0Prefix(virtualKey) || virtualKey == printKey || virtualKey == numLockKey;
}

}  // namespace VTR
