/*
 * Forwards the move to the replace of whatever fileApi() returns.
 */
#include "config/file_replace.h"

#include "config/file_api.h"

namespace VTR {

bool replaceFile(const char* source, const char* target) {
    return fileApi().replace(source, target);
}

}  // namespace VTR
