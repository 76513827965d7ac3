/*
 * Decides when a listening port has been silent long enough to tell the user, and words that
 * notice. The timing lives in observe, which follows one port at a time and remembers the ports
 * already told of. The text functions keep no state.
 */
#include "core/quiet_port.h"

#include <algorithm>

#include "core/address_policy.h"
#include "net/default_port.h"

namespace VTR {

bool QuietPort::observe(std::uint16_t listeningPort, bool heard, std::int64_t now) {
    // A port change restarts the wait. A port already told of starts out notified, so returning to
    // it gives no second notice.
    if (listeningPort != port) {
        port = listeningPort;
        since = now;
        heardSince = false;
        notified =
            std::find(portsNotified.begin(), portsNotified.end(), port) != portsNotified.end();
    }
    heardSince = heardSince || heard;
    // With since at 5000, the notice can come once now reaches 35000. A single datagram before
    // then rules it out until the port changes.
    if (port == 0 || heardSince || notified || now - since < quietLimitMs) {
        return false;
    }
    notified = true;
    portsNotified.push_back(port);
    return true;
}

std::string quietPortText(std::uint16_t port, const std::vector<std::uint32_t>& addresses) {
    const std::string portText = std::to_string(port);
    std::string where;
    for (const std::uint32_t address : addresses) {
        // A top byte of 127 is loopback, which a handheld cannot reach.
        if ((address >> 24) != 127) {
            where += (where.empty() ? "" : " or ") + addressText(address) + " port " + portText;
        }
    }
    if (where.empty()) {
        where = "this PC's network address, port " + portText;
    }
    return "Nothing heard on UDP port " + portText + " for " +
           std::to_string(QuietPort::quietLimitMs / 1000) + " s: the handheld must send to " +
           where + ". A firewall may drop UDP on that port: " + firewallAdvice(port);
}

std::string linuxFirewallCommands(std::uint16_t port, bool named) {
    if (named && port == defaultPort) {
        return "sudo ufw allow vantrel (ufw) or sudo firewall-cmd --add-service=vantrel "
               "(firewalld)";
    }
    const std::string rule = std::to_string(port) + "/udp";
    return "sudo ufw allow " + rule + " (ufw) or sudo firewall-cmd --add-port=" + rule +
           " (firewalld)";
}

}  // namespace VTR
