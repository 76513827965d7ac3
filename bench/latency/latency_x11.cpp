/*
 * Measures four servers through the X server, from a report's datagram to the key event arriving
 * at a focused window. An observer thread stamps and stores the key events, while the calling
 * thread sends reports and picks out each target's events by keycode. All four programs run at
 * once and are told apart only by their ports and keys. The window must open after them to hold
 * the focus, and each target is warmed up before blocks are sent in turn. Rows and ratios follow
 * for each rate, then the native server's idle CPU.
 */
#include "bench/latency/latency_x11.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <cstdio>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bench/harness/cpu.h"
#include "bench/harness/pacer.h"
#include "bench/harness/process.h"
#include "bench/harness/report.h"
#include "bench/harness/server_files.h"
#include "bench/harness/socket.h"
#include "bench/harness/table.h"
#include "bench/harness/x11_keys.h"
#include "bench/latency/latency_blocks.h"
#include "tools/x-recorder/focused_window.h"

namespace VTR::Bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A focused X window covering the screen, its key events stamped on arrival by a thread of
// its own, which alone uses its display connection.
class XObserver {
public:
    XObserver() : thread([this] { observe(); }) {}
    // The thread sees the flag within about 50 ms, the longest its poll waits, then closes the
    // display itself before the join returns.
    ~XObserver() {
        stopping = true;
        thread.join();
    }
    XObserver(const XObserver&) = delete;
    XObserver& operator=(const XObserver&) = delete;

    // Waits at most 500 x 10 ms = 5 s, and less when the thread reports that the display did not
    // open.
    bool waitUntilReady() {
        for (int i = 0; i < 500 && !ready && !failed; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return ready;
    }

    // The number of key events stored so far, from any source. Taken before sending, it is the
    // start position for since(), which then leaves out older events.
    std::size_t count() const {
        const std::lock_guard lock(mutex);
        return keycodes.size();
    }

    // The events from position start on whose keycodes are among keys.
    std::vector<KeyEvent> since(std::size_t start, const KeycodeRun& keys) const {
        const std::lock_guard lock(mutex);
        std::vector<KeyEvent> events;
        for (std::size_t i = start; i < keycodes.size(); ++i) {
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (keys[k] == keycodes[i]) {
                    events.push_back({static_cast<int>(k), times[i]});
                }
            }
        }
        return events;
    }

private:
    void observe() {
        Display* display = XOpenDisplay(nullptr);  // owned by this thread
        if (display == nullptr) {
            failed = true;
            return;
        }
        showFocusedWindow(display, KeyPressMask | KeyReleaseMask);
        XEvent event;
        // Set only after the window has been shown, so a caller that saw it true can start sending
        // keys.
        ready = true;
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        while (!stopping) {
            // XPending has to come before poll: events Xlib has already read into its own queue no
            // longer make the connection readable, and poll would sit out its timeout with them
            // waiting.
            if (XPending(display) == 0) {
                poll(&connection, 1, 50);
                continue;
            }
            XNextEvent(display, &event);
            // Stamped before the lock is taken, so waiting for a reader does not count as latency.
            const Clock::time_point arrival = Clock::now();
            if (event.type == KeyPress || event.type == KeyRelease) {
                const std::lock_guard lock(mutex);
                keycodes.push_back(event.xkey.keycode);
                times.push_back(arrival);
            }
        }
        XCloseDisplay(display);
    }

    std::atomic<bool> stopping = false;
    std::atomic<bool> ready = false;
    std::atomic<bool> failed = false;
    // Guards the two vectors below, which grow together: times[i] belongs to keycodes[i].
    mutable std::mutex mutex;
    std::vector<unsigned> keycodes;  // in arrival order
    std::vector<Clock::time_point> times;
    std::thread thread;  // last: it starts once everything above exists
};

// One program under test: its row name, the port it listens on and the keycodes its events carry.
struct XTarget {
    const char* name;
    std::uint16_t port;
    KeycodeRun keys;
};

class Harness {
public:
    explicit Harness(XObserver& observer) : events(observer) {}

    // Sends a report every 50 ms until one of the target's keys arrives, for up to 30 s. Only
    // events after the starting position count, so another target's warm-up cannot satisfy it.
    bool warmUp(const XTarget& target) {
        const Clock::time_point limit = Clock::now() + 30s;
        const std::size_t start = events.count();
        for (std::size_t i = 0; Clock::now() < limit; ++i) {
            send(target, i);
            std::this_thread::sleep_for(50ms);
            if (!events.since(start, target.keys).empty()) {
                // The X server drops the release of a key that is up, where SendInput's hooks
                // still see it: two whole turns of the keys, all received, put every key's
                // state in step with the server's turbo phase as the blocks continue it.
                for (std::size_t j = 0; j < 2 * keysPerServer; ++j) {
                    send(target, j);
                }
                std::this_thread::sleep_for(200ms);
                return true;
            }
        }
        return false;
    }

