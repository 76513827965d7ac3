/*
 * Runs the server under test as a child process in a temporary folder of its own, either directly
 * or through Wine, with its output and error streams sent to files there. Tests write settings
 * into the folder, start the server, then poll those files or its exit status until a deadline.
 * The pid is shared by the methods: whichever one reaps the child sets it to -1, and those that
 * need a running server then return false or -1. The folder outlives the server and is kept when a
 * test has failed.
 */
#include "tests/e2e/server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/e2e/command_line.h"

namespace VTR::E2E {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr auto pollInterval = 20ms;

fs::path winelibLibrary(const fs::path& server) {
    // += appends to the whole name, so vantrel.exe becomes vantrel.exe.so; replacing the extension
    // would give vantrel.so.
    fs::path library = server;
    library += ".so";
    return library;
}

// Wine must be handed the program itself: given the launcher script `name.exe`, wine returns
// at once and the program runs on detached, its output lost.
fs::path wineProgram(const fs::path& server) {
    if (server.extension() == ".exe" && fs::exists(winelibLibrary(server))) {
        return winelibLibrary(server);
    }
    return server;
}

std::string withLfLineEnds(const std::string& text) {
    std::string converted;
    converted.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Drops a carriage return only directly before a line feed: "a\r\nb" becomes "a\nb", while
        // a lone one stays. The size is checked first, so a return at the very end never leads to
        // a read past the text.
        if (text[at] != '\r' || at + 1 == text.size() || text[at + 1] != '\n') {
            converted += text[at];
        }
    }
    return converted;
}

fs::path makeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "vantrel-e2e-XXXXXX").string();
    // mkdtemp writes the chosen name over the XXXXXX, so it needs the string's own buffer, and
    // pattern holds the real folder name afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot create a temporary folder: " << std::strerror(errno);
        return {};
    }
    return pattern;
}

}  // namespace

const fs::path& serverProgram() {
    // Absolute, since the server starts in its own working folder.
    static const fs::path program =
        commandLineValue("server").empty() ? fs::path() : fs::absolute(commandLineValue("server"));
    return program;
}

bool serverRunsUnderWine() {
    return serverProgram().extension() == ".exe";
}

bool serverIsWindowsExecutable() {
    // An .exe with an .exe.so beside it is a launcher script for a Winelib build; only one without
    // is a Windows program. readFile converts line ends for the latter alone.
    static const bool windows =
        serverRunsUnderWine() && !fs::exists(winelibLibrary(serverProgram()));
    return windows;
}

ServerProcess::ServerProcess() : workFolder(makeTemporaryFolder()) {}

ServerProcess::~ServerProcess() {
    // The server has to be gone before its folder is removed, as it could still be writing there.
    stop();
    if (testing::Test::HasFailure()) {
        std::printf("server working folder kept: %s\n", workFolder.c_str());
        return;
    }
    // With an error code remove_all reports a failure instead of throwing, which must not happen
    // in a destructor.
    std::error_code ignored;
    fs::remove_all(workFolder, ignored);
}

void ServerProcess::writeFile(const std::string& name, const std::string& text) const {
    // Binary, so the text reaches the file with the line ends it was given.
    std::ofstream file(workFolder / name, std::ios::binary);
    file << text;
    ASSERT_TRUE(file.good()) << "cannot write " << (workFolder / name);
}

