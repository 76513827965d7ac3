/*
 * Keeps one process-wide list of pointers, with no lock around it.
 */
#include "core/wake_sources.h"

#include <algorithm>

namespace VTR {

namespace {

std::vector<WakeSource*>& sources() {
    static std::vector<WakeSource*> added;  // not owned
    return added;
}

}  // namespace

void addWakeSource(WakeSource& source) {
    if (std::find(sources().begin(), sources().end(), &source) == sources().end()) {
        sources().push_back(&source);
    }
}

void removeWakeSource(WakeSource& source) {
    std::erase(sources(), &source);
}

// The live list, not a copy: adding or removing during a walk can invalidate its iterators.
const std::vector<WakeSource*>& wakeSources() {
    return sources();
}

}  // namespace VTR
