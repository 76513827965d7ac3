// vantrel-handheld: speaks the handheld's side of the protocol to check a server or a network.

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "tools/handheld/handheld_protocol.h"
#include "tools/handheld/udp_client.h"

namespace {

constexpr const char* usageText =
    "usage: vantrel-handheld [--timeout=MS] HOST PORT echo [BYTE...]\n"
    "       vantrel-handheld [--timeout=MS] HOST PORT report PROFILE [--buttons=LIST]\n"
    "                        [--turbo=LIST] [--touch=X,Y]\n"
    "       vantrel-handheld [--timeout=MS] HOST PORT raw BYTE...\n"
    "Sends one datagram to a Vantrel server and prints every datagram that comes back\n"
    "within the timeout (default 1000 ms).\n"
    "  echo    an echo request: 0xFF and up to ten more bytes; the server answers with 11\n"
    "  report  an input report of profile PROFILE (0-255). LIST names buttons, separated by\n"
    "          commas: A,B,X,Y,L,R,Start,Select,Up,Down,Left,Right,Lid,Touch (any case);\n"
    "          --turbo marks buttons for turbo; X and Y are touch coordinates 0-255\n"
    "  raw     exactly the given bytes\n"
    "BYTE, PORT and the other numbers are decimal or 0x-hexadecimal.\n";

constexpr int usageError = 2;
using Clock = std::chrono::steady_clock;
constexpr int defaultTimeoutMilliseconds = 1000;

struct Request {
    std::string host;
    std::uint16_t port = 0;
    std::vector<std::uint8_t> datagram;
    int timeoutMilliseconds = defaultTimeoutMilliseconds;
};

// Filled with a message when the command line cannot be used.
struct UsageProblem {
    std::string message;
};

std::vector<std::uint8_t> parseBytes(const std::vector<std::string_view>& texts,
                                     UsageProblem& problem) {
    std::vector<std::uint8_t> bytes;
    for (const std::string_view text : texts) {
        const auto value = VTR::parseNumber(text, 0, 255);
        if (!value) {
            problem.message = "not a byte (0-255): " + std::string(text);
            return {};
        }
        bytes.push_back(static_cast<std::uint8_t>(*value));
    }
    return bytes;
}

bool parseTouch(std::string_view text, VTR::InputReport& report) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return false;
    }
    const auto x = VTR::parseNumber(text.substr(0, comma), 0, 255);
    const auto y = VTR::parseNumber(text.substr(comma + 1), 0, 255);
    if (!x || !y) {
        return false;
    }
    report.touchX = static_cast<std::uint8_t>(*x);
    report.touchY = static_cast<std::uint8_t>(*y);
    return true;
}

bool parseButtonOption(std::string_view list, std::uint16_t& mask, UsageProblem& problem) {
    std::string unknown;
    const auto parsed = VTR::buttonMaskFromList(list, unknown);
    if (!parsed) {
        problem.message = "unknown button name: \"" + unknown + "\"";
        return false;
    }
    mask = *parsed;
    return true;
}

std::vector<std::uint8_t> parseReport(const std::vector<std::string_view>& operands,
                                      const std::vector<std::string_view>& reportOptions,
                                      UsageProblem& problem) {
    if (operands.size() != 1) {
        problem.message = "report takes one profile number";
        return {};
    }
    const auto profile = VTR::parseNumber(operands[0], 0, 255);
    if (!profile) {
        problem.message = "not a profile number (0-255): " + std::string(operands[0]);
        return {};
    }
    VTR::InputReport report;
    report.kind = VTR::inputReportKind;
    report.profileNumber = static_cast<std::uint8_t>(*profile);
    for (const std::string_view option : reportOptions) {
        const std::size_t equals = option.find('=');
        const std::string_view name = option.substr(0, equals);
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : option.substr(equals + 1);
        bool understood = false;
        if (name == "--buttons") {
            understood = parseButtonOption(value, report.buttons, problem);
        } else if (name == "--turbo") {
            understood = parseButtonOption(value, report.turbo, problem);
        } else if (name == "--touch") {
            understood = parseTouch(value, report);
            if (!understood) {
                problem.message = "--touch wants X,Y with both 0-255: " + std::string(value);
            }
        } else {
            problem.message = "unknown option: " + std::string(option);
        }
        if (!understood) {
            return {};
        }
    }
    return VTR::makeInputReport(report);
}

int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool parseRequest(int argc, char** argv, Request& request, UsageProblem& problem) {
    std::vector<std::string_view> positional;
    std::vector<std::string_view> reportOptions;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--timeout=")) {
            const auto timeout = VTR::parseNumber(argument.substr(10), 0, 600000);
            if (!timeout) {
                problem.message = "--timeout wants milliseconds (0-600000)";
                return false;
            }
            request.timeoutMilliseconds = static_cast<int>(*timeout);
        } else if (argument.starts_with("--")) {
            reportOptions.push_back(argument);
        } else {
            positional.push_back(argument);
        }
    }
    if (positional.size() < 3) {
        problem.message = "HOST, PORT and a command are needed";
        return false;
    }
    request.host = std::string(positional[0]);
    const auto port = VTR::parseNumber(positional[1], 1, 65535);
    if (!port) {
        problem.message = "not a port (1-65535): " + std::string(positional[1]);
        return false;
    }
    request.port = static_cast<std::uint16_t>(*port);
    const std::string_view command = positional[2];
    const std::vector<std::string_view> operands(positional.begin() + 3, positional.end());
    if (command != "report" && !reportOptions.empty()) {
        problem.message = "unknown option: " + std::string(reportOptions[0]);
        return false;
    }
    if (command == "echo") {
        if (operands.size() > 10) {
            problem.message = "an echo request carries at most ten bytes after 0xFF";
            return false;
        }
        request.datagram = VTR::makeEchoRequest(parseBytes(operands, problem));
    } else if (command == "report") {
        request.datagram = parseReport(operands, reportOptions, problem);
    } else if (command == "raw") {
        if (operands.empty()) {
            problem.message = "raw needs at least one byte";
            return false;
        }
        request.datagram = parseBytes(operands, problem);
    } else {
        problem.message = "unknown command: " + std::string(command);
        return false;
    }
    return problem.message.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::printf("%s", usageText);
        return 0;
    }
    Request request;
    UsageProblem problem;
    if (!parseRequest(argc, argv, request, problem)) {
        std::fprintf(stderr, "vantrel-handheld: %s\n%s", problem.message.c_str(), usageText);
        return usageError;
    }
    VTR::UdpClient client;
    if (client.open(request.host, request.port) != 0 || client.send(request.datagram) < 0) {
        std::fprintf(stderr, "vantrel-handheld: %s\n", client.lastError().c_str());
        return 1;
    }
    std::printf("sent %zu bytes to %s:%u: %s\n", request.datagram.size(), request.host.c_str(),
                static_cast<unsigned>(request.port), VTR::hexText(request.datagram).c_str());
    int replies = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(request.timeoutMilliseconds);
    while (auto datagram = client.receive(millisecondsUntil(deadline))) {
        ++replies;
        std::printf("from %s: %s", datagram->sender.c_str(),
                    VTR::describeDatagram(datagram->bytes).c_str());
        std::fflush(stdout);
    }
    if (replies == 0) {
        std::printf("no reply within %d ms\n", request.timeoutMilliseconds);
    }
    return 0;
}
