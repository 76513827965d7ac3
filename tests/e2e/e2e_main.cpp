// The end-to-end programs' entry: GoogleTest's flags first, then the harness's own
// (--server=PATH and whatever a suite asks for with commandLineValue).

#include <gtest/gtest.h>

#include <map>

#include "tests/e2e/command_line.h"

namespace VTR::E2E {
namespace {

std::map<std::string, std::string, std::less<>>& values() {
    static std::map<std::string, std::string, std::less<>> table;
    return table;
}

}  // namespace

std::string commandLineValue(std::string_view name) {
    const auto found = values().find(name);
    return found == values().end() ? std::string() : found->second;
}

}  // namespace VTR::E2E

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const std::size_t equals = argument.find('=');
        if (!argument.starts_with("--") || equals == std::string_view::npos) {
            std::fprintf(stderr, "unknown argument: %s (expected --name=value)\n", argv[i]);
            return 2;
        }
        VTR::E2E::values()[std::string(argument.substr(2, equals - 2))] =
            std::string(argument.substr(equals + 1));
    }
    return RUN_ALL_TESTS();
}
