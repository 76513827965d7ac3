// The keys that virtual keys name on keymaps that xkbcommon compiles by layout name, as the
// uinput devices and the X server get them.
#include "input/xkb_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "config/key_names.h"

namespace VTR {
namespace {

// One expectation: on this layout, the virtual key of this name reaches this evdev key. A code of
// 0 means that no key is expected, as for KEY_SEPARATOR.
struct Case {
    const char* layout;
    const char* name;
    std::uint16_t evdevCode;
};

// Each row is looked up twice, through the free function and through an XkbKeys built on the same
// keymap, so the two ways must agree.
TEST(XkbKeys, EachNameReachesTheKeyWithItsLabelOnTheLayout) {
    // The same name moves with the label: KEY_Z is 44 on us, 21 on de and 17 on fr. Two names may
    // also share a key: on fr both KEY_6 and KEY_OEM_MINUS reach 7, because that key carries both
    // characters.
    const Case cases[] = {
        {"us", "KEY_A", 30},
        {"us", "KEY_Z", 44},
        {"us", "KEY_Y", 21},
        {"us", "KEY_M", 50},
        {"us", "KEY_1", 2},
        {"us", "KEY_OEM_PLUS", 13},
        {"us", "KEY_OEM_COMMA", 51},
        {"us", "KEY_OEM_MINUS", 12},
        {"us", "KEY_OEM_PERIOD", 52},
        {"us", "KEY_OEM_1", 39},
        {"de", "KEY_Z", 21},
        {"de", "KEY_Y", 44},
        {"de", "KEY_A", 30},
        {"de", "KEY_Q", 16},
        {"de", "KEY_M", 50},
        {"de", "KEY_1", 2},
        {"de", "KEY_OEM_PLUS", 27},
        {"de", "KEY_OEM_MINUS", 53},
        {"de", "KEY_OEM_COMMA", 51},
        {"de", "KEY_OEM_1", 39},
        {"fr", "KEY_A", 16},
        {"fr", "KEY_Q", 30},
        {"fr", "KEY_Z", 17},
        {"fr", "KEY_W", 44},
        {"fr", "KEY_M", 39},
        {"fr", "KEY_1", 2},
        {"fr", "KEY_6", 7},
        {"fr", "KEY_OEM_COMMA", 50},
        {"fr", "KEY_OEM_PERIOD", 51},
        {"fr", "KEY_OEM_MINUS", 7},
        {"fr", "KEY_OEM_PLUS", 13},
        {"us(dvorak)", "KEY_A", 30},
        {"us(dvorak)", "KEY_Y", 20},
        {"us(dvorak)", "KEY_Z", 53},
        {"us(dvorak)", "KEY_Q", 45},
        {"us(dvorak)", "KEY_M", 50},
        {"us(dvorak)", "KEY_1", 2},
        {"us(dvorak)", "KEY_OEM_COMMA", 17},
        {"us(dvorak)", "KEY_OEM_PERIOD", 18},
        {"us(dvorak)", "KEY_OEM_MINUS", 40},
        {"us(dvorak)", "KEY_OEM_PLUS", 27},
        // Keys without a character stay where a PC keyboard has them, on every layout.
        {"fr", "KEY_UP", 103},
        {"fr", "KEY_SNAPSHOT", 99},
        {"fr", "KEY_RMENU", 100},
        {"fr", "KEY_PAUSE", 119},
        {"fr", "KEY_NUMLOCK", 69},
        {"fr", "KEY_NUMPAD1", 79},
        {"fr", "KEY_DIVIDE", 98},
        {"fr", "KEY_LWIN", 125},
        {"fr", "KEY_APPS", 127},
        {"fr", "KEY_VOLUME_MUTE", 113},
        {"fr", "KEY_MEDIA_PLAY_PAUSE", 164},
        {"fr", "KEY_BROWSER_HOME", 172},
        {"fr", "KEY_CANCEL", 223},
        {"de", "KEY_SPACE", 57},
        {"de", "KEY_SEPARATOR", 0},
        // A Latin letter on a Cyrillic layout: the key at its place, as Windows sends it.
        {"ru", "KEY_A", 30},
        {"ru", "KEY_Z", 44},
        {"ru", "KEY_1", 2},
    };
    // Keeps one compiled keymap per layout text, so the many rows that share a layout compile it
    // once.
    std::map<std::string, XkbKeymapHandle> keymaps;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.name);
        // Indexing the map adds an empty handle for a layout not seen before. As this is a
        // reference, the assignment below stores the keymap in the map for later rows.
        XkbKeymapHandle& keymap = keymaps[c.layout];
        if (!keymap) {
            const auto name = parseXkbLayoutName(c.layout);
            // Ends the test here, before the empty optional would be dereferenced.
            ASSERT_TRUE(name);
            keymap = compileXkbKeymap(*name);
            ASSERT_TRUE(keymap);
        }
        const auto virtualKey = static_cast<std::uint16_t>(keyFromName(c.name));
        EXPECT_EQ(evdevKeyOf(keymap.get(), 0, virtualKey), c.evdevCode);
        EXPECT_EQ(XkbKeys(keymap.get(), 0).evdevKeyOf(virtualKey), c.evdevCode);
    }
}

