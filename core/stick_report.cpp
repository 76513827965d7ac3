/*
 * Unpacks a stick message by fixed byte positions; the kind in byte 0 is the caller's to check.
 */
#include "core/stick_report.h"

#include <algorithm>

namespace VTR {

namespace {

std::int8_t axisOf(std::uint8_t byte) {
    const auto value = static_cast<std::int8_t>(byte);
    // Byte 0x80 is -128 and becomes -127, so both directions reach equally far.
    return std::max<std::int8_t>(value, -stickReach);
}

}  // namespace

StickReport StickReport::decode(const DatagramBytes& bytes) {
    StickReport report;
    report.profileNumber = bytes[1];
    report.sticks[0] = {axisOf(bytes[2]), axisOf(bytes[3])};
    report.sticks[1] = {axisOf(bytes[4]), axisOf(bytes[5])};
    return report;
}

}  // namespace VTR
