/*
 * Checks which IPv4 addresses a policy lets in and which texts can be read as a policy. The tests
 * build addresses as 32-bit numbers, ask a policy about them one at a time, and compare whole
 * policies by value. A text goes through AddressPolicy::parse, whose result is empty when the text
 * cannot be read, so that has to be ruled out before the policy inside is used. No state is
 * shared, so the tests can run in any order.
 */
#include "core/address_policy.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace VTR {
namespace {

// The first part lands in the top byte, so ip(192, 168, 1, 20) is 0xC0A80114. Each part must be 0
// to 255: a larger one would spill into the bits of the part before it.
constexpr std::uint32_t ip(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// The default at the edges of each of its ranges: the first and last address inside, and the
// neighbours just outside.
TEST(AddressPolicy, PrivateRangesAtEveryEdge) {
    // The 172 range ends inside a byte: a /12 prefix fixes only the top four bits of the second
    // part, so 16 to 31 are inside while 15 and 32 are not.
    const struct {
        std::uint32_t address;
        bool allowed;
    } cases[] = {
        {ip(126, 255, 255, 255), false}, {ip(127, 0, 0, 0), true},
        {ip(127, 255, 255, 255), true},  {ip(128, 0, 0, 0), false},
        {ip(9, 255, 255, 255), false},   {ip(10, 0, 0, 0), true},
        {ip(10, 255, 255, 255), true},   {ip(11, 0, 0, 0), false},
        {ip(172, 15, 255, 255), false},  {ip(172, 16, 0, 0), true},
        {ip(172, 31, 255, 255), true},   {ip(172, 32, 0, 0), false},
        {ip(192, 167, 255, 255), false}, {ip(192, 168, 0, 0), true},
        {ip(192, 168, 255, 255), true},  {ip(192, 169, 0, 0), false},
        {ip(169, 253, 255, 255), false}, {ip(169, 254, 0, 0), true},
        {ip(169, 254, 255, 255), true},  {ip(169, 255, 0, 0), false},
        {ip(0, 0, 0, 0), false},         {ip(255, 255, 255, 255), false},
        {ip(8, 8, 8, 8), false},         {ip(100, 64, 0, 1), false},
    };
    const AddressPolicy policy = AddressPolicy::privateRanges();
    for (const auto& c : cases) {
        // Names the address when a row fails, since the comparison alone would show just two
        // booleans.
        SCOPED_TRACE(addressText(c.address));
        EXPECT_EQ(policy.allows(c.address), c.allowed);
    }
}

// What each readable value lets in, checked at the edges of the blocks it names.
TEST(AddressPolicy, ReadableValuesAllowExactlyTheirBlocks) {
    const struct {
        const char* text;
        std::uint32_t address;
        bool allowed;
    } cases[] = {
        {"any", ip(8, 8, 8, 8), true},
        {"  ANY ", ip(0, 0, 0, 0), true},
        {"Private", ip(192, 168, 1, 20), true},
        {"private", ip(8, 8, 8, 8), false},
        {"10.0.0.7", ip(10, 0, 0, 7), true},
        {"10.0.0.7", ip(10, 0, 0, 6), false},
        {"10.0.0.7", ip(10, 0, 0, 8), false},
        {"192.168.1.0/24, 10.0.0.7", ip(192, 168, 1, 0), true},
        {"192.168.1.0/24, 10.0.0.7", ip(192, 168, 1, 255), true},
        {"192.168.1.0/24, 10.0.0.7", ip(192, 168, 2, 0), false},
        {"192.168.1.0/24, 10.0.0.7", ip(192, 168, 0, 255), false},
        {"192.168.1.0/24, 10.0.0.7", ip(10, 0, 0, 7), true},
        {"192.168.1.0/24, 10.0.0.7", ip(127, 0, 0, 1), false},
        // Host bits below the prefix are dropped: the block is 192.168.1.0/24.
        {"192.168.1.20/24", ip(192, 168, 1, 1), true},
        {"0.0.0.0/0", ip(255, 255, 255, 255), true},
        {"1.2.3.4/32", ip(1, 2, 3, 4), true},
        {"1.2.3.4/32", ip(1, 2, 3, 5), false},
        {"100.64.0.0/10", ip(100, 127, 255, 255), true},
        {"100.64.0.0/10", ip(100, 128, 0, 0), false},
        {"255.255.255.255", ip(255, 255, 255, 255), true},
        {"private, 100.64.0.1", ip(100, 64, 0, 1), true},
        {"private, 100.64.0.1", ip(10, 1, 2, 3), true},
        {"100.64.0.1,private", ip(172, 31, 0, 1), true},
        {"\t203.0.113.5\t,\t198.51.100.0/31 ", ip(198, 51, 100, 1), true},
        {"\t203.0.113.5\t,\t198.51.100.0/31 ", ip(198, 51, 100, 2), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + addressText(c.address));
        const std::optional<AddressPolicy> policy = AddressPolicy::parse(c.text);
        // Ends the test at the first text that does not parse, because the next line dereferences
        // the optional.
        ASSERT_TRUE(policy.has_value());
        EXPECT_EQ(policy->allows(c.address), c.allowed);
    }
}

TEST(AddressPolicy, UnreadableValuesAreRefused) {
    for (const char* text : {
             "",
             " ",
             ",",
             "10.0.0.7,",
             ",10.0.0.7",
             "10.0.0.7,,1.2.3.4",
             "10.0.0",
             "10.0.0.7.1",
             "10.0.0.256",
             "10.0.0.-1",
             "010.0.0.7",
             "10.0.0.07",
             "1.2.3.4/33",
             "1.2.3.4/",
             "1.2.3.4/08",
             "1.2.3.4/-1",
             "1.2.3.4/ 8",
             "1 .2.3.4",
             "1.2.3.4 5.6.7.8",
             "everyone",
             "any, 1.2.3.4",
             "private;",
             "0x7f.0.0.1",
             "1..2.3",
             "1.2.3.4/8/8",
             "1000.2.3.4",
             "::1",
             "localhost",
             "192.168.1.0 /24",
         }) {
        // The quotes keep the empty and blank texts visible in a failure message.
        SCOPED_TRACE(std::string("'") + text + "'");
        EXPECT_FALSE(AddressPolicy::parse(text).has_value());
    }
}

TEST(AddressPolicy, PrivateWrittenOutEqualsTheDefault) {
    EXPECT_EQ(AddressPolicy::parse("private"), AddressPolicy::privateRanges());
    EXPECT_EQ(AddressPolicy::parse(
                  "127.0.0.0/8, 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16, 169.254.0.0/16"),
              AddressPolicy::privateRanges());
    EXPECT_NE(AddressPolicy::parse("10.0.0.0/8"), AddressPolicy::privateRanges());
    EXPECT_NE(AddressPolicy::parse("any"), AddressPolicy::privateRanges());
}

TEST(AddressPolicy, AddressTextIsDottedDecimal) {
    // Four different parts, so a swapped byte order would show.
    EXPECT_EQ(addressText(ip(192, 168, 1, 20)), "192.168.1.20");
    EXPECT_EQ(addressText(0), "0.0.0.0");
    EXPECT_EQ(addressText(0xFFFFFFFF), "255.255.255.255");
}

}  // namespace
}  // namespace VTR
