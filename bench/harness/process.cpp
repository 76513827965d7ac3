#include "bench/harness/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VTR::Bench {
namespace {

namespace fs = std::filesystem;

// wine must be given the program itself: given the launcher script it returns at once.
fs::path wineProgram(const fs::path& program) {
    fs::path library = program;
    library += ".so";
    return program.extension() == ".exe" && fs::exists(library) ? library : program;
}

}  // namespace

WineProcess::WineProcess(const fs::path& program, const std::vector<std::string>& arguments,
                         const fs::path& folder, const std::string& name) {
    const std::string image = wineProgram(fs::absolute(program)).string();
    const std::string log = (folder / (name + ".log")).string();
    const bool win32 = program.extension() == ".exe";
    std::vector<std::string> words = {"wine", image};
    if (!win32) {
        words.erase(words.begin());
    }
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || ::chdir(folder.c_str()) != 0 || ::dup2(in, 0) < 0 ||
            ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0) {
            ::_exit(127);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
}

WineProcess::~WineProcess() {
    if (isRunning()) {
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

bool WineProcess::isRunning() {
    int status = 0;
    if (pid <= 0 || ::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return false;
    }
    return true;
}

}  // namespace VTR::Bench
