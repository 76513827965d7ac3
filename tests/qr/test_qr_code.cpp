/*
 * Checks the QR encoder against two independent tools: libqrencode, which must produce the same
 * modules, and the zbarimg command, which must read the text back from a picture. Each comparison
 * starts from encode(), whose symbol is either walked module by module or written as a PGM file
 * and decoded. A further test pins the capacity limit, where a symbol of version 0 means that
 * nothing fitted.
 */
#include "qr/qr_code.h"

#include <gtest/gtest.h>
#include <qrencode.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using VTR::Qr::Level;

// At 38 bytes this takes a larger symbol as the level rises: version 3 holds 42 bytes at medium
// but only 32 at quartile, so quartile needs version 4.
constexpr const char* phoneAddress = "http://192.168.1.20:9502/#ABCDEFGHJKMN";

// The high case leaves the switch for the final return, so every path yields a value without a
// default label.
QRecLevel theirLevel(Level level) {
    switch (level) {
        case Level::low:
            return QR_ECLEVEL_L;
        case Level::medium:
            return QR_ECLEVEL_M;
        case Level::quartile:
            return QR_ECLEVEL_Q;
        case Level::high:
            break;
    }
    return QR_ECLEVEL_H;
}

std::string repeated(char c, std::size_t count) {
    return std::string(count, c);
}

// Every module, mask and the version information of versions 7 and up included, equal to
// libqrencode's symbol for the same bytes in byte mode.
TEST(QrCode, EqualsLibqrencodeModuleForModule) {
    // minVersion is a floor, not a fixed choice: "A" fits version 1 but must come out as version 5
    // when asked to start there.
    const struct {
        std::string text;
        Level level;
        int minVersion;
        int version;  // what both choose
    } cases[] = {
        {phoneAddress, Level::low, 1, 3},
        {phoneAddress, Level::medium, 1, 3},
        {phoneAddress, Level::quartile, 1, 4},
        {phoneAddress, Level::high, 1, 5},
        {"http://[fd12:3456:789a:1::20]:65535/#ABCDEFGHJKMN", Level::medium, 1, 4},
        {"http://10.0.0.5:9502/#k3v9qx2m7a4d", Level::quartile, 1, 4},
        {"A", Level::low, 1, 1},
        {"A", Level::quartile, 5, 5},
        {"A", Level::quartile, 7, 7},           // a finder-like run against the symbol's edge
        {repeated('x', 17), Level::low, 1, 1},  // v1-L holds 17 bytes exactly
        {repeated('x', 18), Level::low, 1, 2},
        {"caf\xC3\xA9 \x01\xFF", Level::medium, 1, 1},
        {phoneAddress, Level::medium, 7, 7},  // forced up: version information, three rows
        {phoneAddress, Level::quartile, 8, 8},
        {phoneAddress, Level::high, 9, 9},
        {repeated('z', 150), Level::low, 1, 7},
        {repeated('q', 213), Level::medium, 1, 10},  // a 16-bit count, long and short blocks
        {repeated('w', 271), Level::low, 1, 10},     // v10-L full
        {repeated('e', 119), Level::high, 1, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " level " + std::to_string(static_cast<int>(c.level)) + " from " +
                     std::to_string(c.minVersion));
        const VTR::Qr::Symbol ours = VTR::Qr::encode(c.text, c.level, c.minVersion);
        // The C string ends at the first zero byte, so no case text may contain one. The result is
        // owned here and released with QRcode_free.
        QRcode* theirs = QRcode_encodeString8bit(c.text.c_str(), c.minVersion, theirLevel(c.level));
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(ours.version, c.version);
        EXPECT_EQ(theirs->version, c.version);
        // Stops the test on a mismatch, because the loops below use our size to index their array.
        ASSERT_EQ(ours.size, theirs->width);
        int differing = 0;
        for (int y = 0; y < ours.size; ++y) {
            for (int x = 0; x < ours.size; ++x) {
                // libqrencode stores rows one after another and keeps the colour in the lowest
                // bit; the other bits describe the module's role and must be masked off.
                const bool dark = (theirs->data[y * theirs->width + x] & 1) != 0;
                differing += ours.dark(x, y) != dark ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0) << "mask " << ours.mask;
        QRcode_free(theirs);
    }
}

TEST(QrCode, TextBeyondTheLargestVersionGivesNoSymbol) {
    // One byte past the full version 10 cases above: 271 bytes at low and 213 at medium.
    EXPECT_EQ(VTR::Qr::encode(repeated('w', 272), Level::low).version, 0);
    EXPECT_EQ(VTR::Qr::encode(repeated('w', 214), Level::medium).version, 0);
    // Here the floor itself is too high, so even a single byte gets no symbol.
    EXPECT_EQ(VTR::Qr::encode("A", Level::low, 11).version, 0);
}

// The symbol at 4 pixels a module inside its quiet zone, as a greyscale picture.
void writePicture(const VTR::Qr::Symbol& symbol, const std::filesystem::path& file) {
    constexpr int scale = 4;
    const int side = (symbol.size + 2 * VTR::Qr::quietZone) * scale;
    std::ofstream out(file, std::ios::binary);
    // A binary PGM header; with a maximum of 255 each pixel is exactly one byte.
    out << "P5\n" << side << " " << side << "\n255\n";
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            // Dividing before subtracting keeps the margin apart: subtracting first would turn
            // pixel offsets -3 to -1 into module 0, as integer division rounds toward zero.
            const int x = px / scale - VTR::Qr::quietZone;
            const int y = py / scale - VTR::Qr::quietZone;
            const bool inside = x >= 0 && y >= 0 && x < symbol.size && y < symbol.size;
            // The inside test comes first, so dark() is never asked about quiet zone coordinates.
            out.put(inside && symbol.dark(x, y) ? '\0' : '\xFF');
        }
    }
}

std::string zbarimg(const std::filesystem::path& file) {
    // With --raw the output is the bare text and a newline, without the symbology prefix. If the
    // command cannot run, the output is empty and the caller's comparison fails.
    const std::string command = "zbarimg --quiet --raw '" + file.string() + "' 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    char buffer[256];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    if (pipe != nullptr) {
        pclose(pipe);
    }
    return output;
}

TEST(QrCode, ZbarimgReadsTheTextBack) {
    // The process id keeps test processes running at the same time from overwriting each other's
    // picture.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qr_code_" + std::to_string(getpid()) + ".pgm");
    const struct {
        std::string text;
        Level level;
        int minVersion;
    } cases[] = {
        {phoneAddress, Level::low, 1},
        {phoneAddress, Level::medium, 1},
        {phoneAddress, Level::high, 1},
        {phoneAddress, Level::quartile, 7},
        {"http://10.0.0.7:80/#" + repeated('K', 200), Level::low, 1},
    };
    for (const auto& c : cases) {
        const VTR::Qr::Symbol symbol = VTR::Qr::encode(c.text, c.level, c.minVersion);
        ASSERT_NE(symbol.version, 0);
        writePicture(symbol, file);
        EXPECT_EQ(zbarimg(file), c.text + "\n") << "version " << symbol.version;
    }
    // Every mask, not only those the penalty happens to choose above.
    for (int mask = 0; mask < 8; ++mask) {
        // The fourth argument forces the mask; each picture replaces the previous one in the same
        // file.
        writePicture(VTR::Qr::encode(phoneAddress, Level::medium, 1, mask), file);
        EXPECT_EQ(zbarimg(file), std::string(phoneAddress) + "\n") << "mask " << mask;
    }
    std::filesystem::remove(file);
}

}  // namespace
