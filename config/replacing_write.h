#pragma once

#include <string>

namespace VTR {

// Writes text as the whole content of fileName through fileName.tmp beside it, so fileName
// holds either its old bytes or all of text, never a part. 0 on success, 1 on failure; the
// temporary never outlives the call.
int writeReplacing(const std::string& fileName, const std::string& text);

}  // namespace VTR
