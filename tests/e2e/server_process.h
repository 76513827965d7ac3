#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

namespace VTR::E2E {

using namespace std::chrono_literals;

// The server program (vantrel.exe) named with --server= on the command line.
const std::filesystem::path& serverProgram();

// The real vantrel.exe under Wine in a temporary working folder of its own, with its standard
// output and error stream captured to files there. The folder is removed at the end unless
// the test failed, in which case its path is printed for a look at what the server left.
class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();  // stops the server if it still runs
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::filesystem::path& folder() const { return workFolder; }

    // Files of the working folder, such as vantrel.ini and vantrel.p7.ini.
    void writeFile(const std::string& name, const std::string& text) const;
    std::string readFile(const std::string& name) const;  // "" when there is none
    bool hasFile(const std::string& name) const;

    // A vantrel.ini that names port and debug level 1, as the server itself writes it.
    void writeSettings(std::uint16_t port) const;

    // Starts `wine vantrel.exe.so` in the folder; false (with a test failure) if it cannot.
    bool start();
    bool isRunning();
    // Ends the server if it still runs (it has no way to be asked) and reaps it.
    void stop();

    std::string standardOutput() const { return readFile(outputName); }
    std::string standardError() const { return readFile(errorName); }

    // Polls the captured stream until it holds text, the server ends or the limit passes.
    bool waitForError(const std::string& text, std::chrono::milliseconds limit = 10s);
    // Polls until the named file holds exactly text (it may be written while we look).
    bool waitForFile(const std::string& name, const std::string& text,
                     std::chrono::milliseconds limit = 10s);

private:
    static constexpr const char* outputName = "stdout.txt";
    static constexpr const char* errorName = "stderr.txt";

    std::filesystem::path workFolder;
    pid_t pid = -1;  // owned: the server's process while it runs
};

}  // namespace VTR::E2E
