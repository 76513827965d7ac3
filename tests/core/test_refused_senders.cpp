#include "core/refused_senders.h"

#include <gtest/gtest.h>

namespace VTR {
namespace {

using Verdict = RefusedSenders::Verdict;

TEST(RefusedSenders, EachAddressIsReportedOnceThenCounted) {
    RefusedSenders refused;
    const struct {
        std::uint32_t address;
        Verdict verdict;
    } steps[] = {
        {0xCB007105, Verdict::firstOfAddress},
        {0xCB007105, Verdict::counted},
        {0xCB007106, Verdict::firstOfAddress},
        {0xCB007105, Verdict::counted},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(refused.refuse(step.address), step.verdict);
    }
    EXPECT_EQ(refused.datagramsFrom(0xCB007105), 3u);
    EXPECT_EQ(refused.datagramsFrom(0xCB007106), 1u);
    EXPECT_EQ(refused.datagramsFrom(0x01020304), 0u);
}

TEST(RefusedSenders, PastCapacityNewAddressesAreCountedTogether) {
    RefusedSenders refused;
    for (std::uint32_t address = 1; address <= 64; ++address) {
        ASSERT_EQ(refused.refuse(address), Verdict::firstOfAddress);
    }
    EXPECT_EQ(refused.refuse(65), Verdict::firstPastCapacity);
    EXPECT_EQ(refused.refuse(66), Verdict::counted);
    EXPECT_EQ(refused.refuse(64), Verdict::counted);
    EXPECT_EQ(refused.datagramsFrom(64), 2u);
    EXPECT_EQ(refused.datagramsPastCapacity(), 2u);
    refused.clear();
    EXPECT_EQ(refused.refuse(65), Verdict::firstOfAddress);
}

// After a clear the table fills afresh, and its first address past capacity is said again.
TEST(RefusedSenders, ClearForgetsTheAddressesPastCapacity) {
    RefusedSenders refused;
    for (std::uint32_t address = 1; address <= 66; ++address) {
        refused.refuse(address);
    }
    refused.clear();
    EXPECT_EQ(refused.datagramsPastCapacity(), 0u);
    for (std::uint32_t address = 101; address <= 164; ++address) {
        ASSERT_EQ(refused.refuse(address), Verdict::firstOfAddress);
    }
    EXPECT_EQ(refused.refuse(165), Verdict::firstPastCapacity);
    EXPECT_EQ(refused.datagramsPastCapacity(), 1u);
}

TEST(RefusedSenders, MessageNamesTheAddressAndTheLineThatAllowsIt) {
    const struct {
        const char* allowText;
        const char* message;
    } cases[] = {
        {"",
         "Refused 203.0.113.5 port 4000: not allowed to send. To allow it, put this line in "
         "[Settings] of vantrel.ini: Allow=private, 203.0.113.5"},
        {"10.0.0.0/8",
         "Refused 203.0.113.5 port 4000: not allowed to send. To allow it, put this line in "
         "[Settings] of vantrel.ini: Allow=10.0.0.0/8, 203.0.113.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusalMessage(Sender{0xCB007105, 4000}, c.allowText), c.message);
    }
    EXPECT_EQ(pastCapacityMessage(),
              "Refused more than 64 addresses; further ones are only counted");
}

}  // namespace
}  // namespace VTR
