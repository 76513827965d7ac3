#include <windows.h>
// After windows.h, which it needs; RtlGenRandom is advapi32's SystemFunction036.
#include <ntsecapi.h>

#include "net/web/random_bytes.h"

namespace VTR {

bool fillRandomBytes(std::uint8_t* bytes, std::size_t count) {
    return RtlGenRandom(bytes, static_cast<ULONG>(count)) != FALSE;
}

}  // namespace VTR
