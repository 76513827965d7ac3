#pragma once

#include <string>

namespace VTR::GUI {

// Writes label, the handle in lowercase hexadecimal without prefix, and a newline to stdout.
void traceHandle(const char* label, const void* handle);

// Writes label, the text and a newline to stdout.
void traceText(const char* label, const std::string& text);

}  // namespace VTR::GUI
