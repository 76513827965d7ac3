// Compiled as POSIX code in the Winelib build (no windows.h): Asio's BSD sockets there, its
// Winsock ones in the Windows build.
#include "net/web/web_server.h"

#include <algorithm>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstring>
#include <deque>
#include <vector>

#include "net/web/connection_places.h"
#include "net/web/handoff_queue.h"
#include "net/web/pairing_guard.h"
#include "net/web/server_thread.h"
#include "net/web/wake_signal.h"
#include "net/web/web_page.h"

namespace VTR {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// A browser sends its request at once: a host that takes longer only holds a place.
constexpr auto requestTime = std::chrono::seconds(2);  // from the accept to the header's end
constexpr auto codeTime = std::chrono::seconds(5);     // from the upgrade to the code
// The 101 answer's write, and a close from the first close frame to the end of the TCP
// connection, whatever the peer does meanwhile.
constexpr auto handshakeTime = std::chrono::seconds(3);
constexpr int listenBacklog = 32;
constexpr std::uint32_t headerLimit = 4096;
constexpr std::size_t codeMessageLimit = 64;
constexpr std::size_t datagramLimit = 11;
// How soon a connection offers its message again while the ring is full.
constexpr auto fullRingRetry = std::chrono::milliseconds(1);

std::int64_t steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

class WebSocketSession;

}  // namespace

struct WebServer::State {
    // Before the io_context: the requests that its handlers still hold when it goes give
    // their places back here.
    ConnectionPlaces places;
    asio::io_context io{1};
    tcp::acceptor acceptor{io};
    ServerThread thread;
    WakeSignal wake;
    HandoffQueue<WebEvent, 1024> handoff;
    std::uint16_t port = 0;
    // The server thread's own from start() on.
    AddressFilter allowed;
    PairingGuard guard;
    // The owners of the upgraded connections: one leaves this list when its connection ends,
    // and its place goes with it, even while an operation of the stream has not returned.
    // After the io_context, so that they go first.
    std::vector<std::shared_ptr<WebSocketSession>> sessions;
    // Set by stop(): the thread ends as soon as the last connection has closed.
    bool stopping = false;

    void accept();
    void admit(tcp::socket socket);
    void remove(const WebSocketSession* session);
    // Hands event to the loop, or calls again after a moment while the ring is full.
    template <typename Then>
    void handOver(const WebEvent& event, Then then);
};

namespace {

using State = WebServer::State;

using Place = ConnectionPlaces::Place;

// A handler that runs only while its object lives: ownership stays with the server's list, so
// that an operation that never returns cannot keep a connection's place.
template <typename Object, typename Body>
auto whileAlive(const std::shared_ptr<Object>& object, Body body) {
    return [weak = std::weak_ptr<Object>(object), body](auto&&... arguments) {
        if (const std::shared_ptr<Object> self = weak.lock()) {
            body(*self, std::forward<decltype(arguments)>(arguments)...);
        }
    };
}

Sender senderOf(const tcp::socket& socket) {
    beast::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error || !peer.address().is_v4()) {
        return Sender{0, 0, SenderLink::webSocket};
    }
    return Sender{peer.address().to_v4().to_uint(), peer.port(), SenderLink::webSocket};
}

// One paired or pairing WebSocket connection. Its writes and its close go through one
// queue, since the stream takes one of them at a time. A close never starts while the
// accept's answer is being written, and a close this side decides on starts with no read of
// ours pending: the stream's close and read, waiting on each other, can both stall for good.
class WebSocketSession : public std::enable_shared_from_this<WebSocketSession> {
public:
    WebSocketSession(State& s, beast::tcp_stream&& stream, std::unique_ptr<Place> taken)
        : state(s),
          socket(std::move(stream)),
          codeTimer(s.io),
          endTimer(s.io),
          place(std::move(taken)) {
        sender = senderOf(beast::get_lowest_layer(socket).socket());
    }

    const Sender& who() const { return sender; }
    bool isPaired() const { return paired; }

    void run(http::request<http::empty_body>&& request) {
        beast::get_lowest_layer(socket).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = handshakeTime;
        // A phone that slept or left the network answers no ping; its connection ends.
        timeouts.idle_timeout = std::chrono::seconds(20);
        timeouts.keep_alive_pings = true;
        socket.set_option(timeouts);
        socket.read_message_max(codeMessageLimit);
        socket.binary(true);
        socket.async_accept(request, whileAlive(shared_from_this(), [](WebSocketSession& self,
                                                                       beast::error_code error) {
                                self.accepted(error);
                            }));
    }

    void send(std::vector<std::uint8_t> data) {
        if (!paired || closing) {
            return;
        }
        outgoing.push_back(Outgoing{std::move(data), {}});
        writeNext();
    }

