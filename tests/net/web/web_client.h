#pragma once

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VTR {

// A phone's browser as the tests play it: one WebSocket connection over loopback, each call
// bounded by a generous time so that a server that does not answer fails the test instead of
// hanging it.
class WebClient {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr auto bound = std::chrono::seconds(5);

    explicit WebClient(std::uint16_t serverPort,
                       std::chrono::steady_clock::duration waitUpTo = bound)
        : port(serverPort), wait(waitUpTo) {}

    // The upgrade to /ws with this Origin ("own": http://<Host>); the HTTP status the server
    // answered, 101 when upgraded, 0 when the connection failed or ended first.
    int open(const std::string& origin = "own") {
        namespace http = boost::beast::http;
        const std::string host = "127.0.0.1:" + std::to_string(port);
        const std::string sent = origin == "own" ? "http://" + host : origin;
        boost::beast::error_code error;
        beast().next_layer().connect(endpoint(), error);
        if (error) {
            return 0;
        }
        beast().set_option(boost::beast::websocket::stream_base::decorator(
            [sent](boost::beast::websocket::request_type& request) {
                if (!sent.empty()) {
                    request.set(http::field::origin, sent);
                }
            }));
        int status = 0;
        boost::beast::websocket::response_type response;
        socket->async_handshake(response, host, "/ws", [&](boost::beast::error_code e) {
            const bool answered = !e || e == boost::beast::websocket::error::upgrade_declined;
            status = answered ? response.result_int() : 0;
        });
        runBounded();
        return status;
    }

    void sendText(const std::string& text) {
        socket->text(true);
        write(boost::asio::buffer(text));
    }

    void sendBinary(const Bytes& bytes) {
        socket->binary(true);
        write(boost::asio::buffer(bytes));
    }

    // The next message; none when the connection closed (see closeCode) or nothing came.
    std::optional<Bytes> receive() {
        boost::beast::flat_buffer buffer;
        boost::beast::error_code error = boost::asio::error::timed_out;
        socket->async_read(buffer, [&](boost::beast::error_code e, std::size_t) { error = e; });
        runBounded();
        if (error) {
            ended = true;
            return std::nullopt;
        }
        const auto data = buffer.cdata();
        const auto* begin = static_cast<const std::uint8_t*>(data.data());
        return Bytes(begin, begin + data.size());
    }

    // Reads until the server closes; its close code, 0 when none came in time.
    int closeCode() {
        while (!ended && receive()) {
        }
        return socket->reason().code;
    }
    std::string closeReason() {
        closeCode();
        return std::string(socket->reason().reason.c_str());
    }

    // Ends the connection from this side, as a tab that closes does.
    void close() {
        socket->async_close(boost::beast::websocket::close_code::normal,
                            [](boost::beast::error_code) {});
        runBounded();
    }

    // The TCP port this side speaks from: the server's name for it is 127.0.0.1 and this port.
    std::uint16_t localPort() const {
        boost::beast::error_code error;
        return socket->next_layer().local_endpoint(error).port();
    }

private:
    using Stream = boost::beast::websocket::stream<boost::asio::ip::tcp::socket>;

    boost::asio::ip::tcp::endpoint endpoint() const {
        return {boost::asio::ip::address_v4::loopback(), port};
    }
    Stream& beast() { return *socket; }

    void write(boost::asio::const_buffer buffer) {
        socket->async_write(buffer, [](boost::beast::error_code, std::size_t) {});
        runBounded();
    }

    // Runs what was started until it completes, or cancels it after the bound.
    void runBounded() {
        io.restart();
        io.run_for(wait);
        if (!io.stopped()) {
            boost::beast::error_code ignored;
            socket->next_layer().cancel(ignored);
            io.restart();
            io.run();
        }
    }

    std::uint16_t port;
    std::chrono::steady_clock::duration wait;
    boost::asio::io_context io;
    std::unique_ptr<Stream> socket = std::make_unique<Stream>(io);
    bool ended = false;
};

// One HTTP request over loopback; the status, the headers and the body.
struct HttpAnswer {
    int status = 0;
    boost::beast::http::fields headers;
    std::string body;
};

inline HttpAnswer httpRequest(std::uint16_t port, boost::beast::http::verb verb,
                              const std::string& target) {
    namespace http = boost::beast::http;
    boost::asio::io_context io;
    boost::beast::tcp_stream stream(io);
    HttpAnswer answer;
    stream.expires_after(WebClient::bound);
    stream.async_connect({boost::asio::ip::address_v4::loopback(), port},
                         [](boost::beast::error_code) {});
    io.run();
    http::request<http::empty_body> request(verb, target, 11);
    request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
    http::response<http::string_body> response;
    boost::beast::flat_buffer buffer;
    io.restart();
    stream.expires_after(WebClient::bound);
    http::async_write(stream, request, [&](boost::beast::error_code error, std::size_t) {
        if (!error) {
            http::async_read(stream, buffer, response,
                             [&](boost::beast::error_code, std::size_t) {});
        }
    });
    io.run();
    answer.status = response.result_int();
    answer.headers = response.base();
    answer.body = response.body();
    return answer;
}

}  // namespace VTR
