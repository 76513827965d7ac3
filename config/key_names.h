#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace VTR {

struct KeyNameRow {
    std::uint32_t code;
    const char* name;
};

// Ascending by code, ending with KEY_NONE and KEY_VOID; the first row of code 0 ends every walk.
inline constexpr std::size_t keyNameRowCount = 192;
extern const std::array<KeyNameRow, keyNameRowCount> keyNameTable;

// The code of the first row named exactly name, or 0.
int keyFromName(const char* name);
// Whether name is the name of a row, KEY_NONE and KEY_VOID included.
bool isKeyName(const char* name);
// The name of the first row with exactly this code, or "KEY_NONE"; never null, never freed.
const char* keyToName(int code);

}  // namespace VTR
