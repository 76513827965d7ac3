#include "bench/harness/table.h"

#include <cstdio>

namespace VTR::Bench {

void printHeader() {
    std::printf("%-28s %8s %8s %9s %9s %9s %6s  %s\n", "measure", "rate/s", "reports", "p50 us",
                "p99 us", "max us", "lost", "note");
    std::fflush(stdout);
}

void printLatencyRow(const std::string& measure, double rate, const Summary& summary) {
    std::printf("%-28s %8.0f %8zu %9.0f %9.0f %9.0f %6zu  %s\n", measure.c_str(), rate,
                summary.reports, summary.p50, summary.p99, summary.max, summary.lost,
                summary.inOrder ? "" : "order broken");
    std::fflush(stdout);
}

void printRatioRow(const std::string& measure, double rate, const Summary& server,
                   const Summary& reference) {
    const double p50 = reference.p50 > 0 ? server.p50 / reference.p50 : 0;
    const double p99 = reference.p99 > 0 ? server.p99 / reference.p99 : 0;
    std::printf("%-28s %8.0f %8s %8.2fx %8.2fx %9s %6s  %s\n", measure.c_str(), rate, "", p50, p99,
                "", "", "ratio");
    std::fflush(stdout);
}

void printNoteRow(const std::string& measure, const std::string& note) {
    std::printf("%-28s %8s %8s %9s %9s %9s %6s  %s\n", measure.c_str(), "", "", "", "", "", "",
                note.c_str());
    std::fflush(stdout);
}

}  // namespace VTR::Bench
