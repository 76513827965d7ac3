#include "app/terminal_qr_posix.h"

#include <qrencode.h>

#include <cstdio>

namespace VTR {

namespace {

constexpr int quietZone = 2;  // modules of light border, fewer than the standard's 4: a terminal

bool dark(const QRcode& code, int x, int y) {
    if (x < 0 || y < 0 || x >= code.width || y >= code.width) {
        return false;
    }
    return (code.data[y * code.width + x] & 1) != 0;
}

}  // namespace

std::string terminalQrCode(const std::string& text) {
    QRcode* code = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (code == nullptr) {
        return "";
    }
    // Two rows of modules to a line of half blocks; light modules are drawn, dark left blank,
    // so that it reads on a dark terminal.
    std::string drawn;
    for (int y = -quietZone; y < code->width + quietZone; y += 2) {
        for (int x = -quietZone; x < code->width + quietZone; ++x) {
            const bool top = !dark(*code, x, y);
            const bool bottom = !dark(*code, x, y + 1);
            drawn += top && bottom ? "\u2588" : top ? "\u2580" : bottom ? "\u2584" : " ";
        }
        drawn += "\n";
    }
    QRcode_free(code);
    return drawn;
}

void printPhonePageCodes(const std::vector<std::string>& addresses) {
    for (const std::string& address : addresses) {
        if (address.rfind("http://127.", 0) == 0) {
            continue;  // a phone cannot reach this PC's loopback
        }
        std::printf("%s%s\n", terminalQrCode(address).c_str(), address.c_str());
    }
}

}  // namespace VTR
