#include "core/log.h"

namespace VTR {

int logThreshold = 0;

namespace {
LogSink logSink = nullptr;
}

void setLogSink(LogSink sink) {
    logSink = sink;
}

void logMessage(int level, const std::string& text) {
    if (level < logThreshold || level <= 0 || logSink == nullptr) {
        return;
    }
    logSink(text);
}

}  // namespace VTR
