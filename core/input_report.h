#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace VTR {

// Every datagram is 11 bytes on the wire; shorter ones read as zero-padded.
inline constexpr std::size_t datagramSize = 11;

// First byte of each datagram kind.
inline constexpr std::uint8_t inputReportKind = 0x30;
inline constexpr std::uint8_t echoRequestKind = 0xFF;
inline constexpr std::uint8_t layoutReplyKind = 0x31;

// Bits of InputReport::buttons and InputReport::turbo.
namespace ButtonMask {
inline constexpr std::uint16_t a = 0x0001;
inline constexpr std::uint16_t b = 0x0002;
inline constexpr std::uint16_t select = 0x0004;
inline constexpr std::uint16_t start = 0x0008;
inline constexpr std::uint16_t right = 0x0010;
inline constexpr std::uint16_t left = 0x0020;
inline constexpr std::uint16_t up = 0x0040;
inline constexpr std::uint16_t down = 0x0080;
inline constexpr std::uint16_t r = 0x0100;
inline constexpr std::uint16_t l = 0x0200;
inline constexpr std::uint16_t x = 0x0400;
inline constexpr std::uint16_t y = 0x0800;
inline constexpr std::uint16_t touch = 0x1000;
inline constexpr std::uint16_t lid = 0x2000;
}  // namespace ButtonMask

using DatagramBytes = std::array<std::uint8_t, datagramSize>;

// The handheld's state; multi-byte fields are little-endian and unaligned on the wire.
struct InputReport {
    std::uint8_t kind = 0;
    std::uint8_t profileNumber = 0;
    std::uint16_t buttons = 0;
    std::uint16_t turbo = 0;
    std::uint8_t extraButtons = 0;
    std::uint16_t auxMask = 0;
    std::uint8_t touchX = 0;
    std::uint8_t touchY = 0;

    static InputReport decode(const DatagramBytes& bytes);
    DatagramBytes encode() const;

    friend bool operator==(const InputReport&, const InputReport&) = default;
};

}  // namespace VTR
