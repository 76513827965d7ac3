#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace VTR {

// The port that a typed text names: 1 to 65534 in at most five decimal digits and nothing
// else (no sign, no blanks); nullopt for any other text.
std::optional<std::uint16_t> portFromText(std::string_view text);

}  // namespace VTR
