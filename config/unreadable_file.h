#pragma once

#include <string>

namespace VTR {

// Before defaults are written over a file that could not be parsed, the user's text is
// moved to fileName.bad (replacing an older one: the newest text is the one worth keeping),
// with a line on the standard error stream. True when fileName may now be written: nothing
// stood there, or its text is safe in the .bad file; false for anything but a regular file.
bool setAsideUnreadable(const std::string& fileName);

}  // namespace VTR
