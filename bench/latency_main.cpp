// The latency benchmark: `latency-bench header` prints the table's head, `native` measures
// the loop in this process, `wine --server=EXE --reference=EXE --observer=EXE` the programs
// under Wine. Figures are printed, never judged.
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/latency_native.h"
#include "bench/latency_options.h"
#include "bench/latency_table.h"
#include "bench/latency_wine.h"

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
        const VTR::Bench::WinePrograms programs{VTR::Bench::option(argc, argv, "server"),
                                                VTR::Bench::option(argc, argv, "reference"),
                                                VTR::Bench::option(argc, argv, "observer")};
        if (!programs.server.empty() && !programs.reference.empty() && !programs.observer.empty()) {
            return VTR::Bench::measureUnderWine(programs);
        }
    }
    std::fprintf(stderr,
                 "usage: latency-bench header | native | wine --server=EXE --reference=EXE "
                 "--observer=EXE\n");
    return 2;
}