    void closeWith(std::uint16_t code, const char* reason) {
        if (closing || ended) {
            return;
        }
        closing = true;
        outgoing.push_back(Outgoing{
            {}, websocket::close_reason(static_cast<websocket::close_code>(code), reason)});
        if (!accepting) {  // else accepted() starts it
            startClose();
        }
    }

private:
    struct Outgoing {
        std::vector<std::uint8_t> data;
        websocket::close_reason close;  // a close when its code is set
    };

    // Sends the queued close, and ends the connection when the peer has not finished it in time.
    void startClose() {
        endTimer.expires_after(handshakeTime);
        endTimer.async_wait(whileAlive(shared_from_this(),
                                       [](WebSocketSession& self, beast::error_code timerError) {
                                           if (!timerError) {
                                               self.end();
                                           }
                                       }));
        writeNext();
    }

    void accepted(beast::error_code error) {
        accepting = false;
        if (error) {
            end();
            return;
        }
        if (closing) {
            startClose();
            return;
        }
        if (state.guard.refuses(sender.address, steadyMs())) {
            closeWith(refusedClose, "refused");
            return;
        }
        codeTimer.expires_after(codeTime);
        codeTimer.async_wait(whileAlive(shared_from_this(),
                                        [](WebSocketSession& self, beast::error_code timerError) {
                                            if (!timerError && !self.paired) {
                                                self.closeWith(noCodeClose, "no code");
                                            }
                                        }));
        readNext();
    }

    void readNext() {
        socket.async_read(incoming, whileAlive(shared_from_this(),
                                               [](WebSocketSession& self, beast::error_code error,
                                                  std::size_t) { self.received(error); }));
    }

    void received(beast::error_code error) {
        if (error) {
            end();
            return;
        }
        if (closing) {
            // A close from outside is on its way: the stream reads the peer's answer itself.
            incoming.consume(incoming.size());
            return;
        }
        if (!paired) {
            offered();
            return;
        }
        if (socket.got_text()) {
            incoming.consume(incoming.size());
            closeWith(static_cast<std::uint16_t>(websocket::close_code::unknown_data),
                      "text after the code");
            return;
        }
        WebEvent event{WebEvent::Kind::datagram, sender, {}};
        const auto message = incoming.cdata();
        std::memcpy(event.bytes.data(), message.data(), std::min(message.size(), datagramLimit));
        incoming.consume(incoming.size());
        handOverThenRead(event);
    }

    void offered() {
        const std::string text = beast::buffers_to_string(incoming.cdata());
        const PairingGuard::Verdict verdict =
            state.guard.judge(sender.address, text, socket.got_text(), steadyMs());
        incoming.consume(incoming.size());
        if (verdict == PairingGuard::Verdict::right) {
            codeTimer.cancel();
            if (!place->pair()) {
                closeWith(tooManyPhonesClose, "too many phones");
                return;
            }
            paired = true;
            socket.read_message_max(datagramLimit);
            handOverThenRead(WebEvent{WebEvent::Kind::paired, sender, {}});
            return;
        }
        if (verdict == PairingGuard::Verdict::formerCode) {
            closeWith(newCodeClose, "new code");
            return;
        }
        const bool refusedNow = verdict == PairingGuard::Verdict::refusedNow;
        closeWith(wrongCodeClose, "wrong code");
        const Sender from = sender;
        State& s = state;
        state.handOver(WebEvent{WebEvent::Kind::wrongCode, from, {}}, [&s, from, refusedNow] {
            if (refusedNow) {
                s.handOver(WebEvent{WebEvent::Kind::refused, from, {}}, [] {});
            }
        });
    }

    // The next read only once the loop has the message: a full ring holds the connection
    // back instead of losing what it sent.
    void handOverThenRead(const WebEvent& event) {
        state.handOver(event, whileAlive(shared_from_this(), [](WebSocketSession& self) {
                           if (!self.closing && !self.ended) {
                               self.readNext();
                           }
                       }));
    }

    // Every way a connection ends comes here, once: what it held is let go of, and it
    // leaves the server's list with its place.
    void end() {
        if (ended) {
            return;
        }
        ended = true;
        codeTimer.cancel();
        endTimer.cancel();
        if (paired) {
            paired = false;
            state.handOver(WebEvent{WebEvent::Kind::closed, sender, {}}, [] {});
        }
        asio::post(state.io, [s = &state, me = this] { s->remove(me); });
    }

