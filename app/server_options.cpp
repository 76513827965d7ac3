/*
 * Turns the command line into a ServerOptions value and builds the usage text from one. The parser
 * walks the arguments once, collecting the flags and the folder, and settles the action at the
 * end, while a bad argument ends the walk at once. Nothing is printed or created here: the caller
 * acts on the result.
 */
#include "app/server_options.h"

#include <filesystem>
#include <string_view>
#include <system_error>

namespace VTR {

namespace {

constexpr std::string_view folderOption = "--folder";
constexpr std::string_view folderValuePrefix = "--folder=";

}  // namespace

ServerOptions parseServerOptions(int argc, char** argv) {
    ServerOptions options;
    bool help = false;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == folderOption || argument.starts_with(folderValuePrefix)) {
            const bool separate = argument == folderOption;
            // The increment consumes the folder, so the loop does not read it as an option of its
            // own. A --folder at the very end gives an empty value, refused below just as
            // "--folder=" is.
            const std::string_view value = separate ? (i + 1 < argc ? argv[++i] : "")
                                                    : argument.substr(folderValuePrefix.size());
            if (value.empty()) {
                return {ServerOptions::Action::usageError, {}, "--folder needs a folder"};
            }
            options.folder = std::string(value);
        } else {
            return {ServerOptions::Action::usageError,
                    {},
                    "unknown argument: " + std::string(argument)};
        }
    }
    // Help wins over version in whatever order they came. An unknown argument after --help is
    // still a usage error, as the walk returned before reaching this.
    options.action = help      ? ServerOptions::Action::help
                     : version ? ServerOptions::Action::version
                               : ServerOptions::Action::run;
    return options;
}

std::string serverUsage(const ServerOptions& options) {
    std::error_code ignored;
    const std::filesystem::path folder =
        std::filesystem::absolute(options.folder.empty() ? "." : options.folder, ignored)
            .lexically_normal();
    std::string shown = folder.string();
    // The normal form of "/home/x/." is "/home/x/", shown as "/home/x"; the size check keeps the
    // root "/" whole.
    if (shown.size() > 1 && shown.back() == '/') {
        shown.pop_back();
    }
    return "usage: vantrel-server [--folder DIR]\n"
           "       vantrel-server --help | --version\n"
           "Turns the input reports of handhelds on UDP port 9501 (Port in vantrel.ini) into key\n"
           "presses, mouse clicks and moves and joystick buttons, without a window.\n"
           "  --folder DIR  keep vantrel.ini and the profile files in DIR (made when missing)\n"
           "                instead of the current folder\n"
           "  --help        show this text\n"
           "  --version     show the version\n"
           "Working folder: " +
           shown + "\n";
}

}  // namespace VTR
