#pragma once

#include <string>
#include <string_view>

namespace VTR::E2E {

// The value of --name=value on the test program's command line, or "" when not given.
std::string commandLineValue(std::string_view name);

}  // namespace VTR::E2E
