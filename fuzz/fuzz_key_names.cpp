// Arbitrary text through keyFromName and arbitrary codes through keyToName, checked against
// the rows of the key table before its end mark.
#include <cstdint>
#include <cstring>
#include <string>

#include "config/key_names.h"
#include "fuzz/invariant.h"

namespace {

using namespace VTR;

// The rows that lookups walk: everything before the first row of code 0.
template <typename Predicate>
const KeyNameRow* firstRowWhere(Predicate matches) {
    for (const KeyNameRow& row : keyNameTable) {
        if (row.code == 0) {
            return nullptr;
        }
        if (matches(row)) {
            return &row;
        }
    }
    return nullptr;
}

void checkFromName(const char* name) {
    const int code = keyFromName(name);
    const KeyNameRow* row =
        firstRowWhere([name](const KeyNameRow& r) { return std::strcmp(r.name, name) == 0; });
    if (row == nullptr ? code != 0 : code != static_cast<int>(row->code)) {
        invariantBroken("keyFromName did not give the code of the row named exactly so");
    }
}

void checkToName(int code) {
    const char* name = keyToName(code);
    const KeyNameRow* row =
        firstRowWhere([code](const KeyNameRow& r) { return static_cast<int>(r.code) == code; });
    const char* expected = row == nullptr ? "KEY_NONE" : row->name;
    if (name == nullptr || std::strcmp(name, expected) != 0) {
        invariantBroken("keyToName did not give the first name of the code");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The text stops at the first NUL, as a C string read from a file would.
    const std::string name(reinterpret_cast<const char*>(data), size);
    checkFromName(name.c_str());
    int code = 0;
    std::memcpy(&code, data, size < sizeof code ? size : sizeof code);
    checkToName(code);
    // Every code up to 0x1FF from short inputs, where an off-by-one in the walk would show.
    if (size > 0) {
        checkToName(data[0] + (size > 1 ? 0x100 : 0));
    }
    return 0;
}
