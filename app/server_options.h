#pragma once

#include <string>

namespace VTR {

// What the console server's command line asks for.
struct ServerOptions {
    enum class Action { run, help, version, usageError };
    Action action = Action::run;
    std::string folder;   // the working folder; empty for the current one
    std::string problem;  // why the command line cannot be used (usageError)
};

// Exit code of a command line that cannot be used, as the usual tools have it.
inline constexpr int usageErrorExitCode = 2;

// Reads --help, --version and --folder DIR (or --folder=DIR); anything else is a usage error.
ServerOptions parseServerOptions(int argc, char** argv);

// The usage text, ending with the working folder that the options name, as an absolute path.
std::string serverUsage(const ServerOptions& options);

}  // namespace VTR
