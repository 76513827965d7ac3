#include "config/port_text.h"

#include <gtest/gtest.h>

namespace VTR {
namespace {

TEST(PortFromText, TakesOneTo65534InFiveDigitsAtMost) {
    struct Case {
        const char* text;
        std::optional<std::uint16_t> port;
    };
    const Case cases[] = {
        {"1", 1},
        {"9501", 9501},
        {"65534", 65534},
        {"00042", 42},
        {"0", std::nullopt},
        {"00000", std::nullopt},
        {"65535", std::nullopt},
        {"99999", std::nullopt},
        {"000042", std::nullopt},      // six digits
        {"4294975296", std::nullopt},  // wraps to 8000 in 32 bits
        {"", std::nullopt},
        {" 80", std::nullopt},
        {"80 ", std::nullopt},
        {"+80", std::nullopt},
        {"-80", std::nullopt},
        {"8o", std::nullopt},
        {"0x50", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(portFromText(c.text), c.port) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace VTR
