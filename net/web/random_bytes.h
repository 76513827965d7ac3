#pragma once

#include <cstddef>
#include <cstdint>

namespace VTR {

// Fills bytes from the system's cryptographic source; false when it failed, and then
// nothing in bytes may be used.
bool fillRandomBytes(std::uint8_t* bytes, std::size_t count);

}  // namespace VTR