    void writeNext() {
        if (writing || outgoing.empty() || ended) {
            return;
        }
        writing = true;
        Outgoing& next = outgoing.front();
        if (next.close.code != websocket::close_code::none) {
            socket.async_close(next.close, whileAlive(shared_from_this(), [](WebSocketSession& self,
                                                                             beast::error_code) {
                                   self.writing = false;
                                   self.outgoing.clear();
                                   self.end();
                               }));
            return;
        }
        socket.async_write(asio::buffer(next.data),
                           whileAlive(shared_from_this(), [](WebSocketSession& self,
                                                             beast::error_code error, std::size_t) {
                               self.writing = false;
                               self.outgoing.pop_front();
                               if (error) {
                                   self.end();
                                   return;
                               }
                               self.writeNext();
                           }));
    }

    State& state;
    websocket::stream<beast::tcp_stream> socket;
    asio::steady_timer codeTimer;
    asio::steady_timer endTimer;
    std::unique_ptr<Place> place;
    Sender sender;
    beast::flat_buffer incoming;
    std::deque<Outgoing> outgoing;
    bool accepting = true;
    bool paired = false;
    bool closing = false;
    bool writing = false;
    bool ended = false;
};

// One HTTP request: the page, the upgrade to /ws, or a refusal; a page request's connection
// ends after its answer.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(State& s, tcp::socket&& socket, std::unique_ptr<Place> taken)
        : state(s), stream(std::move(socket)), place(std::move(taken)) {}

    void run() {
        parser.header_limit(headerLimit);
        parser.body_limit(0);
        stream.expires_after(requestTime);
        http::async_read(stream, buffer, parser,
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             self->read(error);
                         });
    }

private:
    void read(beast::error_code error) {
        if (error) {
            return;
        }
        http::request<http::empty_body> request = parser.release();
        if (request.target() == "/ws") {
            upgrade(std::move(request));
            return;
        }
        if (request.method() != http::verb::get) {
            answer(request, http::status::method_not_allowed, "text/plain", "method not allowed\n");
            return;
        }
        if (request.target() != "/") {
            answer(request, http::status::not_found, "text/plain", "not found\n");
            return;
        }
        answer(request, http::status::ok, "text/html; charset=utf-8", std::string(webPage()));
    }

    // Only the page's own script may open the socket: a page of another site the phone
    // visits would send its own Origin.
    void upgrade(http::request<http::empty_body>&& request) {
        const auto host = request[http::field::host];
        const auto origin = request[http::field::origin];
        const bool ownOrigin = !host.empty() && origin.size() == host.size() + 7 &&
                               origin.substr(0, 7) == "http://" && origin.substr(7) == host;
        if (!websocket::is_upgrade(request)) {
            answer(request, http::status::bad_request, "text/plain", "not a WebSocket upgrade\n");
            return;
        }
        if (!ownOrigin) {
            answer(request, http::status::forbidden, "text/plain", "foreign origin\n");
            return;
        }
        auto session =
            std::make_shared<WebSocketSession>(state, std::move(stream), std::move(place));
        state.sessions.push_back(session);
        session->run(std::move(request));
    }

    void answer(const http::request<http::empty_body>& request, http::status status,
                const char* type, std::string body) {
        auto response =
            std::make_shared<http::response<http::string_body>>(status, request.version());
        response->set(http::field::content_type, type);
        response->set(http::field::cache_control, "no-store");
        response->set(http::field::x_frame_options, "DENY");
        response->set("X-Content-Type-Options", "nosniff");
        response->set("Referrer-Policy", "no-referrer");
        response->set("Content-Security-Policy",
                      "default-src 'none'; script-src 'unsafe-inline'; "
                      "style-src 'unsafe-inline'; img-src data:; connect-src 'self'");
        response->keep_alive(false);
        response->body() = std::move(body);
        response->prepare_payload();
        http::async_write(stream, *response,
                          [self = shared_from_this(), response](beast::error_code, std::size_t) {
                              beast::error_code ignored;
                              self->stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
                          });
    }

    State& state;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    http::request_parser<http::empty_body> parser;
    std::unique_ptr<Place> place;
};

}  // namespace

void WebServer::State::accept() {
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted || !acceptor.is_open()) {
            return;
        }
        if (!error) {
            admit(std::move(socket));
        }
        accept();
    });
}

// A connection from outside Allow, or beyond its address's places, is closed before it can
// hold anything.
void WebServer::State::admit(tcp::socket socket) {
    beast::error_code error;
    const tcp::endpoint peer = socket.remote_endpoint(error);
    if (error || !peer.address().is_v4()) {
        return;
    }
    const std::uint32_t address = peer.address().to_v4().to_uint();
    if (allowed && !allowed(address)) {
        // Said once per address by the loop; when the ring is full, a flood loses nothing.
        const Sender from{address, peer.port(), SenderLink::webSocket};
        if (handoff.push(WebEvent{WebEvent::Kind::notAllowed, from, {}})) {
            wake.raise();
        }
        return;
    }
    std::unique_ptr<Place> place = places.take(address);
    if (!place) {
        return;
    }
    // Echoes and layout replies are a few bytes each: Nagle's wait would hold them back.
    socket.set_option(tcp::no_delay(true), error);
    std::make_shared<HttpSession>(*this, std::move(socket), std::move(place))->run();
}

