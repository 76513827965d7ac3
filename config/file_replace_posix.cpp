#include "config/file_replace.h"

#include <cstdio>

namespace VTR {

bool replaceFile(const char* source, const char* target) {
    return std::rename(source, target) == 0;
}

}  // namespace VTR
