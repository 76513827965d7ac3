/*
 * Compares two ways into the same in-process loop: UDP datagrams and binary WebSocket messages
 * from a paired loopback client. The calling thread has to keep running the loop throughout, first
 * until the web server exists, then while the client connects, then during each block. Sending
 * happens on short-lived threads that are joined before their results are read. Both paths use the
 * same reports, pacing and matching, so the ratio row shows what the WebSocket path adds.
 */
#include "bench/latency/latency_web.h"

#include <time.h>

#include <atomic>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/harness/in_process.h"
#include "bench/harness/pacer.h"
#include "bench/harness/report.h"
#include "bench/harness/socket.h"
#include "bench/harness/table.h"
#include "bench/latency/idle_loop.h"
#include "bench/latency/latency_blocks.h"
#include "core/main_loop.h"
#include "core/web_link.h"
#include "net/udp_endpoint.h"
#include "net/web/web_server.h"

namespace VTR::Bench {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using namespace std::chrono_literals;

using Send = std::function<void(const ReportBytes&)>;

// A phone's page as a client of the loop's web server: paired with the code, binary messages.
class WebClient {
public:
    // Runs the blocking steps in order: TCP connect, WebSocket handshake, pairing code. One error
    // code is carried through, and each step is skipped once an earlier one has failed. True means
    // the code was written; no reply is read.
    bool connect(std::uint16_t port, const std::string& code) {
        beast::error_code error;
        tcp::resolver resolver(io);
        asio::connect(socket.next_layer(), resolver.resolve("127.0.0.1", std::to_string(port)),
                      error);
        if (!error) {
            // As a browser's WebSocket does: each small message leaves at once.
            socket.next_layer().set_option(tcp::no_delay(true), error);
        }
        const std::string host = "127.0.0.1:" + std::to_string(port);
        // Must be set before the handshake, since it adds the Origin header to the upgrade
        // request. The origin names the same host and port as the request itself, as a page served
        // from there would.
        socket.set_option(websocket::stream_base::decorator([host](websocket::request_type& r) {
            r.set(beast::http::field::origin, "http://" + host);
        }));
        if (!error) {
            socket.handshake(host, "/ws", error);
        }
        if (!error) {
            // The code goes as a text message, the reports after it as binary ones.
            socket.text(true);
            socket.write(asio::buffer(code), error);
            socket.binary(true);
        }
        if (error) {
            std::fprintf(stderr, "web client: %s\n", error.message().c_str());
            return false;
        }
        return true;
    }

    // A failed write is not reported here; its report makes no event and so counts as lost when
    // the block is matched.
    void send(const ReportBytes& bytes) {
        beast::error_code ignored;
        socket.write(asio::buffer(bytes), ignored);
    }

private:
    // Declared before the socket, which is built on it and must be destroyed first.
    asio::io_context io;
    websocket::stream<tcp::socket> socket{io};
};

// One block of count reports at rate, sent by send from another thread while this one runs
// the loop.
Matching runBlock(RecordingInjector& injector, const Send& send, double rate) {
    injector.events.clear();
    std::vector<Clock::time_point> sent(blockSize);
    const Pacer pacer(rate, Clock::now() + 2ms);
    std::thread sender([&] {
        for (std::size_t i = 0; i < blockSize; ++i) {
            const ReportBytes bytes = reportFor(i);
            sent[i] = pacer.waitFor(i);
            send(bytes);
        }
    });
    // Ends the block even when reports are lost and the event count never reaches blockSize.
    const Clock::time_point limit = pacer.due(blockSize) + lateLimit;
    while (injector.events.size() < blockSize && Clock::now() < limit) {
        runOnce();
    }
    sender.join();
    return matchEvents(sent, injector.events);
}

}  // namespace

int measureWeb() {
    InProcessServer server(1, freeLoopbackTcpPort());
    if (!server.started()) {
        return 1;
    }
    // The web server comes up through turns of the loop, so the loop is run for up to 5 s until
    // the link has one.
    const auto ready = Clock::now() + 5s;
    while (webLink.server() == nullptr && Clock::now() < ready) {
        runOnce();
    }
    if (webLink.server() == nullptr) {
        std::fprintf(stderr, "the web server did not start\n");
        return 1;
    }
    WebClient web;
    const std::string code = webLink.pairingCode();
    const std::uint16_t webPort = webLink.server()->port();
    std::atomic<bool> finished = false;
    // A plain bool is enough: it is read only after the join. The atomic flag beside it is what
    // the loop polls meanwhile.
    bool connected = false;
    std::thread connecting([&] {
        connected = web.connect(webPort, code);
        finished = true;
    });
    // The loop takes the pairing while the client connects.
    while (!finished) {
        runOnce();
    }
    connecting.join();
    if (!connected) {
        return 1;
    }
    const LoopbackSocket udp;
    const std::uint16_t port = endpoint->getPort();
    const Send sendUdp = [&](const ReportBytes& bytes) {
        udp.sendTo(port, bytes.data(), bytes.size());
    };
    // Called from one block's sender thread at a time, so the client's socket is never used by two
    // threads at once.
    const Send sendWeb = [&](const ReportBytes& bytes) { web.send(bytes); };
    for (const double rate : blockRates) {
        Matching viaUdp;
        Matching viaWeb;
        for (std::size_t block = 0; block < blocksPerServer; ++block) {
            // Which goes first alternates, so neither always meets a loop just woken.
            if (block % 2 == 0) {
                append(viaUdp, runBlock(server.injector, sendUdp, rate));
                append(viaWeb, runBlock(server.injector, sendWeb, rate));
            } else {
                append(viaWeb, runBlock(server.injector, sendWeb, rate));
                append(viaUdp, runBlock(server.injector, sendUdp, rate));
            }
        }
        const Summary udpSummary = summarise(viaUdp);
        const Summary webSummary = summarise(viaWeb);
        printLatencyRow("native loop, UDP", rate, udpSummary);
        printLatencyRow("native loop, WebSocket", rate, webSummary);
        printRatioRow("WebSocket / UDP", rate, webSummary, udpSummary);
    }
    // The whole process, the web server's thread included, as the loop waits with nothing to do.
    printIdleLoopRow("native idle CPU, web on", CLOCK_PROCESS_CPUTIME_ID, idleSpan);
    return 0;
}

}  // namespace VTR::Bench