void WebServer::State::remove(const WebSocketSession* session) {
    std::erase_if(sessions, [session](const auto& owned) { return owned.get() == session; });
    if (stopping && sessions.empty()) {
        io.stop();
    }
}

template <typename Then>
void WebServer::State::handOver(const WebEvent& event, Then then) {
    if (handoff.push(event)) {
        wake.raise();
        then();
        return;
    }
    auto timer = std::make_shared<asio::steady_timer>(io, fullRingRetry);
    timer->async_wait([this, event, then, timer](beast::error_code) { handOver(event, then); });
}

WebServer::WebServer() = default;

WebServer::~WebServer() {
    stop();
}

int WebServer::start(std::uint32_t address, std::uint16_t port, const std::string& code,
                     AddressFilter allowed) {
    stop();
    state = std::make_unique<State>();
    state->guard.setCode(code);
    state->allowed = std::move(allowed);
    beast::error_code error;
    const tcp::endpoint local(asio::ip::address_v4(address), port);
    state->acceptor.open(local.protocol(), error);
#if !defined(_WIN32)
    // Connections the server closed linger in TIME_WAIT; without this a restart on the same
    // port fails for a minute. Winsock's SO_REUSEADDR would let another program take the port.
    if (!error) {
        state->acceptor.set_option(asio::socket_base::reuse_address(true), error);
    }
#endif
    if (!error) {
        state->acceptor.bind(local, error);
    }
    if (!error) {
        state->acceptor.listen(listenBacklog, error);
    }
    if (error) {
        state.reset();
        return error.value() != 0 ? error.value() : 1;
    }
    state->port = state->acceptor.local_endpoint().port();
    state->accept();
    const bool started = state->thread.start(
        [](void* context) { static_cast<State*>(context)->io.run(); }, state.get());
    if (!started) {
        state.reset();
        return 1;
    }
    return 0;
}

void WebServer::stop() {
    if (!state) {
        return;
    }
    asio::post(state->io, [s = state.get()] {
        beast::error_code ignored;
        s->acceptor.close(ignored);
        s->stopping = true;
        if (s->sessions.empty()) {
            s->io.stop();
            return;
        }
        for (const auto& session : s->sessions) {
            session->closeWith(static_cast<std::uint16_t>(websocket::close_code::going_away),
                               "server stopped");
        }
        // The closes get a moment to reach the phones; then the thread ends regardless.
        auto timer = std::make_shared<asio::steady_timer>(s->io, std::chrono::milliseconds(200));
        timer->async_wait([s, timer](beast::error_code) { s->io.stop(); });
    });
    state->thread.join();
    state.reset();
}

int WebServer::openConnections() const {
    return state ? state->places.open() : 0;
}

bool WebServer::isRunning() const {
    return state != nullptr;
}

std::uint16_t WebServer::port() const {
    return state ? state->port : 0;
}

bool WebServer::takeEvent(WebEvent& event) {
    if (!state) {
        return false;
    }
    if (state->handoff.pop(event)) {
        return true;
    }
    // Cleared only once the ring looks empty, then looked into again: what came between the
    // two looks is taken now, what comes after the clear raises the signal anew.
    state->wake.clear();
    return state->handoff.pop(event);
}

std::intptr_t WebServer::readiness() const {
    return state ? state->wake.readiness() : WakeSignal::noReadiness;
}

void WebServer::sendTo(const Sender& to, const std::uint8_t* data, int length) {
    if (!state || length <= 0) {
        return;
    }
    std::vector<std::uint8_t> message(data, data + length);
    asio::post(state->io, [s = state.get(), to, message = std::move(message)]() mutable {
        for (const auto& session : s->sessions) {
            if (session->who() == to) {
                session->send(std::move(message));
                return;
            }
        }
    });
}

void WebServer::allowOnly(AddressFilter allowed) {
    if (!state) {
        return;
    }
    asio::post(state->io, [s = state.get(), allowed = std::move(allowed)]() mutable {
        s->allowed = std::move(allowed);
    });
}

void WebServer::changeCode(const std::string& code) {
    if (!state) {
        return;
    }
    asio::post(state->io, [s = state.get(), code] {
        s->guard.setCode(code);
        for (const auto& session : s->sessions) {
            if (session->isPaired()) {
                session->closeWith(newCodeClose, "new code");
            }
        }
    });
}

}  // namespace VTR
