#include "tests/e2e/x_recorder_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "tests/e2e/command_line.h"
#include "tests/e2e/end_process.h"

namespace VTR::E2E {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto pollInterval = 20ms;

}  // namespace

XRecorderProcess::XRecorderProcess(std::filesystem::path eventFile) : file(std::move(eventFile)) {}

XRecorderProcess::~XRecorderProcess() {
    if (commands >= 0) {
        ::close(commands);
    }
    endProcess(pid);
}

bool XRecorderProcess::start(std::chrono::milliseconds limit) {
    const std::string program = commandLineValue("x-recorder");
    if (program.empty()) {
        ADD_FAILURE() << "no recorder: pass --x-recorder=PATH/vantrel-x-recorder";
        return false;
    }
    int input[2];
    if (::pipe(input) != 0) {
        ADD_FAILURE() << "no pipe for the recorder";
        return false;
    }
    pid = ::fork();
    if (pid == 0) {
        const int out = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || ::dup2(input[0], 0) < 0 || ::dup2(out, 1) < 0) {
            ::_exit(127);
        }
        ::close(input[1]);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    commands = input[1];
    const auto deadline = Clock::now() + limit;
    for (;;) {
        const std::vector<std::string> all = lines();
        if (!all.empty() && all.front().starts_with("ready")) {
            return true;
        }
        if (Clock::now() >= deadline) {
            ADD_FAILURE() << "the X recorder did not get ready";
            return false;
        }
        std::this_thread::sleep_for(pollInterval);
    }
}

std::vector<std::string> XRecorderProcess::lines() const {
    std::ifstream in(file);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

std::vector<std::string> XRecorderProcess::events() const {
    std::vector<std::string> result;
    for (const std::string& line : lines()) {
        if (line.starts_with("key-") || line.starts_with("button-")) {
            result.push_back(line);
        }
    }
    return result;
}

std::vector<std::string> XRecorderProcess::waitForEvents(std::size_t count,
                                                         std::chrono::milliseconds limit) const {
    const auto deadline = Clock::now() + limit;
    while (events().size() < count && Clock::now() < deadline) {
        std::this_thread::sleep_for(pollInterval);
    }
    return events();
}

std::string XRecorderProcess::pointer() {
    auto answered = [this] {
        std::size_t count = 0;
        std::string last;
        for (const std::string& line : lines()) {
            if (line.starts_with("pointer")) {
                ++count;
                last = line;
            }
        }
        return std::make_pair(count, last);
    };
    const std::size_t before = answered().first;
    if (::write(commands, "pointer\n", 8) != 8) {
        return "";
    }
    const auto deadline = Clock::now() + 10s;
    while (answered().first == before && Clock::now() < deadline) {
        std::this_thread::sleep_for(pollInterval);
    }
    return answered().second;
}

}  // namespace VTR::E2E
