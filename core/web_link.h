#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VTR {

class ReplySender;
class WebServer;
struct WebEvent;

// Where the pairing code is kept, readable by its owner only.
inline constexpr char webCodeFileName[] = "vantrel.web-code";

// The web server while WebPort is set, null otherwise.
WebServer* webServer();

// Starts, moves or stops the web server when WebPort differs from the port it last followed:
// the first step, and the step after the Settings page or the file changed it; hands the
// server a changed Allow.
void followWebPortChange();
// Hands each datagram the web server's connections brought to handleDatagram, lets go of
// what a closed connection held, and says what pairing did; at most datagramsPerStep
// datagrams, the rest wake the next wait at once.
void receiveWebShare();
// One event as receiveWebShare handles it: a datagram through handleDatagram with its
// replies to replies, a closed connection's release, a line for the others.
void handleWebEvent(const WebEvent& event, ReplySender& replies);
// Closes every connection and stops listening; what they held is let go of.
void stopWebServer();

// The code phones pair with: read from its file, else made and written there. Empty when
// the system's random source failed, and then no server starts.
const std::string& webPairingCode();
// A new code in place of the old one, written to its file; every paired browser is closed.
// 0 on success, 1 when no code could be made (the old one stays).
int makeNewWebPairingCode();
// "http://ADDRESS:PORT/#CODE" for each of this PC's addresses (loopback when it has none);
// empty while no web server listens.
std::vector<std::string> webPageAddresses();

// Told the page's addresses whenever the web server starts listening or the code changes,
// so that the console server can draw them as QR codes; nullptr for none.
using WebAddressesSink = void (*)(const std::vector<std::string>& addresses);
void setWebAddressesSink(WebAddressesSink sink);

// Puts the web link back as it is before start-up; for tests.
void resetWebLink();

}  // namespace VTR
