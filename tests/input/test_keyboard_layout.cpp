// Which layout the uinput keyboard is given, and where it was found, over stand-in sources.
#include "input/keyboard_layout.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/config/working_folder.h"

namespace VTR {
namespace {

// The virtual key of A. Letters have their capital's ASCII value as virtual key, which is why 'Z'
// can be passed as it is below.
constexpr std::uint16_t keyA = 0x41;

// Gives chooseKeyboardLayout a system file in a temporary folder and an environment held in a map,
// so the machine's own settings do not affect the result. Each test sets the X server source for
// itself.
class KeyboardLayoutChoice : public ::testing::Test {
protected:
    void SetUp() override {
        systemFile = (folder.path() / "keyboard").string();
        sources.systemFile = systemFile;
        // The map is looked up at each call, so a test can change it after SetUp. An unset name
        // gives a null pointer, as getenv does, and a found one points into the map and lasts
        // until that entry changes.
        sources.environment = [this](const char* name) -> const char* {
            const auto found = environment.find(name);
            return found == environment.end() ? nullptr : found->second.c_str();
        };
    }

    // Replaces the whole file. The stream is a temporary, so the text is written and the file
    // closed before the next statement reads it.
    void writeSystemFile(const std::string& text) { std::ofstream(systemFile) << text; }

    // The layout chosen, with what was said on the error stream.
    KeyboardLayoutInUse choose(const std::string& setting) {
        testing::internal::CaptureStderr();
        KeyboardLayoutInUse chosen = chooseKeyboardLayout(setting, sources);
        errors = testing::internal::GetCapturedStderr();
        return chosen;
    }

    TemporaryFolder folder{"vtr-keyboard-"};
    std::string systemFile;
    std::map<std::string, std::string> environment;
    KeyboardLayoutSources sources;
    std::string errors;
};

TEST_F(KeyboardLayoutChoice, TheSettingComesFirst) {
    // The X server offers another layout, de, so a result of fr can come from the setting alone.
    sources.xServer = [] {
        return std::optional<KeyboardLayoutInUse>({XkbKeys(), "de", "the X server on :9"});
    };
    const KeyboardLayoutInUse chosen = choose("fr");
    EXPECT_EQ(chosen.name, "fr");
    EXPECT_EQ(chosen.source, "KeyboardLayout= in vantrel.ini");
    // Evdev 16 is the key a US keyboard labels Q, where the French layout has its A. The setting
    // may also name a variant: Dvorak puts Z on 53, the US slash key.
    EXPECT_EQ(chosen.keys.evdevKeyOf(keyA), 16);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(choose("us(dvorak)").keys.evdevKeyOf('Z'), 53);
}

TEST_F(KeyboardLayoutChoice, AnUnusableSettingIsSaidAndTheXServersLayoutTaken) {
    sources.xServer = [] {
        return std::optional<KeyboardLayoutInUse>({XkbKeys(), "de", "the X server on :9"});
    };
    struct Case {
        const char* setting;
        const char* error;
    };
    // The first setting is malformed and gets its own message. The other two are well formed but
    // name an unknown layout and an unknown variant, which share one wording. After any of them
    // the search goes on to the X server.
    const Case cases[] = {
        {"de fr",
         "KeyboardLayout=de fr in vantrel.ini is not an XKB layout such as de or us(dvorak); it "
         "is passed over\n"},
        {"xx",
         "KeyboardLayout= in vantrel.ini names the keyboard layout \"xx\", which xkbcommon does "
         "not know\n"},
        {"de(nosuchvariant)",
         "KeyboardLayout= in vantrel.ini names the keyboard layout \"de(nosuchvariant)\", which "
         "xkbcommon does not know\n"},
    };
    for (const Case& c : cases) {
        const KeyboardLayoutInUse chosen = choose(c.setting);
        EXPECT_EQ(chosen.source, "the X server on :9");
        EXPECT_EQ(errors, c.error);
    }
}

TEST_F(KeyboardLayoutChoice, WithoutAnXServerTheEnvironmentThenTheSystemThenUs) {
    sources.xServer = [] { return std::optional<KeyboardLayoutInUse>(); };
    // Both variables are lists, and their first entries belong together: de with nodeadkeys gives
    // de(nodeadkeys), and us is ignored. The system file written below names fr, so the result
    // also shows that the environment comes before it.
    environment = {{"XKB_DEFAULT_LAYOUT", "de,us"}, {"XKB_DEFAULT_VARIANT", "nodeadkeys,"}};
    writeSystemFile("XKBMODEL=\"pc105\"\nXKBLAYOUT=\"fr\"\nXKBVARIANT=\"\"\nXKBOPTIONS=\"\"\n");
    KeyboardLayoutInUse chosen = choose("");
    EXPECT_EQ(chosen.name, "de(nodeadkeys)");
    EXPECT_EQ(chosen.source, "XKB_DEFAULT_LAYOUT");
    // German layouts swap Y and Z, so Z is on 21, the US Y key.
    EXPECT_EQ(chosen.keys.evdevKeyOf('Z'), 21);

    environment.clear();
    chosen = choose("");
    EXPECT_EQ(chosen.name, "fr");
    EXPECT_EQ(chosen.source, systemFile);
    EXPECT_EQ(chosen.keys.evdevKeyOf(keyA), 16);

    // An unknown layout in the system file is reported and the search falls through to us, where A
    // is back on 30.
    writeSystemFile("XKBLAYOUT=\"no-such\"\n");
    chosen = choose("");
    EXPECT_EQ(chosen.name, "us");
    EXPECT_EQ(chosen.source, "the default");
    EXPECT_EQ(chosen.keys.evdevKeyOf(keyA), 30);
    EXPECT_EQ(
        errors,
        systemFile + " names the keyboard layout \"no-such\", which xkbcommon does not know\n");

    // With no file and no X server function at all, the default is reached without a message: an
    // absent source is not an error, but an unusable one is.
    std::filesystem::remove(systemFile);
    sources.xServer = nullptr;
    chosen = choose("");
    EXPECT_EQ(chosen.name, "us");
    EXPECT_EQ(chosen.source, "the default");
    EXPECT_EQ(errors, "");
}

}  // namespace
}  // namespace VTR
