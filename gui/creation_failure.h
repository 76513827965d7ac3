#pragma once

#include <string>

namespace VTR::GUI {

// Writes "cannot create " what, and the Windows error that the failed call left, to the
// standard error stream.
void reportCreationFailure(const std::string& what);

}  // namespace VTR::GUI
