#pragma once

#include <string>

namespace VTR {

// Makes path the working folder of every file interface the code under test uses: under
// Winelib the C library and Windows keep separate working folders, so both must move.
void enterFolder(const std::string& path);

}  // namespace VTR
