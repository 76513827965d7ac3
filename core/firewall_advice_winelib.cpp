#include "core/quiet_port.h"

namespace VTR {

// The window program's package carries no firewall names (the server's does), so the port
// goes by its number.
std::string firewallAdvice(std::uint16_t port) {
    return linuxFirewallCommands(port, false);
}

}  // namespace VTR
