#pragma once

#include <string>

namespace VTR {

// Set once at start-up from the settings' debug level.
extern int logThreshold;

// Where logged lines go; the window installs its log list here once that list exists.
using LogSink = void (*)(const std::string& text);
void setLogSink(LogSink sink);

// Appends text to the log when level >= logThreshold, level >= 1 and a sink exists.
void logMessage(int level, const std::string& text);

}  // namespace VTR
