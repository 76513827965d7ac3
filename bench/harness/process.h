#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace VTR::Bench {

// A program run in a working folder, a Win32 one (name.exe) with wine, its output in DIR/NAME.log;
// ended and reaped when the object goes.
class WineProcess {
public:
    WineProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& folder, const std::string& name);
    ~WineProcess();
    WineProcess(const WineProcess&) = delete;
    WineProcess& operator=(const WineProcess&) = delete;

    pid_t id() const { return pid; }
    bool isRunning();

private:
    pid_t pid = -1;  // owned: the process this object started
};

}  // namespace VTR::Bench
