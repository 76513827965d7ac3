#pragma once

#include <string>

namespace VTR {

// Decimal text as a default-formatted stream writes it: "9501", "0", "-1".
inline std::string intToString(int value) {
    return std::to_string(value);
}

}  // namespace VTR
