#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/sender.h"

namespace VTR {

// What the web server hands the loop, in the order it happened on each connection.
struct WebEvent {
    enum class Kind : std::uint8_t {
        datagram,    // a binary message, zero-padded to the datagram's 11 bytes
        paired,      // the connection offered the right code
        closed,      // a paired connection ended: what it holds is let go of
        wrongCode,   // the connection offered a wrong code and was closed
        refused,     // that wrong code was its address's fifth within a minute
        notAllowed,  // a connection from outside the filter, closed at accept
    };
    Kind kind = Kind::datagram;
    Sender sender;  // its link is webSocket; the port is the connection's TCP port
    std::array<std::uint8_t, 11> bytes{};
};

// Close codes and reasons the page is told, in the range WebSocket leaves to applications.
inline constexpr std::uint16_t wrongCodeClose = 4001;
inline constexpr std::uint16_t newCodeClose = 4002;
inline constexpr std::uint16_t refusedClose = 4003;
inline constexpr std::uint16_t noCodeClose = 4004;
inline constexpr std::uint16_t tooManyPhonesClose = 4005;

// Whether a connection from an address (host order) may be served at all.
using AddressFilter = std::function<bool(std::uint32_t address)>;

// The page and the one WebSocket path /ws over HTTP, on a thread of its own. Everything in
// this class is called from the loop's thread; what the connections bring is handed over
// through a ring without a lock (takeEvent) and raises readiness() for the loop's wait.
class WebServer {
public:
    WebServer();
    ~WebServer();  // stops
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Listens on address:port (port 0: a free one, see port()) and starts the thread with
    // code as the pairing code, closing at accept every connection allowed refuses (none for
    // an empty one); 0 on success, else the system's error number, and then nothing listens.
    int start(std::uint32_t address, std::uint16_t port, const std::string& code,
              AddressFilter allowed = nullptr);
    // Closes every connection and ends the thread; the events not yet taken are dropped.
    void stop();
    bool isRunning() const;
    // The TCP connections that hold a place just now, paired or not (see ConnectionPlaces).
    int openConnections() const;
    std::uint16_t port() const;

    // The next event, false when none is waiting; readiness() stays raised while any is.
    bool takeEvent(WebEvent& event);
    // The descriptor or handle the loop's wait watches.
    std::intptr_t readiness() const;

    // Sends data as one binary message on the paired connection of to, if it is still open.
    void sendTo(const Sender& to, const std::uint8_t* data, int length);
    // Closes at accept the connections allowed refuses from now on; the open ones stay.
    void allowOnly(AddressFilter allowed);
    // Pairs with code from now on and closes every paired connection.
    void changeCode(const std::string& code);

    struct State;

private:
    std::unique_ptr<State> state;
};

}  // namespace VTR
