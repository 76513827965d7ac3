/*
 * Makes pairing codes from random bytes and checks text against them. One alphabet serves both for
 * making a code and for checking its form. Comparing two codes is a separate step that accepts any
 * text.
 */
#include "net/web/pairing_code.h"

#include <array>
#include <cstdint>

#include "net/web/random_bytes.h"

namespace VTR {

namespace {

// 32 letters, so every random byte's low five bits pick one without bias.
constexpr std::string_view alphabet = "abcdefghijkmnpqrstuvwxyz23456789";

}  // namespace

std::optional<std::string> makePairingCode() {
    std::array<std::uint8_t, pairingCodeLength> bytes{};
    if (!fillRandomBytes(bytes.data(), bytes.size())) {
        return std::nullopt;
    }
    std::string code;
    for (const std::uint8_t byte : bytes) {
        // 256 is 8 times 32, so each letter has 8 byte values; byte 200 gives index 8, the letter
        // i.
        code += alphabet[byte % alphabet.size()];
    }
    return code;
}

bool isPairingCode(std::string_view text) {
    return text.size() == pairingCodeLength &&
           text.find_first_not_of(alphabet) == std::string_view::npos;
}

bool codesMatch(std::string_view offered, std::string_view code) {
    // The loop alone would accept a correct prefix of the code, since it stops at offered's end.
    unsigned difference = offered.size() == code.size() ? 0 : 1;
    for (std::size_t i = 0; i < offered.size(); ++i) {
        const char expected = i < code.size() ? code[i] : '\0';
        // Leaving at the first mismatch would reveal its position through timing.
        difference |= static_cast<unsigned char>(offered[i] ^ expected);
    }
    return difference == 0;
}

}  // namespace VTR
