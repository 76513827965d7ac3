/*
 * Checks the note that tells an Alt or F10 release sent by this program from one made by a person.
 * noteOwnRelease stores the time of a release, and takeOwnMenuKeyRelease answers once whether a
 * recent one is there. Times are passed in as milliseconds, so most cases need no waiting.
 */
#include "input/own_menu_keys.h"

#include <gtest/gtest.h>

namespace VTR {
namespace {

class OwnMenuKeys : public ::testing::Test {
protected:
    // The note outlives the fixture, so one left over would leak into the next test.
    void TearDown() override { forgetOwnMenuKeyRelease(); }
};

TEST_F(OwnMenuKeys, OnlyAltAndF10ReleasesAreNoted) {
    struct Case {
        KeyCode code;
        bool noted;
    };
    // 0x112 must be compared in full: cut to its low byte it would be 0x12, which is KEY_MENU.
    const Case cases[] = {
        {0x12, true},  {0xA4, true},  {0xA5, true},   {0x79, true},  // KEY_MENU, LMENU, RMENU, F10
        {0x41, false}, {0x10, false}, {0x11, false},  {0x5B, false}, {0x78, false},
        {0x7A, false}, {0x00, false}, {0x112, false},  // no key; a joystick button whose low byte
                                                       // is Alt's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        noteOwnRelease(c.code, 1000);
        EXPECT_EQ(takeOwnMenuKeyRelease(1000), c.noted);
    }
}

TEST_F(OwnMenuKeys, ARecentReleaseIsTakenOnceAndAStaleOneNever) {
    struct Case {
        std::int64_t askedAfter;
        bool own;
    };
    // The limit is exclusive: 499 ms after the release it still counts, at 500 ms it does not.
    const Case cases[] = {{0, true}, {1, true}, {499, true}, {500, false}, {10000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.askedAfter);
        noteOwnRelease(0xA4, 5000);
        EXPECT_EQ(takeOwnMenuKeyRelease(5000 + c.askedAfter), c.own);
        EXPECT_FALSE(takeOwnMenuKeyRelease(5000 + c.askedAfter)) << "a person's Alt right after";
    }
}

TEST_F(OwnMenuKeys, TheLatestReleaseCounts) {
    noteOwnRelease(0xA4, 1000);
    noteOwnRelease(0xA5, 1400);
    // At 1800 the first release is 800 ms old and stale while the second is 400 ms old, so the
    // answer is true only if the later time replaced the earlier.
    EXPECT_TRUE(takeOwnMenuKeyRelease(1800));
    noteOwnRelease(0x79, 2000);
    noteOwnRelease(0x41, 2100);  // another key between does not forget it
    EXPECT_TRUE(takeOwnMenuKeyRelease(2200));
}

TEST_F(OwnMenuKeys, TheClockIsSteadyMilliseconds) {
    const std::int64_t before = menuKeyClock();
    noteOwnRelease(0xA4, menuKeyClock());
    EXPECT_TRUE(takeOwnMenuKeyRelease(menuKeyClock()));
    EXPECT_GE(menuKeyClock(), before);
}

}  // namespace
}  // namespace VTR