// One keymap holds both layouts, and the group index picks between them in the order listed: 0 is
// us, where Z is key 44, and 1 is de, where it is key 21. Letters have their capital's character
// code as virtual key, hence the plain 'Z'.
TEST(XkbKeys, TheLayoutInUseIsTheGroupAsked) {
    const XkbKeymapHandle keymap = compileXkbKeymap({"us,de", ""});
    ASSERT_TRUE(keymap);
    EXPECT_EQ(evdevKeyOf(keymap.get(), 0, 'Z'), 44);
    EXPECT_EQ(evdevKeyOf(keymap.get(), 1, 'Z'), 21);
}

// A null keymap and a default XkbKeys fall back to the same fixed places. 0x13 is the virtual key
// of Pause and gives 119, as in the table above; 0x100 lies just past the one-byte virtual keys
// and gives 0.
TEST(XkbKeys, NoKeymapLeavesEveryKeyAtItsPcPlace) {
    EXPECT_EQ(evdevKeyOf(nullptr, 0, 'Z'), 44);
    EXPECT_EQ(XkbKeys().evdevKeyOf('Z'), 44);
    EXPECT_EQ(XkbKeys().evdevKeyOf(0x13), 119);
    EXPECT_EQ(XkbKeys().evdevKeyOf(0x100), 0);
}

TEST(XkbKeys, UnknownLayoutCompilesToNothing) {
    // The second pair has a known layout with an unknown variant: it must fail as a whole, not
    // fall back to plain de.
    EXPECT_FALSE(compileXkbKeymap({"no-such-layout", ""}));
    EXPECT_FALSE(compileXkbKeymap({"de", "no-such-variant"}));
}

TEST(XkbLayoutNames, ReadAsSettingsWriteThem) {
    struct NameCase {
        const char* text;
        bool valid;
        const char* layout;
        const char* variant;
    };
    // Accepted is a layout, alone or followed by a variant in parentheses that ends the text.
    // Empty parts, a missing parenthesis, trailing text, spaces and path characters are refused.
    const NameCase cases[] = {
        {"de", true, "de", ""},
        {"us(dvorak)", true, "us", "dvorak"},
        {"fr(bepo_afnor)", true, "fr", "bepo_afnor"},
        {"", false, "", ""},
        {"us(", false, "", ""},
        {"us()", false, "", ""},
        {"(dvorak)", false, "", ""},
        {"us(dvorak", false, "", ""},
        {"de fr", false, "", ""},
        {"../../etc", false, "", ""},
        {"us(dvorak)x", false, "", ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto name = parseXkbLayoutName(c.text);
        ASSERT_EQ(name.has_value(), c.valid);
        if (name) {
            EXPECT_EQ(name->layout, c.layout);
            EXPECT_EQ(name->variant, c.variant);
            // Writing the parsed name out again must give the text it came from, so a name
            // survives being read and saved.
            EXPECT_EQ(xkbLayoutText(*name), c.text);
        }
    }
}

}  // namespace
}  // namespace VTR
