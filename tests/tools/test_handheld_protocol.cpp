#include "tools/handheld/handheld_protocol.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace VTR {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(HandheldProtocol, ButtonListsNameBitsInAnyCase) {
    struct Case {
        const char* list;
        std::optional<std::uint16_t> mask;
        const char* unknown;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"A", 0x0001, ""},
        {"a,START,Touch", 0x1009, ""},
        {"Up,Down,Left,Right", 0x00F0, ""},
        {"L,R,X,Y,B,Select,Lid", 0x2F06, ""},
        {"A,Bogus", std::nullopt, "Bogus"},
        {"A,", std::nullopt, ""},
        {",A", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        std::string unknown = "untouched";
        EXPECT_EQ(buttonMaskFromList(c.list, unknown), c.mask) << c.list;
        if (!c.mask) {
            EXPECT_EQ(unknown, c.unknown) << c.list;
        }
    }
}

TEST(HandheldProtocol, NumbersAreDecimalOrHexWithinRange) {
    struct Case {
        const char* text;
        std::optional<long> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"255", 255},
        {"0x1F", 31},
        {"0XfF", 255},
        {"256", std::nullopt},
        {"-1", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {"0x", std::nullopt},
        {" 1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseNumber(c.text, 0, 255), c.value) << '"' << c.text << '"';
    }
}

TEST(HandheldProtocol, DatagramsToTheServer) {
    EXPECT_EQ(makeEchoRequest({}), Bytes{0xFF});
    EXPECT_EQ(makeEchoRequest({1, 2, 3}), (Bytes{0xFF, 1, 2, 3}));
    InputReport report;
    report.kind = inputReportKind;
    report.profileNumber = 7;
    report.buttons = 0x1234;
    report.touchX = 10;
    report.touchY = 20;
    EXPECT_EQ(makeInputReport(report), (Bytes{0x30, 7, 0x34, 0x12, 0, 0, 0, 0, 0, 10, 20}));
}

TEST(HandheldProtocol, LayoutSlotNamesFollowTheProfileKeys) {
    EXPECT_EQ(layoutSlotName(0), "Touch00");
    EXPECT_EQ(layoutSlotName(11), "Touch11");
    EXPECT_EQ(layoutSlotName(12), "Touch00X");
    EXPECT_EQ(layoutSlotName(27), "Touch03Y");
    EXPECT_EQ(layoutSlotName(47), "Touch11W");
    EXPECT_EQ(layoutSlotName(59), "Touch11H");
}

TEST(HandheldProtocol, LayoutReplyIsDecodedSlotBySlot) {
    Bytes reply(61, 0);
    reply[0] = 0x31;
    reply[1] = 0x41;
    reply[1 + 12 + 3] = 44;
    reply[60] = 255;
    const std::string text = describeDatagram(reply);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "LayoutReply (61 bytes)\n");
    EXPECT_NE(text.find("\n  Touch00=65\n  Touch01=0\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\n  Touch03X=44\n"), std::string::npos) << text;
    EXPECT_TRUE(text.ends_with("\n  Touch10H=0\n  Touch11H=255\n")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 61);
}

TEST(HandheldProtocol, OtherDatagramsAreShownAsHex) {
    EXPECT_EQ(describeDatagram({0xFF, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0xAB}),
              "echo (11 bytes): ff 01 02 03 00 00 00 00 00 00 ab\n");
    // Only a full-length reply of its kind is decoded as a layout.
    EXPECT_EQ(describeDatagram({0x31, 0, 1}), "datagram (3 bytes): 31 00 01\n");
    EXPECT_EQ(describeDatagram({}), "datagram (0 bytes)\n");
}

}  // namespace
}  // namespace VTR
