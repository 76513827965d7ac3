#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VTR {

// Tells when a port has listened for quietLimitMs without a single datagram: seen from here, a
// handheld sending to the wrong address and a firewall dropping UDP on the port look alike, and
// both are what a user setting up a handheld meets first.
class QuietPort {
public:
    static constexpr std::int64_t quietLimitMs = 30000;

    // Called every step with the port listened on (0 while the endpoint is closed), whether any
    // datagram arrived since the last call and the loop's time. True once per port, at the first
    // call after it listened quietLimitMs in a row with nothing at all.
    bool observe(std::uint16_t listeningPort, bool heard, std::int64_t now);
    // The port being listened on has been quiet since it was told of; false once it is heard.
    bool isQuietAfterNotice() const { return notified && !heardSince; }

private:
    std::uint16_t port = 0;
    std::int64_t since = 0;
    bool heardSince = false;
    bool notified = false;
    std::vector<std::uint16_t> portsNotified;
};

// The line that says so: where the handheld must send (this PC's addresses other than
// loopback, with the port) and what may drop it here.
std::string quietPortText(std::uint16_t port, const std::vector<std::uint32_t>& addresses);

// How to let UDP on port through this build's firewalls, for the line above.
std::string firewallAdvice(std::uint16_t port);

// The commands of Debian's two firewalls for UDP on port: by the names that the server's
// package installs (ufw's application profile, firewalld's service) when named and port is the
// default one, else by the port's number.
std::string linuxFirewallCommands(std::uint16_t port, bool named);

}  // namespace VTR
