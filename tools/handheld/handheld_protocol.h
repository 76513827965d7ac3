#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input_report.h"

namespace VTR {

// The button bit of a name such as "A", "Start" or "Lid" (any case), or nothing.
std::optional<std::uint16_t> buttonMaskFromName(std::string_view name);

// The OR of a comma-separated list of button names ("" is no button); on an unknown name
// gives nothing and stores that name in unknownName.
std::optional<std::uint16_t> buttonMaskFromList(std::string_view list, std::string& unknownName);

// A decimal or 0x-hexadecimal number within [low, high], or nothing.
std::optional<long> parseNumber(std::string_view text, long low, long high);

// 0xFF followed by the payload; the server echoes it padded to 11 bytes.
std::vector<std::uint8_t> makeEchoRequest(const std::vector<std::uint8_t>& payload);

// The 11 bytes of an input report.
std::vector<std::uint8_t> makeInputReport(const InputReport& report);

// "Touch00".."Touch11", "Touch00X".."Touch11H": the profile key whose low byte is carried in
// byte 1 + index of a LayoutReply, index 0..59.
std::string layoutSlotName(std::size_t index);

// A readable account of a datagram from the server: a LayoutReply slot by slot, one line
// each, an echo or anything else as hex; every line ends in "\n".
std::string describeDatagram(const std::vector<std::uint8_t>& bytes);

// The bytes as two-digit lower-case hex separated by blanks.
std::string hexText(const std::vector<std::uint8_t>& bytes);

}  // namespace VTR
