#pragma once

#include <string>

#include "bench/harness/stats.h"

namespace VTR::Bench {

// The benchmark's one table, a row at a time on standard output, flushed at once.
void printHeader();
void printLatencyRow(const std::string& measure, double rate, const Summary& summary);
// Server p50 and p99 divided by the reference's.
void printRatioRow(const std::string& measure, double rate, const Summary& server,
                   const Summary& reference);
void printNoteRow(const std::string& measure, const std::string& note);

}  // namespace VTR::Bench
