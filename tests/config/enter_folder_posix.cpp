#include "tests/config/enter_folder.h"

#include <unistd.h>

namespace VTR {

bool enterFolder(const std::string& path) {
    return chdir(path.c_str()) == 0;
}

}  // namespace VTR
