/*
 * Tells how often two processes had their busiest threads on the same CPU. A sampler thread reads
 * every thread's CPU time and last CPU from /proc, compares each reading with the one before, and
 * counts the intervals in which both processes ran and those in which the CPUs matched. It runs
 * from constructor to destructor, and the counters are atomic so that sharedShare can be called
 * meanwhile.
 */
#include "bench/handhelds/thread_placement.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>

namespace VTR::Bench {
namespace {

namespace fs = std::filesystem;

struct ThreadState {
    long long onCpu = 0;  // ns, from schedstat
    int cpu = -1;         // the CPU it last ran on
};

// Fields of /proc/.../stat counted from the state, the one after the parenthesised name.
constexpr int processorField = 36;

int lastCpu(const fs::path& task) {
    std::ifstream in(task / "stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The thread's name may itself hold spaces or parentheses, so fields are counted from the last
    // ")". A thread that has ended leaves no text and gives -1.
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) {
        return -1;
    }
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // Index 0 is the state, so the loop reads 37 fields and field ends up with the last of them.
    for (int index = 0; index <= processorField; ++index) {
        if (!(fields >> field)) {
            return -1;
        }
    }
    return std::stoi(field);
}

// A process that is gone gives an empty map, which busiestCpu turns into -1.
std::map<pid_t, ThreadState> threadsOf(pid_t process) {
    std::map<pid_t, ThreadState> threads;
    std::error_code error;
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(process) + "/task", error)) {
        ThreadState state;
        // Only the first number is wanted, the time spent running; it stays 0 if the file can't be
        // opened.
        std::ifstream(task.path() / "schedstat") >> state.onCpu;
        state.cpu = lastCpu(task.path());
        threads[static_cast<pid_t>(std::stol(task.path().filename().string()))] = state;
    }
    return threads;
}

// The CPU of the thread that ran longest between the two readings, -1 if none ran.
int busiestCpu(const std::map<pid_t, ThreadState>& before,
               const std::map<pid_t, ThreadState>& after) {
    long long most = 0;
    int cpu = -1;
    for (const auto& [thread, state] : after) {
        const auto earlier = before.find(thread);
        // A thread that is new since the last reading counts from zero. One that went from 5 ms to
        // 9 ms ran 4 ms and beats one that ran 1 ms.
        const long long ran = state.onCpu - (earlier == before.end() ? 0 : earlier->second.onCpu);
        if (ran > most) {
            most = ran;
            cpu = state.cpu;
        }
    }
    return cpu;
}

}  // namespace

// The thread is the last member, so the flag and counters it uses are initialised before it
// starts.
PlacementSampler::PlacementSampler(pid_t process, pid_t companion)
    : sampler([this, process, companion] { sample(process, companion); }) {}

PlacementSampler::~PlacementSampler() {
    stopping = true;
    sampler.join();
}

double PlacementSampler::sharedShare() const {
    // Read once, so the zero test and the divisor agree while the sampler goes on.
    const long both = bothRan;
    return both == 0 ? -1 : static_cast<double>(together) / static_cast<double>(both);
}

void PlacementSampler::sample(pid_t process, pid_t companion) {
    auto processBefore = threadsOf(process);
    auto companionBefore = threadsOf(companion);
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        auto processNow = threadsOf(process);
        auto companionNow = threadsOf(companion);
        const int processCpu = busiestCpu(processBefore, processNow);
        const int companionCpu = busiestCpu(companionBefore, companionNow);
        // An interval in which either process was idle says nothing about sharing and is left out.
        if (processCpu >= 0 && companionCpu >= 0) {
            ++bothRan;
            together += processCpu == companionCpu ? 1 : 0;
        }
        // This reading is the next one's baseline, so no running time falls between two intervals.
        processBefore = std::move(processNow);
        companionBefore = std::move(companionNow);
    }
}

}  // namespace VTR::Bench
