// The latency benchmark: `latency-bench header` prints the table's head, `native` measures
// the loop in this process, `web` the same loop's WebSocket path beside its UDP one, `wine
// --server=EXE --reference=EXE --observer=EXE [--windows-server=EXE]` the programs under Wine
// (with the Windows build's vantrel.exe beside the Winelib one when given), `x11 --server=EXE
// --native-server=PATH --reference=PATH --winsock-reference=EXE` the same through the X server,
// `libei` the loop through libei into an EIS server of its own, `vjoy --server=EXE
// --reference=EXE --stand-in=DIR` a report until the stand-in vJoy library's SetBtn. Figures are
// printed, never judged.
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/harness/options.h"
#include "bench/harness/table.h"
#include "bench/latency/latency_libei.h"
#include "bench/latency/latency_native.h"
#include "bench/latency/latency_vjoy.h"
#include "bench/latency/latency_web.h"
#include "bench/latency/latency_wine.h"
#include "bench/latency/latency_x11.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "header") {
        VTR::Bench::printHeader();
        return 0;
    }
    if (mode == "native") {
        return VTR::Bench::measureNative();
    }
    if (mode == "web") {
        return VTR::Bench::measureWeb();
    }
    if (mode == "libei") {
        return VTR::Bench::measureThroughLibei();
    }
    VTR::Bench::WinePrograms programs;
    if (mode == "wine" && VTR::Bench::wineProgramsFrom(argc, argv, programs)) {
        return VTR::Bench::measureUnderWine(programs);
    }
    if (mode == "x11") {
        using VTR::Bench::option;
        const VTR::Bench::XPrograms x{
            option(argc, argv, "server"), option(argc, argv, "native-server"),
            option(argc, argv, "reference"), option(argc, argv, "winsock-reference")};
        if (!x.server.empty() && !x.nativeServer.empty() && !x.reference.empty() &&
            !x.winsockReference.empty()) {
            return VTR::Bench::measureThroughX(x);
        }
    }
    if (mode == "vjoy") {
        using VTR::Bench::option;
        const VTR::Bench::VjoyPrograms vjoy{option(argc, argv, "server"),
                                            option(argc, argv, "reference"),
                                            option(argc, argv, "stand-in")};
        if (!vjoy.server.empty() && !vjoy.reference.empty() && !vjoy.standIn.empty()) {
            return VTR::Bench::measureVjoyUnderWine(vjoy);
        }
    }
    std::fprintf(stderr,
                 "usage: latency-bench header | native | web | libei | wine --server=EXE "
                 "--reference=EXE --observer=EXE [--windows-server=EXE] | x11 --server=EXE "
                 "--native-server=PATH --reference=PATH --winsock-reference=EXE | vjoy "
                 "--server=EXE --reference=EXE --stand-in=DIR\n");
    return 2;
}