    Matching runBlock(const XTarget& target, double rate) {
        return runReportBlock(events, sender, target.port, target.keys, rate);
    }

private:
    void send(const XTarget& target, std::size_t index) { sendReport(sender, target.port, index); }

    // Borrowed: the observer has to outlive the harness.
    XObserver& events;
    LoopbackSocket sender;
};

}  // namespace

int measureThroughX(const XPrograms& programs) {
    const fs::path serverFolder = makeBenchFolder();
    const fs::path nativeFolder = makeBenchFolder();
    if (serverFolder.empty() || nativeFolder.empty()) {
        std::fprintf(stderr, "cannot create a working folder\n");
        return 1;
    }
    // The four key runs must not overlap, because the keycode is all that tells one target's
    // events from another's.
    const XTarget server{"x11 wine vantrel", freeLoopbackPort(), keycodesFrom('A')};
    const XTarget native{"x11 native server", freeLoopbackPort(),
                         keycodesFrom(nativeServerFirstKey)};
    const XTarget reference{"x11 reference", freeLoopbackPort(), keycodesFrom(referenceXFirstKey)};
    const XTarget winsockReference{"x11 winelib reference", freeLoopbackPort(),
                                   keycodesOf(winsockReferenceXKeys)};
    writeServerFiles(serverFolder, server.port, 1, "x11");
    // The native server gets a first key of its own here, which has to match the run its target
    // watches.
    writeServerFiles(nativeFolder, native.port, 1, nullptr, nativeServerFirstKey);

    WineProcess serverProcess(programs.server, {}, serverFolder, "vantrel");
    WineProcess nativeProcess(programs.nativeServer, {}, nativeFolder, "native");
    // Both references take their port as an argument and share the native server's folder, under
    // log names of their own.
    WineProcess referenceProcess(programs.reference, {std::to_string(reference.port)}, nativeFolder,
                                 "reference");
    WineProcess winsockReferenceProcess(programs.winsockReference,
                                        {std::to_string(winsockReference.port)}, nativeFolder,
                                        "winelib-reference");
    // The observer's window last, so that it holds the focus over vantrel.exe's window.
    std::this_thread::sleep_for(3s);
    XObserver observer;
    if (!observer.waitUntilReady()) {
        std::fprintf(stderr, "the X observer cannot open the display\n");
        return 1;
    }
    Harness harness(observer);
    // The order matters: totals and summaries use the same positions, and the names unpacked from
    // the summaries below rely on it.
    const XTarget* targets[] = {&server, &native, &reference, &winsockReference};
    constexpr std::size_t targetCount = std::size(targets);
    for (const XTarget* target : targets) {
        if (!harness.warmUp(*target)) {
            std::fprintf(stderr, "%s made no key event; logs in %s and %s\n", target->name,
                         serverFolder.c_str(), nativeFolder.c_str());
            return 1;
        }
    }
    for (const double rate : blockRates) {
        Matching totals[targetCount];
        // Block 0 goes to the Wine server, 1 to the native one, 2 and 3 to the references, 4 to
        // the Wine server again. Slow changes in the machine's load thus fall on all four alike.
        for (std::size_t block = 0; block < targetCount * blocksPerServer; ++block) {
            append(totals[block % targetCount],
                   harness.runBlock(*targets[block % targetCount], rate));
        }
        Summary summaries[targetCount];
        for (std::size_t t = 0; t < targetCount; ++t) {
            summaries[t] = summarise(totals[t]);
            printLatencyRow(targets[t]->name, rate, summaries[t]);
        }
        const auto& [serverSummary, nativeSummary, referenceSummary, winsockSummary] = summaries;
        printRatioRow("x11 vantrel/reference", rate, serverSummary, referenceSummary);
        printRatioRow("x11 native/reference", rate, nativeSummary, referenceSummary);
        printRatioRow("x11 vantrel/winelib ref", rate, serverSummary, winsockSummary);
        // Compares the two references with each other, which shows how much of the difference
        // comes with the Winelib one, apart from the server under test.
        printRatioRow("x11 winelib ref/reference", rate, winsockSummary, referenceSummary);
    }
    std::this_thread::sleep_for(1s);  // the last block's stragglers
    // The observer and the other programs are still running; only the native server's own CPU time
    // is counted.
    const auto before = processCpuTime(nativeProcess.id());
    const Clock::time_point start = Clock::now();
    std::this_thread::sleep_for(idleSpan);
    printNoteRow("native server idle CPU, 10 s",
                 percentOfCore(processCpuTime(nativeProcess.id()) - before, Clock::now() - start) +
                     " of one core");
    // As the failure messages name these folders for their logs, they are removed only when the
    // run gets this far.
    fs::remove_all(serverFolder);
    fs::remove_all(nativeFolder);
    return 0;
}

}  // namespace VTR::Bench
