#pragma once

#include <string>
#include <vector>

namespace VTR {

// text as a QR code of Unicode half blocks for a terminal, light on dark; empty when it
// cannot be encoded.
std::string terminalQrCode(const std::string& text);

// Each phone page address a phone can reach, as a QR code with the address under it: the
// console server's sink for the web link's addresses.
void printPhonePageCodes(const std::vector<std::string>& addresses);

}  // namespace VTR