std::string ServerProcess::readFile(const std::string& name) const {
    std::ifstream file(workFolder / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // A file that does not exist reads as empty text, which lets the waiting methods poll for one
    // not yet written.
    return serverIsWindowsExecutable() ? withLfLineEnds(text.str()) : text.str();
}

bool ServerProcess::hasFile(const std::string& name) const {
    return fs::exists(workFolder / name);
}

void ServerProcess::writeSettings(std::uint16_t port, const std::string& more) const {
    writeFile("vantrel.ini", "[Settings]\nPort=" + std::to_string(port) + "\nDebug=1\n" + more);
}

bool ServerProcess::start(const std::vector<std::string>& arguments) {
    pid = spawn(arguments, outputName, errorName);
    // True means only that the child was forked. A program that cannot be executed ends with
    // status 127, which isRunning() or waitForExit() finds later.
    return pid > 0;
}

int ServerProcess::startAgainAndWait(std::chrono::milliseconds limit) {
    // The second server gets its own output names, since spawn empties the files it opens and
    // would wipe the first one's output.
    const pid_t second = spawn({}, secondOutputName, secondErrorName);
    if (second <= 0) {
        return -1;
    }
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (::waitpid(second, &status, WNOHANG) != second) {
        if (Clock::now() >= deadline) {
            ::kill(second, SIGKILL);
            ::waitpid(second, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    // A child ended by a signal has no exit status and gives -1, the same as a timeout.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

pid_t ServerProcess::spawn(const std::vector<std::string>& arguments, const char* outputFile,
                           const char* errorFile) const {
    if (serverProgram().empty()) {
        ADD_FAILURE() << "no server program: pass --server=PATH/vantrel.exe";
        return -1;
    }
    const bool underWine = serverRunsUnderWine();
    if (underWine && std::getenv("WINEPREFIX") == nullptr) {
        // Never fall back to the user's own prefix in the home folder.
        ADD_FAILURE() << "no WINEPREFIX: run through tools/wine-session run DIR ...";
        return -1;
    }
    const fs::path program = wineProgram(serverProgram());
    // The list holds bare pointers into program and arguments, so both must live unchanged until
    // the child has called exec.
    std::vector<const char*> argv{underWine ? "wine" : program.c_str()};
    if (underWine) {
        argv.push_back(program.c_str());
    }
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    argv.push_back(nullptr);
    // Both paths are made before the fork, because building them allocates memory and the child
    // may not do that.
    const fs::path output = workFolder / outputFile;
    const fs::path errors = workFolder / errorFile;
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork failed: " << std::strerror(errno);
        return -1;
    }
    if (child == 0) {
        // In the child only async-signal-safe calls, then exec or _exit.
        const int in = ::open("/dev/null", O_RDONLY);
        // Emptied at each start, so a wait for some text cannot be met by what an earlier run
        // printed.
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0 || ::chdir(workFolder.c_str()) != 0 || ::dup2(in, 0) < 0 ||
            ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) {
            ::_exit(127);
        }
        ::execvp(argv[0], const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    return child;
}

bool ServerProcess::isRunning() {
    if (pid <= 0) {
        return false;
    }
    int status = 0;
    // Finding the server ended also reaps it, and its status is dropped: waitForExit() afterwards
    // returns -1. A test that wants the exit status should call waitForExit() without asking this
    // first.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return false;
    }
    return true;
}

void ServerProcess::stop() {
    if (!isRunning()) {
        return;
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

int ServerProcess::terminate(int signal, std::chrono::milliseconds limit) {
    if (pid <= 0) {
        return -1;
    }
    ::kill(pid, signal);
    return waitForExit(limit);
}

int ServerProcess::waitForExit(std::chrono::milliseconds limit) {
    if (pid <= 0) {
        return -1;
    }
    const auto deadline = Clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) != pid) {
        if (Clock::now() >= deadline) {
            // A server that outstays the limit is killed, so it is gone after this call either
            // way.
            stop();
            return -1;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ServerProcess::signal(int number) {
    return isRunning() && ::kill(pid, number) == 0;
}

bool ServerProcess::waitForError(const std::string& text, std::chrono::milliseconds limit) {
    return waitForText(errorName, text, limit);
}

bool ServerProcess::waitForOutput(const std::string& text, std::chrono::milliseconds limit) {
    return waitForText(outputName, text, limit);
}

bool ServerProcess::waitForText(const char* stream, const std::string& text,
                                std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (readFile(stream).find(text) == std::string::npos) {
        if (Clock::now() >= deadline || !isRunning()) {
            // Read once more, because the server may have written the text after the last look and
            // then ended, or the deadline may have passed in between.
            return readFile(stream).find(text) != std::string::npos;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

bool ServerProcess::waitForFile(const std::string& name, const std::string& text,
                                std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    // The whole content has to match, not a part of it as in waitForText, so a half-written file
    // keeps the loop waiting.
    while (readFile(name) != text) {
        if (Clock::now() >= deadline || !isRunning()) {
            return readFile(name) == text;
        }
        std::this_thread::sleep_for(pollInterval);
    }
    return true;
}

}  // namespace VTR::E2E
