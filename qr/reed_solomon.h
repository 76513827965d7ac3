#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace VTR::Qr {

// The ecLength error correction codewords of data: the remainder of data times x^ecLength
// divided by the generator with roots 2^0 to 2^(ecLength-1) in GF(256) modulo 0x11D.
std::vector<std::uint8_t> reedSolomon(std::span<const std::uint8_t> data, int ecLength);

}  // namespace VTR::Qr
