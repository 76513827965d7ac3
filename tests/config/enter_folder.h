#pragma once

#include <string>

namespace VTR {

// Makes path the working folder of every file interface the code under test uses; false
// when that failed. Under Winelib the C library and Windows keep separate working folders.
bool enterFolder(const std::string& path);

}  // namespace VTR
