#pragma once

#include <cstring>
#include <string>

#include "bench/harness/wine_programs.h"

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

// The three programs of a Wine run from --server=, --reference= and --observer=; false
// unless all three are given.
inline bool wineProgramsFrom(int argc, char** argv, WinePrograms& programs) {
    programs = {option(argc, argv, "server"), option(argc, argv, "reference"),
                option(argc, argv, "observer"), option(argc, argv, "windows-server")};
    return !programs.server.empty() && !programs.reference.empty() && !programs.observer.empty();
}

}  // namespace VTR::Bench
