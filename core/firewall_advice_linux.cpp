#include <string>

#include "core/quiet_port.h"

namespace VTR {

// The server package names the default port for both of Debian's firewalls; another port is
// allowed by its number.
std::string firewallAdvice(std::uint16_t port) {
    if (port == 9501) {
        return "sudo ufw allow vantrel (ufw) or sudo firewall-cmd --add-service=vantrel "
               "(firewalld)";
    }
    const std::string rule = std::to_string(port) + "/udp";
    return "sudo ufw allow " + rule + " (ufw) or sudo firewall-cmd --add-port=" + rule +
           " (firewalld)";
}

}  // namespace VTR
