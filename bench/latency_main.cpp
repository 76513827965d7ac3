// The latency benchmark: `latency-bench header` prints the table's head, `native` measures
// the loop in this process, `wine --server=EXE --reference=EXE --observer=EXE` the programs
// under Wine, `x11 --server=EXE --native-server=PATH --reference=PATH` the same through the
// X server. Figures are printed, never judged.
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/latency_native.h"
#include "bench/latency_table.h"
#include "bench/latency_wine.h"
#include "bench/latency_x11.h"

namespace {

// The text after --name= among the arguments, empty when absent.
std::string option(int argc, char** argv, const std::string& name) {
    const std::string prefix = "--" + name + "=";
    for (int i = 2; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0) {
            return argv[i] + prefix.size();
        }
    }
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "header") {
        VTR::Bench::printHeader();
        return 0;
    }
    if (mode == "native") {
        return VTR::Bench::measureNative();
    }
    if (mode == "wine") {
        const VTR::Bench::WinePrograms programs{option(argc, argv, "server"),
                                                option(argc, argv, "reference"),
                                                option(argc, argv, "observer")};
        if (!programs.server.empty() && !programs.reference.empty() && !programs.observer.empty()) {
            return VTR::Bench::measureUnderWine(programs);
        }
    }
    if (mode == "x11") {
        const VTR::Bench::XPrograms programs{option(argc, argv, "server"),
                                             option(argc, argv, "native-server"),
                                             option(argc, argv, "reference")};
        if (!programs.server.empty() && !programs.nativeServer.empty() &&
            !programs.reference.empty()) {
            return VTR::Bench::measureThroughX(programs);
        }
    }
    std::fprintf(stderr,
                 "usage: latency-bench header | native | wine --server=EXE --reference=EXE "
                 "--observer=EXE | x11 --server=EXE --native-server=PATH --reference=PATH\n");
    return 2;
}
