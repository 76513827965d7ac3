#include "tests/config/enter_folder.h"

#include <filesystem>

namespace VTR {

void enterFolder(const std::string& path) {
    std::filesystem::current_path(path);
}

}  // namespace VTR
