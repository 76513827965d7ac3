#include "tools/handheld/handheld_protocol.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "core/layout_reply.h"
#include "core/profile.h"

namespace VTR {
namespace {

struct ButtonName {
    const char* name;
    std::uint16_t mask;
};

constexpr std::array<ButtonName, 14> buttonNames{{
    {"A", ButtonMask::a},
    {"B", ButtonMask::b},
    {"X", ButtonMask::x},
    {"Y", ButtonMask::y},
    {"L", ButtonMask::l},
    {"R", ButtonMask::r},
    {"Start", ButtonMask::start},
    {"Select", ButtonMask::select},
    {"Up", ButtonMask::up},
    {"Down", ButtonMask::down},
    {"Left", ButtonMask::left},
    {"Right", ButtonMask::right},
    {"Lid", ButtonMask::lid},
    {"Touch", ButtonMask::touch},
}};

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::uint16_t> buttonMaskFromName(std::string_view name) {
    for (const ButtonName& button : buttonNames) {
        if (equalIgnoringCase(name, button.name)) {
            return button.mask;
        }
    }
    return std::nullopt;
}

std::optional<std::uint16_t> buttonMaskFromList(std::string_view list, std::string& unknownName) {
    std::uint16_t mask = 0;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        const std::optional<std::uint16_t> bit = buttonMaskFromName(name);
        if (!bit) {
            unknownName = std::string(name);
            return std::nullopt;
        }
        mask = static_cast<std::uint16_t>(mask | *bit);
        if (comma == std::string_view::npos) {
            break;
        }
        list.remove_prefix(comma + 1);
        if (list.empty()) {
            unknownName.clear();  // a trailing comma names an empty button
            return std::nullopt;
        }
    }
    return mask;
}

std::optional<long> parseNumber(std::string_view text, long low, long high) {
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || problem != std::errc() || stop != end || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::uint8_t> makeEchoRequest(const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> bytes(1 + payload.size(), echoRequestKind);
    std::copy(payload.begin(), payload.end(), bytes.begin() + 1);
    return bytes;
}

std::vector<std::uint8_t> makeInputReport(const InputReport& report) {
    const DatagramBytes bytes = report.encode();
    return {bytes.begin(), bytes.end()};
}

std::string layoutSlotName(std::size_t index) {
    static constexpr std::array<const char*, 5> suffixes{"", "X", "Y", "W", "H"};
    char name[16];
    std::snprintf(name, sizeof name, "Touch%02zu%s", index % Slot::touchButtonCount,
                  suffixes[index / Slot::touchButtonCount]);
    return name;
}

std::string hexText(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02x", byte);
        if (!text.empty()) {
            text += ' ';
        }
        text += pair;
    }
    return text;
}

std::string describeDatagram(const std::vector<std::uint8_t>& bytes) {
    const std::string size = std::to_string(bytes.size()) + " bytes";
    if (bytes.size() == layoutReplySize && bytes[0] == layoutReplyKind) {
        std::string text = "LayoutReply (" + size + ")\n";
        for (std::size_t index = 0; index + 1 < layoutReplySize; ++index) {
            text += "  " + layoutSlotName(index) + "=" + std::to_string(bytes[1 + index]) + "\n";
        }
        return text;
    }
    if (bytes.size() == datagramSize && bytes[0] == echoRequestKind) {
        return "echo (" + size + "): " + hexText(bytes) + "\n";
    }
    return "datagram (" + size + ")" + (bytes.empty() ? "" : ": " + hexText(bytes)) + "\n";
}

}  // namespace VTR
