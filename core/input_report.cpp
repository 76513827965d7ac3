#include "core/input_report.h"

namespace VTR {
namespace {

std::uint16_t readU16(const DatagramBytes& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void writeU16(DatagramBytes& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

InputReport InputReport::decode(const DatagramBytes& bytes) {
    InputReport report;
    report.kind = bytes[0];
    report.profileNumber = bytes[1];
    report.buttons = readU16(bytes, 2);
    report.turbo = readU16(bytes, 4);
    report.extraButtons = bytes[6];
    report.auxMask = readU16(bytes, 7);
    report.touchX = bytes[9];
    report.touchY = bytes[10];
    return report;
}

DatagramBytes InputReport::encode() const {
    DatagramBytes bytes{};
    bytes[0] = kind;
    bytes[1] = profileNumber;
    writeU16(bytes, 2, buttons);
    writeU16(bytes, 4, turbo);
    bytes[6] = extraButtons;
    writeU16(bytes, 7, auxMask);
    bytes[9] = touchX;
    bytes[10] = touchY;
    return bytes;
}

}  // namespace VTR
