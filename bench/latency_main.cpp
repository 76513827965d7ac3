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
    VTR::Bench::WinePrograms programs;
    if (mode == "wine" && VTR::Bench::wineProgramsFrom(argc, argv, programs)) {
        return VTR::Bench::measureUnderWine(programs);
    }
    std::fprintf(stderr,
                 "usage: latency-bench header | native | wine --server=EXE --reference=EXE "
                 "--observer=EXE\n");
    return 2;
}
