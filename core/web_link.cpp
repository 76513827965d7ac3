#include "core/web_link.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "config/replacing_write.h"
#include "config/settings.h"
#include "core/log.h"
#include "core/loop_wait.h"
#include "core/main_loop.h"
#include "net/local_addresses.h"
#include "net/web/pairing_code.h"
#include "net/web/web_server.h"

namespace VTR {

namespace {

std::unique_ptr<WebServer> server;
std::uint16_t followedPort = 0;
AddressPolicy followedAllow;
std::string code;
WebAddressesSink addressesSink = nullptr;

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
    void send(const Sender& to, const std::uint8_t* data, int length) override {
        if (server) {
            server->sendTo(to, data, length);
        }
    }
};

std::optional<std::string> codeInFile() {
    std::ifstream file(webCodeFileName);
    std::string line;
    if (!file || !std::getline(file, line) || !isPairingCode(line)) {
        return std::nullopt;
    }
    return line;
}

void writeCode() {
    if (writeReplacing(webCodeFileName, code + "\n", FileReaders::ownerOnly) != 0) {
        sayError(std::string("cannot write ") + webCodeFileName +
                 "; the pairing code holds until the program ends");
    }
}

void tellAddresses() {
    const std::vector<std::string> addresses = webPageAddresses();
    for (const std::string& address : addresses) {
        say("Phone page: " + address);
    }
    if (addressesSink != nullptr) {
        addressesSink(addresses);
    }
}

// A copy of Allow for the server's thread, which closes other addresses at accept.
AddressFilter allowFilter() {
    followedAllow = settings->getAllow();
    return [allow = followedAllow](std::uint32_t address) { return allow.allows(address); };
}

void start(std::uint16_t port) {
    if (webPairingCode().empty()) {
        sayError("no pairing code could be made; the web page is off");
        return;
    }
    auto made = std::make_unique<WebServer>();
    // Where the UDP endpoint listens: every address of this PC.
    if (const int error = made->start(0, port, code, allowFilter()); error != 0) {
        sayError("cannot listen for the web page on TCP port " + std::to_string(port) + " (error " +
                 std::to_string(error) + ")");
        return;
    }
    server = std::move(made);
    setHandoffReadiness(server->readiness());
    tellAddresses();
}

}  // namespace

void handleWebEvent(const WebEvent& event, ReplySender& replies) {
    switch (event.kind) {
        case WebEvent::Kind::datagram:
            handleDatagram(event.bytes, event.sender, replies);
            break;
        case WebEvent::Kind::paired:
            say("Browser " + endpointText(event.sender) + " paired");
            break;
        case WebEvent::Kind::closed:
            releaseSender(event.sender);
            say("Browser " + endpointText(event.sender) + " closed");
            break;
        case WebEvent::Kind::wrongCode:
            sayError("Browser " + endpointText(event.sender) + " sent a wrong code");
            break;
        case WebEvent::Kind::notAllowed:
            // A refused sender as a datagram from outside Allow is: listed, and said once.
            handleDatagram(event.bytes, event.sender, replies);
            break;
        case WebEvent::Kind::refused:
            sayError("Browsers at " + addressText(event.sender.address) +
                     " sent five wrong codes within a minute; refused for a minute");
            break;
    }
}

WebServer* webServer() {
    return server.get();
}

void followWebPortChange() {
    const std::uint16_t port = settings->getWebPort();
    if (port == followedPort) {
        if (server && settings->getAllow() != followedAllow) {
            server->allowOnly(allowFilter());
        }
        return;
    }
    followedPort = port;
    stopWebServer();
    if (port != 0) {
        start(port);
    }
}

void receiveWebShare() {
    if (!server) {
        return;
    }
    WebReplies replies;
    WebEvent event;
    for (int taken = 0; taken < datagramsPerStep && server->takeEvent(event); ++taken) {
        handleWebEvent(event, replies);
    }
}

void stopWebServer() {
    if (!server) {
        return;
    }
    server->stop();
    server.reset();
    setHandoffReadiness(-1);
    releaseWebSenders();
}

const std::string& webPairingCode() {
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

int makeNewWebPairingCode() {
    std::optional<std::string> made = makePairingCode();
    if (!made) {
        sayError("no new pairing code could be made; the old one holds");
        return 1;
    }
    code = *made;
    writeCode();
    if (server) {
        server->changeCode(code);
        say("New pairing code; every paired browser was closed");
        tellAddresses();
    }
    return 0;
}

std::vector<std::string> webPageAddresses() {
    std::vector<std::string> addresses;
    if (!server) {
        return addresses;
    }
    std::vector<std::uint32_t> local = localAddresses();
    if (local.empty()) {
        local.push_back(0x7F000001);
    }
    for (const std::uint32_t address : local) {
        addresses.push_back("http://" + addressText(address) + ":" +
                            std::to_string(server->port()) + "/#" + code);
    }
    return addresses;
}

void setWebAddressesSink(WebAddressesSink sink) {
    addressesSink = sink;
}

void resetWebLink() {
    if (server) {
        server->stop();
        server.reset();
    }
    setHandoffReadiness(-1);
    followedPort = 0;
    code.clear();
    addressesSink = nullptr;
}

}  // namespace VTR
