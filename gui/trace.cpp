#include "gui/trace.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace VTR::GUI {

void traceHandle(const char* label, const void* handle) {
    // to_chars rather than printf: a handle is 64 bits wide here, and printf's width
    // modifiers for it differ between the C run-times this builds against.
    char digits[2 * sizeof(std::uintptr_t) + 1] = {};
    std::to_chars(digits, digits + sizeof digits - 1, reinterpret_cast<std::uintptr_t>(handle), 16);
    std::printf("%s%s\n", label, digits);
}

void traceText(const char* label, const std::string& text) {
    std::printf("%s%s\n", label, text.c_str());
}

}  // namespace VTR::GUI
