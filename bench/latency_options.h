#pragma once

#include <cstring>
#include <string>

namespace VTR::Bench {

// The text after --name= among the arguments after the mode, empty when absent.
inline std::string option(int argc, char** argv, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
            return argv[i] + prefix.size();
        }
    }
    return {};
}

}  // namespace VTR::Bench
