#pragma once

#include <string>

namespace VTR {

// Why a uinput device could not be made and what the user can do about it, for an errno
// value: one sentence without a line end.
std::string describeUinputFailure(int error);

}  // namespace VTR
