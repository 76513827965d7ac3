#include "net/web/pairing_guard.h"

#include <gtest/gtest.h>

namespace VTR {
namespace {

using Verdict = PairingGuard::Verdict;
constexpr std::uint32_t phone = 0xC0A80114;
constexpr std::uint32_t other = 0xC0A80115;

TEST(PairingGuard, TheFifthWrongCodeWithinAMinuteRefusesTheAddressForAMinute) {
    PairingGuard guard;
    for (const std::int64_t at : {0, 10000, 20000, 30000}) {
        EXPECT_EQ(guard.wrongCode(phone, at), Verdict::counted) << at;
    }
    EXPECT_FALSE(guard.refuses(phone, 59999));
    EXPECT_EQ(guard.wrongCode(phone, 59999), Verdict::refusedNow);
    EXPECT_TRUE(guard.refuses(phone, 59999));
    EXPECT_TRUE(guard.refuses(phone, 119998));
    EXPECT_FALSE(guard.refuses(phone, 119999));
    EXPECT_FALSE(guard.refuses(other, 60000));
    // The count starts afresh after a refusal.
    EXPECT_EQ(guard.wrongCode(phone, 120000), Verdict::counted);
}

TEST(PairingGuard, TheMinuteSlides) {
    PairingGuard guard;
    // Four early ones, then four more at the minute's turn: never five within one minute...
    for (const std::int64_t at : {0, 1000, 2000, 3000, 60500, 61500, 62500}) {
        EXPECT_EQ(guard.wrongCode(phone, at), Verdict::counted) << at;
    }
    // ...until the fifth of the last minute.
    EXPECT_EQ(guard.wrongCode(phone, 63001), Verdict::counted);  // 3000 is 60001 ms before
    EXPECT_EQ(guard.wrongCode(phone, 63500), Verdict::refusedNow);
}

TEST(PairingGuard, AFloodOfAddressesDoesNotFreeARefusedOne) {
    PairingGuard guard;
    for (int i = 0; i < PairingGuard::wrongCodesToRefuse; ++i) {
        guard.wrongCode(phone, 0);
    }
    ASSERT_TRUE(guard.refuses(phone, 1));
    for (std::uint32_t address = 1; address <= 3 * PairingGuard::capacity; ++address) {
        guard.wrongCode(address, 2);
    }
    EXPECT_TRUE(guard.refuses(phone, 3));
}

TEST(PairingGuard, TellsTheFormerCodeFromOneNeverRightAndCountsOnlyTheLatter) {
    PairingGuard guard;
    guard.setCode("aaaaaaaaaaaa");
    guard.setCode("bbbbbbbbbbbb");
    struct Case {
        const char* offered;
        bool asText;
        Verdict verdict;
    };
    const Case cases[] = {
        {"bbbbbbbbbbbb", true, Verdict::right},    {"aaaaaaaaaaaa", true, Verdict::formerCode},
        {"bbbbbbbbbbbb", false, Verdict::counted},  // only a text message is a code
        {"aaaaaaaaaaaa", false, Verdict::counted}, {"aaaaaaaaaaa", true, Verdict::counted},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guard.judge(phone, c.offered, c.asText, 0), c.verdict) << c.offered << c.asText;
    }
    // Three counted so far: the former code, however often, never makes the fifth.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(guard.judge(phone, "aaaaaaaaaaaa", true, 1), Verdict::formerCode);
    }
    EXPECT_FALSE(guard.refuses(phone, 2));

    // Only the latest former code is known: the one before it is as wrong as any.
    guard.setCode("cccccccccccc");
    EXPECT_EQ(guard.judge(other, "bbbbbbbbbbbb", true, 3), Verdict::formerCode);
    EXPECT_EQ(guard.judge(other, "aaaaaaaaaaaa", true, 3), Verdict::counted);
    // Setting the same code again keeps the former one.
    guard.setCode("cccccccccccc");
    EXPECT_EQ(guard.judge(other, "bbbbbbbbbbbb", true, 4), Verdict::formerCode);
}

TEST(PairingGuard, WithoutAnEarlierCodeNothingIsTheFormerCode) {
    PairingGuard guard;
    guard.setCode("aaaaaaaaaaaa");
    EXPECT_EQ(guard.judge(phone, "", true, 0), Verdict::counted);
}

}  // namespace
}  // namespace VTR
