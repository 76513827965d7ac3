#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VTR {

// A phone pairs with this PC by a code: 12 characters of a 32-letter alphabet without the
// look-alikes 0, o, 1 and l, so 60 random bits.
inline constexpr std::size_t pairingCodeLength = 12;

// A new code from the cryptographic source; none when the source failed.
std::optional<std::string> makePairingCode();
// Whether text has the form of a code (a file may have been edited by hand).
bool isPairingCode(std::string_view text);
// Whether offered equals code, in a time that depends on offered's length only.
bool codesMatch(std::string_view offered, std::string_view code);

}  // namespace VTR
