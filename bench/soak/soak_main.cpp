// Soak run: a long stream of reports, echo requests and garbage into the server, with its
// resident memory along the way.
//   soak-bench native [REPORTS]              the loop in this process (1,000,000 reports)
//   soak-bench wine PATH/vantrel.exe [REPORTS] the real program under Wine (100,000 reports)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/soak/soak_run.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "native") {
        return VTR::Bench::soakNative(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000);
    }
    if (mode == "wine" && argc > 2) {
        return VTR::Bench::soakWine(argv[2],
                                    argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 100000);
    }
    std::fprintf(stderr, "usage: soak-bench native [REPORTS] | wine PATH/vantrel.exe [REPORTS]\n");
    return 2;
}
