#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace VTR::E2E {

using namespace std::chrono_literals;

// The server program named with --server= on the command line: vantrel.exe, run under Wine,
// or the native vantrel-server, run as it is.
const std::filesystem::path& serverProgram();

// Whether that program is vantrel.exe (a Winelib program or a Windows executable), run under
// Wine in the session's display.
bool serverRunsUnderWine();

// Whether that program is vantrel.exe built for Windows (MinGW-w64) rather than a Winelib
// program (no vantrel.exe.so beside it): Windows' own openers, and CRLF line ends in what it
// writes.
bool serverIsWindowsExecutable();

// The real server in a temporary working folder of its own, with its standard
// output and error stream captured to files there. The folder is removed at the end unless
// the test failed, in which case its path is printed for a look at what the server left.
class ServerProcess {
public:
    ServerProcess();
    ~ServerProcess();  // stops the server if it still runs
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    const std::filesystem::path& folder() const { return workFolder; }

    // Files of the working folder, such as vantrel.ini and vantrel.p7.ini. What a Windows
    // executable wrote is read with its CRLF line ends as LF, so that both builds compare
    // with the same texts.
    void writeFile(const std::string& name, const std::string& text) const;
    std::string readFile(const std::string& name) const;  // "" when there is none
    bool hasFile(const std::string& name) const;

    // A vantrel.ini that names port and debug level 1, as the server itself writes it, and
    // the lines more.
    void writeSettings(std::uint16_t port, const std::string& more = "") const;

    // Starts `wine vantrel.exe.so` (or the native server) in the folder, with arguments after
    // the program's name; false (with a test failure) if it cannot.
    bool start(const std::vector<std::string>& arguments = {});
    // Starts the program once more in the same folder while the first runs, its streams in
    // second-stdout.txt and second-stderr.txt, and waits for it to end: its exit code, or -1
    // when it still ran after the limit (it is then killed).
    int startAgainAndWait(std::chrono::milliseconds limit = 30s);
    bool isRunning();
    // Ends the server if it still runs (the windowed one has no way to be asked) and reaps it.
    void stop();
    // Each wait below ends with its event; the bound is generous, for a loaded machine.
    // Sends the signal and reaps the server: its exit code, or -1 when it was ended by a
    // signal or still ran after the limit (it is then killed).
    int terminate(int signal, std::chrono::milliseconds limit = 60s);
    // Sends the signal and goes on; false when the server does not run.
    bool signal(int number);
    // Waits for the server to end by itself: its exit code, or -1 as for terminate.
    int waitForExit(std::chrono::milliseconds limit = 60s);

    std::string standardOutput() const { return readFile(outputName); }
    std::string standardError() const { return readFile(errorName); }

    // Polls the captured stream until it holds text, the server ends or the limit passes.
    bool waitForError(const std::string& text, std::chrono::milliseconds limit = 60s);
    bool waitForOutput(const std::string& text, std::chrono::milliseconds limit = 60s);
    // Polls until the named file holds exactly text (it may be written while we look).
    bool waitForFile(const std::string& name, const std::string& text,
                     std::chrono::milliseconds limit = 60s);

private:
    // Forks and starts the program in the folder with its streams in the files named; its
    // process, or -1 (with a test failure).
    pid_t spawn(const std::vector<std::string>& arguments, const char* outputFile,
                const char* errorFile) const;
    bool waitForText(const char* stream, const std::string& text, std::chrono::milliseconds limit);

    static constexpr const char* outputName = "stdout.txt";
    static constexpr const char* errorName = "stderr.txt";
    static constexpr const char* secondOutputName = "second-stdout.txt";
    static constexpr const char* secondErrorName = "second-stderr.txt";

    std::filesystem::path workFolder;
    pid_t pid = -1;  // owned: the server's process while it runs
};

}  // namespace VTR::E2E
