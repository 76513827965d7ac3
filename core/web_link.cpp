/*
 * Runs the web server that phones' browsers pair with and turns its events into calls on the
 * phones' handler or lines for the user. followPort starts and stops the server as the port
 * changes, and receiveShare takes the waiting events and passes them one by one to handle. A null
 * server pointer is the sign for "off" that the methods check. The pairing code lives in memory
 * and is shared by the server, the code file and the page addresses, so a new code has to reach
 * all three.
 */
#include "core/web_link.h"

#include <cstdio>
#include <fstream>
#include <optional>

#include "config/replacing_write.h"
#include "core/address_policy.h"
#include "core/log.h"
#include "core/loop_wait.h"
#include "net/local_addresses.h"
#include "net/web/pairing_code.h"
#include "net/web/web_server.h"

namespace VTR {

namespace {

void say(const std::string& text) {
    std::printf("%s\n", text.c_str());
    logMessage(1, text);
}

void sayError(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    logMessage(1, text);
}

std::string endpointText(const Sender& sender) {
    return addressText(sender.address) + ":" + std::to_string(sender.port);
}

// The replies to a connection's datagrams go back on that connection.
class WebReplies final : public ReplySender {
public:
    explicit WebReplies(const std::unique_ptr<WebServer>& linked) : server(linked) {}
    void send(const Sender& to, const std::uint8_t* data, int length) override {
        // Checked at each send, since the reference sees the link's pointer as it is now: a reply
        // made after a handler stopped the server is dropped.
        if (server) {
            server->sendTo(to, data, length);
        }
    }

private:
    const std::unique_ptr<WebServer>& server;  // the link's, which a handler may stop
};

// Reads the first line and ignores the rest. A missing file, an empty one and a malformed code all
// give nullopt, on which pairingCode makes a new code and overwrites the file.
std::optional<std::string> codeInFile() {
    std::ifstream file(webCodeFileName);
    std::string line;
    if (!file || !std::getline(file, line) || !isPairingCode(line)) {
        return std::nullopt;
    }
    return line;
}

}  // namespace

WebLink::WebLink(PhoneMessages& handedTo) : phones(handedTo) {}

WebLink::~WebLink() {
    if (listening) {
        listening->stop();
        setHandoffReadiness(-1);
    }
}

WebServer* WebLink::server() const {
    return listening.get();
}

// A failed write is reported and nothing more: the code in memory stays in use, but the next run
// will not find it in the file.
void WebLink::writeCode() const {
    if (writeReplacing(webCodeFileName, code + "\n", FileReaders::ownerOnly) != 0) {
        sayError(std::string("cannot write ") + webCodeFileName +
                 "; the pairing code holds until the program ends");
    }
}

void WebLink::tellAddresses() const {
    const std::vector<std::string> addresses = pageAddresses();
    for (const std::string& address : addresses) {
        say("Phone page: " + address);
    }
    if (addressesSink != nullptr) {
        addressesSink(addresses);
    }
}

namespace {

// A copy for the server's thread, which closes the other addresses at accept.
AddressFilter filterOf(const AddressPolicy& allow) {
    return [allow](std::uint32_t address) { return allow.allows(address); };
}

}  // namespace

// Expects that no server is listening, which followPort ensures by calling stop first. On failure
// the link simply stays off.
void WebLink::start(std::uint16_t port) {
    if (pairingCode().empty()) {
        sayError("no pairing code could be made; the web page is off");
        return;
    }
    // Held in a local until it listens, so that a failed start leaves the member null and the
    // other methods see the link as off.
    auto made = std::make_unique<WebServer>();
    // Where the UDP endpoint listens: every address of this PC.
    if (const int error = made->start(0, port, code, filterOf(followedAllow)); error != 0) {
        sayError("cannot listen for the web page on TCP port " + std::to_string(port) + " (error " +
                 std::to_string(error) + ")");
        return;
    }
    listening = std::move(made);
    setHandoffReadiness(listening->readiness());
    tellAddresses();
}

void WebLink::handle(const WebEvent& event, ReplySender& replies) {
    switch (event.kind) {
        case WebEvent::Kind::datagram:
            phones.datagram(event.bytes, event.sender, replies);
            break;
        case WebEvent::Kind::paired:
            say("Browser " + endpointText(event.sender) + " paired");
            break;
        case WebEvent::Kind::closed:
            phones.closed(event.sender);
            say("Browser " + endpointText(event.sender) + " closed");
            break;
        case WebEvent::Kind::wrongCode:
            sayError("Browser " + endpointText(event.sender) + " sent a wrong code");
            break;
        case WebEvent::Kind::notAllowed:
            // A refused sender, as a datagram from outside Allow is: listed, and said once.
            phones.datagram(event.bytes, event.sender, replies);
            break;
        case WebEvent::Kind::refused:
            sayError("Browsers at " + addressText(event.sender.address) +
                     " sent five wrong codes within a minute; refused for a minute");
            break;
    }
}

// The address rule is taken over before the port is looked at, because start builds the new
// server's filter from followedAllow. A running server gets a changed rule without a restart, so
// its port and pairing code stay.
void WebLink::followPort(std::uint16_t port, const AddressPolicy& allow) {
    if (allow != followedAllow) {
        followedAllow = allow;
        if (listening) {
            listening->allowOnly(filterOf(allow));
        }
    }
    if (port == followedPort) {
        return;
    }
    // Noted before the attempt, so a port that cannot be opened is not tried again at every step.
    // Another attempt takes a different port, or 0 and then the same port again.
    followedPort = port;
    stop();
    if (port != 0) {
        start(port);
    }
}

void WebLink::receiveShare(int limit) {
    if (!listening) {
        return;
    }
    WebReplies replies(listening);
    WebEvent event;
    // A message the window handles during an injection may end the program and the server.
    for (int taken = 0; taken < limit && listening && listening->takeEvent(event); ++taken) {
        handle(event, replies);
    }
}

void WebLink::stop() {
    if (!listening) {
        return;
    }
    listening->stop();
    listening.reset();
    setHandoffReadiness(-1);
    // Comes last, when server() is already null and no event of the old server can be taken any
    // more.
    phones.allClosed();
}

// Looks in memory, then in the file, then makes a code. Once one is held the file is not read
// again, so editing it has no effect on a running program. A failure is not remembered: the next
// call tries again.
const std::string& WebLink::pairingCode() {
    if (!code.empty()) {
        return code;
    }
    if (std::optional<std::string> kept = codeInFile()) {
        code = *kept;
        return code;
    }
    if (std::optional<std::string> made = makePairingCode()) {
        code = *made;
        writeCode();
    }
    return code;
}

int WebLink::makeNewPairingCode() {
    // Made into a local first, so that a failure leaves the old code, its file and the running
    // server as they were.
    std::optional<std::string> made = makePairingCode();
    if (!made) {
        sayError("no new pairing code could be made; the old one holds");
        return 1;
    }
    code = *made;
    writeCode();
    // With the server off the new code is just kept; the next start hands it to the server.
    if (listening) {
        listening->changeCode(code);
        say("New pairing code; every paired browser was closed");
        tellAddresses();
    }
    return 0;
}

std::vector<std::string> WebLink::pageAddresses() const {
    std::vector<std::string> addresses;
    if (!listening) {
        return addresses;
    }
    std::vector<std::uint32_t> local = localAddresses();
    if (local.empty()) {
        local.push_back(0x7F000001);
    }
    for (const std::uint32_t address : local) {
        // The code follows the #, a part of the address that browsers keep to themselves and do
        // not send in the page request.
        addresses.push_back("http://" + addressText(address) + ":" +
                            std::to_string(listening->port()) + "/#" + code);
    }
    return addresses;
}

// Setting a sink does not call it. One set while the server already runs hears nothing until the
// next start or new code.
void WebLink::setAddressesSink(WebAddressesSink sink) {
    addressesSink = sink;
}

}  // namespace VTR
