// Arbitrary text through keyFromName and arbitrary codes through keyToName.
#include <cstdint>
#include <cstring>
#include <string>

#include "config/key_names.h"
#include "fuzz/invariant.h"

namespace {

bool isNamedCode(int code) {
    return (code >= 1 && code <= 254) || (code >= 0x100 && code <= 0x110);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace VTR;
    // The text stops at the first NUL, as a C string read from a file would.
    const std::string name(reinterpret_cast<const char*>(data), size);
    const int code = keyFromName(name.c_str());
    if (code != 0) {
        if (!isNamedCode(code) || keyFromName(keyToName(code)) != code) {
            invariantBroken("a found name does not lead back to its code");
        }
    }

    int anyCode = 0;
    std::memcpy(&anyCode, data, size < sizeof anyCode ? size : sizeof anyCode);
    const char* text = keyToName(anyCode);
    if (text == nullptr || std::strlen(text) > 32) {
        invariantBroken("keyToName gave no name or a runaway one");
    }
    const int back = keyFromName(text);
    if (back != anyCode && !(back == 0 && std::strcmp(text, "KEY_NONE") == 0)) {
        invariantBroken("a code's name reads back as another code");
    }
    return 0;
}
