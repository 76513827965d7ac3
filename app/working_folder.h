#pragma once

#include <string>

namespace VTR {

// Makes folder (a Windows path) the working folder of every file call the program makes;
// false when it could not. Under Winelib the C library keeps a working folder of its own.
bool enterWorkingFolder(const std::string& folder);

}  // namespace VTR
