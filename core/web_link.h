#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/address_policy.h"
#include "core/input_report.h"
#include "core/reply_sender.h"
#include "net/sender.h"

namespace VTR {

class WebServer;
struct WebEvent;

// Where the pairing code is kept, readable by its owner only.
inline constexpr char webCodeFileName[] = "vantrel.web-code";

// What the web link hands on: the phones' messages and the ends of their connections. The loop
// implements it, so that the link never reaches into the loop; another kind of phone message
// is one more function here.
class PhoneMessages {
public:
    virtual ~PhoneMessages() = default;
    // A binary message, zero-padded to the datagram's 11 bytes; its replies go to replies.
    virtual void datagram(const DatagramBytes& bytes, const Sender& sender,
                          ReplySender& replies) = 0;
    // A paired connection ended: what its reports hold is let go of.
    virtual void closed(const Sender& sender) = 0;
    // The server stopped, which ends every connection without an event for each.
    virtual void allClosed() = 0;
};

// Told the page's addresses whenever the web server starts listening or the code changes,
// so that the console server can draw them as QR codes; nullptr for none.
using WebAddressesSink = void (*)(const std::vector<std::string>& addresses);

// The web server for phones' browsers while WebPort is set, its pairing code and the code's
// file. The loop owns one, hands it the port to follow and takes its share each step; what
// the connections bring goes to the PhoneMessages it was made with.
class WebLink {
public:
    explicit WebLink(PhoneMessages& phones);
    // Stops the server without telling phones: what they hold ends with the loop's state.
    ~WebLink();
    WebLink(const WebLink&) = delete;
    WebLink& operator=(const WebLink&) = delete;

    // The web server while it listens, null otherwise.
    WebServer* server() const;

    // Starts, moves or stops the web server when port (0: off) differs from the port it last
    // followed: the first step, and the step after the Settings page or the file changed it.
    // The server closes at accept every address allow refuses, and follows a changed allow.
    void followPort(std::uint16_t port, const AddressPolicy& allow);
    // Handles up to limit events the connections brought; the rest wake the next wait at once.
    void receiveShare(int limit);
    // One event as receiveShare handles it: a datagram with its replies to replies, a closed
    // connection's release, a line for the others.
    void handle(const WebEvent& event, ReplySender& replies);
    // Closes every connection and stops listening; what they held is let go of.
    void stop();

    // The code phones pair with: read from its file, else made and written there. Empty when
    // the system's random source failed, and then no server starts.
    const std::string& pairingCode();
    // A new code in place of the old one, written to its file; every paired browser is closed.
    // 0 on success, 1 when no code could be made (the old one stays).
    int makeNewPairingCode();
    // "http://ADDRESS:PORT/#CODE" for each of this PC's addresses (loopback when it has none);
    // empty while no web server listens.
    std::vector<std::string> pageAddresses() const;
    void setAddressesSink(WebAddressesSink sink);

private:
    void start(std::uint16_t port);
    void writeCode() const;
    void tellAddresses() const;

    PhoneMessages& phones;
    std::unique_ptr<WebServer> listening;
    std::uint16_t followedPort = 0;
    AddressPolicy followedAllow;
    std::string code;
    WebAddressesSink addressesSink = nullptr;
};

}  // namespace VTR
