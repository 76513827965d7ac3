// Many handhelds at once: `handhelds-bench native` drives the loop in this process,
// `wine --server=EXE --reference=EXE --observer=EXE` the programs under Wine; both take
// --handhelds=16,64,... (16, 64, 128 and 256 by default). Each handheld sends 60 datagrams a
// second; figures are printed, never judged.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "bench/handhelds/handhelds.h"
#include "bench/harness/options.h"
#include "bench/harness/table.h"

namespace {

// The counts listed as in "16,64", or the default ones.
std::vector<std::size_t> handheldCounts(const std::string& listed) {
    if (listed.empty()) {
        return {16, 64, 128, 256};
    }
    std::vector<std::size_t> counts;
    std::istringstream in(listed);
    for (std::string count; std::getline(in, count, ',');) {
        counts.push_back(std::strtoul(count.c_str(), nullptr, 10));
    }
    return counts;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "header") {
        VTR::Bench::printHeader();
        return 0;
    }
    if (mode == "native") {
        return VTR::Bench::measureHandheldsNative(
            handheldCounts(VTR::Bench::option(argc, argv, "handhelds")));
    }
    VTR::Bench::WinePrograms programs;
    if (mode == "wine" && VTR::Bench::wineProgramsFrom(argc, argv, programs)) {
        return VTR::Bench::measureHandheldsUnderWine(
            programs, handheldCounts(VTR::Bench::option(argc, argv, "handhelds")));
    }
    std::fprintf(stderr,
                 "usage: handhelds-bench header | native | wine --server=EXE --reference=EXE "
                 "--observer=EXE [--handhelds=16,64,...]\n");
    return 2;
}
