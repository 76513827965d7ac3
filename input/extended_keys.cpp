#include "input/extended_keys.h"

#include <algorithm>

namespace VTR {

bool isExtendedKey(std::uint16_t virtualKey) {
    return std::find(extendedKeys.begin(), extendedKeys.end(), virtualKey) != extendedKeys.end();
}

}  // namespace VTR
