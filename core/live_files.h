#pragma once

#include <string>

namespace VTR {

// Reads fileName again as start-up reads it, when it is vantrel.ini or the profile file of a
// profile whose Client exists: what no held button produces any more is released, a remapped
// held button is pressed as its new code on the next report, and the next report of the
// profile gets its LayoutReply again. A line on standard output and in the log says so. False
// for any other file, which is left alone.
bool reloadFile(const std::string& fileName);

// The same for vantrel.ini and every profile file in use, in that order.
void reloadAllFiles();

}  // namespace VTR
