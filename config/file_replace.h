#pragma once

namespace VTR {

// Moves the file source to target in one step, replacing target when it exists.
// Both lie in the same folder; true on success, and on failure both are as they were.
bool replaceFile(const char* source, const char* target);

}  // namespace VTR
