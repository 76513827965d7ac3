#include "core/quiet_port.h"

namespace VTR {

// The native server's package names the default port for both firewalls.
std::string firewallAdvice(std::uint16_t port) {
    return linuxFirewallCommands(port, true);
}

}  // namespace VTR
