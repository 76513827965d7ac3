/*
 * Feeds generated datagrams to a server over loopback and checks the replies against what was
 * sent. Each batch ends with a token echo, and the next batch starts only when that token is back
 * or a receive has given up, which keeps the sender from flooding the socket. One Counts object
 * gathers both directions; the progress lines and the final verdict are both read from it.
 */
#include "bench/soak/soak_driver.h"

#include <array>
#include <cstdio>

#include "bench/harness/socket.h"
#include "bench/soak/soak_traffic.h"
#include "core/input_report.h"
#include "core/layout_reply.h"

namespace VTR::Bench {
namespace {

constexpr std::size_t batchSize = 64;  // well inside a loopback socket's receive queue
constexpr std::size_t reportsPerLine = 100000;

struct Counts {
    std::size_t reports = 0;
    std::size_t echoes = 0;
    std::size_t garbage = 0;
    std::size_t echoReplies = 0;
    std::size_t layoutReplies = 0;
    std::size_t unexpectedReplies = 0;
    std::size_t lostBatches = 0;
};

void printLine(const char* when, const Counts& counts, long residentKiB) {
    // The datagram total leaves out the token that closes each batch.
    std::printf("%-16s %10zu %10zu %9zu %13ld\n", when, counts.reports,
                counts.reports + counts.echoes + counts.garbage, counts.layoutReplies, residentKiB);
    // Flushed so that progress shows during a long run even when output goes to a pipe.
    std::fflush(stdout);
}

// Reads replies until the batch's token comes back or the wait runs out.
bool collectReplies(const LoopbackSocket& handheld, const SoakServer& server, Counts& counts) {
    std::array<std::uint8_t, 512> buffer{};
    for (;;) {
        // The wait covers one receive, not the batch: each reply that arrives starts it afresh.
        const long length = handheld.receive(buffer.data(), buffer.size(), server.replyWait);
        if (length < 0) {
            ++counts.lostBatches;
            return false;
        }
        // Must come before the echo test: a token reply has the same length and first byte and
        // would be counted as a traffic echo.
        if (SoakTraffic::isToken(buffer.data(), length)) {
            return true;
        }
        if (length == static_cast<long>(datagramSize) && buffer[0] == echoRequestKind) {
            ++counts.echoReplies;
        } else if (length == static_cast<long>(layoutReplySize) && buffer[0] == layoutReplyKind) {
            ++counts.layoutReplies;
        } else {
            ++counts.unexpectedReplies;
        }
    }
}

}  // namespace

int runSoak(const SoakServer& server, std::size_t reports, bool touch) {
    const LoopbackSocket handheld;
    SoakTraffic traffic(touch);
    Counts counts;
    std::printf("%-16s %10s %10s %9s %13s\n", "", "reports", "datagrams", "profiles",
                "resident KiB");
    printLine("start", counts, server.residentKiB());
    std::size_t nextLine = reportsPerLine;
    bool everyProfile = false;
    // The target is checked between batches only, so a run can overshoot it: asking for 1 report
    // still sends a full batch of 64 datagrams.
    for (std::uint32_t batch = 0; counts.reports < reports; ++batch) {
        for (std::size_t i = 0; i < batchSize; ++i) {
            const SoakDatagram datagram = traffic.next();
            handheld.sendTo(server.port, datagram.bytes.data(), datagram.bytes.size());
            // A reference to the counter for this kind, so the increment below lands in counts.
            std::size_t& count = datagram.kind == SoakKind::report ? counts.reports
                                 : datagram.kind == SoakKind::echo ? counts.echoes
                                                                   : counts.garbage;
            ++count;
        }
        const auto token = SoakTraffic::token(batch);
        handheld.sendTo(server.port, token.data(), token.size());
        // The result is not needed here: a lost batch is already counted, and the run goes on to
        // fail at the end.
        collectReplies(handheld, server, counts);
        if (!everyProfile && counts.layoutReplies >= server.expectedLayoutReplies) {
            everyProfile = true;
            printLine("every profile", counts, server.residentKiB());
        }
        // A batch adds at most 64 reports, so one step of nextLine is enough: at 100,020 reports a
        // line is printed and the next is due at 200,000.
        if (counts.reports >= nextLine) {
            printLine("", counts, server.residentKiB());
            nextLine += reportsPerLine;
        }
    }
    printLine("end", counts, server.residentKiB());
    std::printf("sent %zu reports, %zu echo requests, %zu garbage datagrams\n", counts.reports,
                counts.echoes, counts.garbage);
    std::printf(
        "replies: %zu echoes, %zu layout replies (%zu expected), %zu unexpected;"
        " %zu batches without their closing echo\n",
        counts.echoReplies, counts.layoutReplies, server.expectedLayoutReplies,
        counts.unexpectedReplies, counts.lostBatches);
    // Layout replies must match exactly, so a run too short to reach every expected profile also
    // returns 1.
    const bool sound = counts.echoReplies == counts.echoes &&
                       counts.layoutReplies == server.expectedLayoutReplies &&
                       counts.unexpectedReplies == 0 && counts.lostBatches == 0;
    return sound ? 0 : 1;
}

void keepFolderIfUnsound(const std::filesystem::path& folder, int result) {
    if (result == 0) {
        // The error_code overload keeps a failed removal from throwing after a sound run.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    } else {
        std::printf("the server's working folder and output: %s\n", folder.c_str());
    }
}

}  // namespace VTR::Bench
