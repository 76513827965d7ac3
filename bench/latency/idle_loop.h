#pragma once

#include <time.h>

#include <chrono>
#include <string>

namespace VTR::Bench {

// Steps the loop with nothing to do for span and prints the row measure: the CPU time clock
// (this thread's or the whole process's) counted, as a share of one core, and the steps.
void printIdleLoopRow(const std::string& measure, clockid_t clock, std::chrono::seconds span);

}  // namespace VTR::Bench
