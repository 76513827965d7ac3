#pragma once

#include <optional>
#include <string_view>

namespace VTR {

// The number (from 1) of the last line of fileName that sets section:key to value, each line
// read as iniparser reads it. The dictionary keeps no line numbers, so the file's text is
// searched again; nothing when no line does (the file changed since it was loaded, or the
// value came from a line continued with a backslash).
std::optional<int> iniLineOf(const char* fileName, std::string_view section, std::string_view key,
                             std::string_view value);

}  // namespace VTR
