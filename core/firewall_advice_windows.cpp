#include <string>

#include "core/quiet_port.h"

namespace VTR {

std::string firewallAdvice(std::uint16_t port) {
    return "let vantrel.exe receive UDP on port " + std::to_string(port) +
           " in Windows Defender Firewall (Allow an app through firewall)";
}

}  // namespace VTR
