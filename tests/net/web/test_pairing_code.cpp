#include "net/web/pairing_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace VTR {
namespace {

// 2400 letters: each of the 32 comes about 75 times, so a letter missing from the alphabet
// (fewer bits than the code claims) shows.
TEST(PairingCode, IsTwelveLettersOfItsAlphabetAndDiffersEachTime) {
    std::set<std::string> made;
    std::set<char> letters;
    for (int i = 0; i < 200; ++i) {
        const std::optional<std::string> code = makePairingCode();
        ASSERT_TRUE(code);
        EXPECT_EQ(code->size(), 12u);
        EXPECT_EQ(code->find_first_of("01lo"), std::string::npos) << *code;
        EXPECT_TRUE(isPairingCode(*code)) << *code;
        made.insert(*code);
        letters.insert(code->begin(), code->end());
    }
    EXPECT_EQ(made.size(), 200u);
    EXPECT_EQ(std::string(letters.begin(), letters.end()), "23456789abcdefghijkmnpqrstuvwxyz");
}

TEST(PairingCode, TheFormOfACode) {
    struct Case {
        const char* text;
        bool code;
    };
    const Case cases[] = {
        {"abcdefghjkmn", true},  {"23456789wxyz", true},
        {"abcdefghjkm", false},  {"abcdefghjkmnp", false},
        {"Abcdefghjkmn", false}, {"abcdefghjkm0", false},
        {"abcdefghjkm ", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isPairingCode(c.text), c.code) << c.text;
    }
}

TEST(PairingCode, MatchesOnlyTheSameText) {
    struct Case {
        const char* offered;
        bool matches;
    };
    const Case cases[] = {
        {"abcdefghjkmn", true}, {"abcdefghjkmp", false},  {"bbcdefghjkmn", false},
        {"abcdefghjkm", false}, {"abcdefghjkmnn", false}, {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codesMatch(c.offered, "abcdefghjkmn"), c.matches) << c.offered;
    }
    EXPECT_FALSE(codesMatch(std::string("abcdefghjkmn\0", 13), "abcdefghjkmn"));
}

}  // namespace
}  // namespace VTR
