#pragma once

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace VTR {

// A TCP peer from a loopback address of its choosing that says exactly the bytes it is told:
// the hostile or careless hosts the web server must outlast. Every call is bounded, so that a
// server that does not answer fails the test instead of hanging it.
class RawPeer {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr auto bound = std::chrono::seconds(5);

    RawPeer(std::uint32_t from, std::uint16_t serverPort) : address(from), port(serverPort) {}

    // True once connected; the server may still close at once (see closedWithin).
    bool connect() {
        namespace ip = boost::asio::ip;
        boost::system::error_code error;
        socket.open(ip::tcp::v4(), error);
        if (!error) {
            socket.bind({ip::address_v4(address), 0}, error);
        }
        if (error) {
            return false;
        }
        socket.async_connect({ip::address_v4::loopback(), port},
                             [&](boost::system::error_code e) { error = e; });
        runBounded();
        return !error;
    }

    void send(const std::string& text) { send(Bytes(text.begin(), text.end())); }
    void send(const Bytes& bytes) {
        boost::system::error_code ignored;
        boost::asio::write(socket, boost::asio::buffer(bytes), ignored);
    }
    void shutdownSend() {
        boost::system::error_code ignored;
        socket.shutdown(boost::asio::ip::tcp::socket::shutdown_send, ignored);
    }

    // The request to upgrade to /ws from the page's own origin, its answer not read.
    void sendUpgrade() {
        const std::string host = "127.0.0.1:" + std::to_string(port);
        send("GET /ws HTTP/1.1\r\nHost: " + host + "\r\nOrigin: http://" + host +
             "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    }

    // The upgrade; the HTTP status, 0 when none came.
    int upgrade() {
        sendUpgrade();
        std::string answer;
        boost::asio::async_read_until(socket, boost::asio::dynamic_buffer(answer), "\r\n\r\n",
                                      [](boost::system::error_code, std::size_t) {});
        runBounded();
        if (answer.rfind("HTTP/1.1 ", 0) != 0 || answer.size() < 12) {
            return 0;
        }
        return std::stoi(answer.substr(9, 3));
    }

    // True when the server ended the connection (an end of file or a reset) within limit;
    // whatever it sent before is read and dropped.
    bool closedWithin(std::chrono::milliseconds limit) {
        bool closed = false;
        std::array<char, 4096> scratch{};
        std::function<void()> readMore = [&] {
            socket.async_read_some(boost::asio::buffer(scratch),
                                   [&](boost::system::error_code error, std::size_t) {
                                       if (error) {
                                           closed = error != boost::asio::error::operation_aborted;
                                           return;
                                       }
                                       readMore();
                                   });
        };
        readMore();
        runBounded(limit);
        return closed;
    }

    void close() {
        boost::system::error_code ignored;
        socket.close(ignored);
    }

private:
    void runBounded(std::chrono::steady_clock::duration limit = bound) {
        io.restart();
        io.run_for(limit);
        if (!io.stopped()) {
            boost::system::error_code ignored;
            socket.cancel(ignored);
            io.restart();
            io.run();
        }
    }

    std::uint32_t address;
    std::uint16_t port;
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket{io};
};

// One WebSocket frame as a client might send it, well-formed or not: any opcode, FIN and RSV
// bits, masked or not, and a length field that may lie about the payload that follows.
struct RawFrame {
    std::uint8_t opcode = 2;
    bool fin = true;
    std::uint8_t rsv = 0;
    bool masked = true;
    std::uint64_t declaredLength = 0;
    std::vector<std::uint8_t> payload;

    static RawFrame text(const std::string& text) {
        return RawFrame{1, true, 0, true, text.size(), {text.begin(), text.end()}};
    }

    std::vector<std::uint8_t> bytes() const {
        std::vector<std::uint8_t> out;
        out.push_back(static_cast<std::uint8_t>((fin ? 0x80 : 0) | (rsv & 7) << 4 | (opcode & 15)));
        const std::uint8_t maskBit = masked ? 0x80 : 0;
        if (declaredLength < 126) {
            out.push_back(static_cast<std::uint8_t>(maskBit | declaredLength));
        } else if (declaredLength <= 0xFFFF) {
            out.push_back(maskBit | 126);
            out.push_back(static_cast<std::uint8_t>(declaredLength >> 8));
            out.push_back(static_cast<std::uint8_t>(declaredLength));
        } else {
            out.push_back(maskBit | 127);
            for (int shift = 56; shift >= 0; shift -= 8) {
                out.push_back(static_cast<std::uint8_t>(declaredLength >> shift));
            }
        }
        const std::uint8_t key[4] = {0x12, 0x34, 0x56, 0x78};
        if (masked) {
            out.insert(out.end(), key, key + 4);
        }
        for (std::size_t i = 0; i < payload.size(); ++i) {
            out.push_back(masked ? payload[i] ^ key[i % 4] : payload[i]);
        }
        return out;
    }

    // A frame of a random kind: mostly the small binary messages a phone sends, else every
    // opcode, fragments, unmasked or reserved bits, lengths that lie and up to 70,000 bytes.
    static RawFrame random(std::mt19937& random) {
        auto below = [&](std::uint32_t n) {
            return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random);
        };
        RawFrame frame;
        const std::uint8_t opcodes[] = {0, 1, 2, 3, 7, 8, 9, 10, 11, 15};
        frame.opcode = below(2) != 0 ? 2 : opcodes[below(std::size(opcodes))];
        frame.fin = below(4) != 0;
        frame.rsv = below(8) == 0 ? static_cast<std::uint8_t>(below(8)) : 0;
        frame.masked = below(8) != 0;
        const std::uint32_t sizes[] = {0, 1, 11, 12, 125, 126, 200, 65535, 65536, 70000};
        const std::uint32_t size = below(3) != 0 ? below(12) : sizes[below(std::size(sizes))];
        frame.payload.resize(size);
        for (auto& byte : frame.payload) {
            byte = static_cast<std::uint8_t>(below(256));
        }
        frame.declaredLength = size;
        if (below(6) == 0) {
            const std::uint64_t lies[] = {0, size + 1ull, size / 2ull, 0xFFFFull,
                                          0x7FFFFFFFFFFFull};
            frame.declaredLength = lies[below(std::size(lies))];
        }
        return frame;
    }
};

}  // namespace VTR
