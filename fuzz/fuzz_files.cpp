// Arbitrary bytes as vantrel.ini through Settings::load and as a profile file through
// loadProfile, with the real iniparser, in a private folder.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "config/key_names.h"
#include "config/settings.h"
#include "fuzz/invariant.h"
#include "fuzz/private_folder.h"

namespace {

using namespace VTR;

constexpr int profileNumber = 7;
const std::string profileFile = "vantrel.p7.ini";
const std::string defaultSettingsFile = "[Settings]\nPort=9501\nDebug=1\n";

// A record whose slots the load must overwrite (or, for the default profile, keep in Lid):
// codes without names, out-of-range mouse modes, values that use all 16 bits.
Profile markedRecord(std::uint16_t seed) {
    Profile profile{};
    for (std::size_t slot = 0; slot < profileSlotCount; ++slot) {
        profile[slot] = static_cast<std::uint16_t>(seed * 0x9E37u + slot * 0x0101u);
    }
    return profile;
}

// What a slot becomes after a trip through the file: modes without a name read back as
// relative, key codes without a name as none; plain numbers come back as they were.
std::uint16_t afterFileTrip(std::size_t slot, std::uint16_t value) {
    if (slot == Slot::mouse) {
        return value <= MouseMode::buttons ? value : MouseMode::relative;
    }
    if (slot >= Slot::firstButton && slot < Slot::touchX) {
        return static_cast<std::uint16_t>(keyFromName(keyToName(value)));
    }
    return value;
}

bool isDefaultProfile(const Profile& profile, const Profile& before) {
    const Settings writer;
    Profile expected = before;
    // A missing file yields exactly the default profile; build one that way to compare.
    std::remove("vantrel.p8.ini");
    writer.loadProfile(expected, 8);
    std::remove("vantrel.p8.ini");
    return profile == expected;
}

void checkSettings(const std::uint8_t* data, std::size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    writeWholeFile(Settings::settingsFileName, data, size);
    Settings settings;                   // loads the file
    const int result = settings.load();  // the file as the constructor left it
    if (settings.getPort() == 0) {
        invariantBroken("port 0 after a load");
    }
    if (readWholeFile(Settings::settingsFileName) != original) {
        // Rewritten: only when unreadable, with the defaults, the user's text kept beside it.
        if (readWholeFile(Settings::settingsFileName) != defaultSettingsFile ||
            readWholeFile(std::string(Settings::settingsFileName) + ".bad") != original) {
            invariantBroken("an unreadable vantrel.ini was not replaced by the defaults and kept");
        }
    } else if (result != 0) {
        invariantBroken("a vantrel.ini that stayed as written did not load");
    }
    const std::uint16_t port = settings.getPort();
    const std::uint8_t debug = settings.getDebugLevel();
    if (settings.save() != 0 || settings.load() != 0 || settings.getPort() != port ||
        settings.getDebugLevel() != debug) {
        invariantBroken("settings changed on a trip through vantrel.ini");
    }
}

void checkProfile(const std::uint8_t* data, std::size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    writeWholeFile(profileFile, data, size);
    const Settings settings;
    const Profile before = markedRecord(static_cast<std::uint16_t>(size));
    Profile profile = before;
    const int result = settings.loadProfile(profile, profileNumber);
    if (profile[0] != before[0]) {
        invariantBroken("loadProfile touched slot 0");
    }
    if (result == 0) {
        if (readWholeFile(profileFile) != original) {
            invariantBroken("a profile file that loaded was rewritten");
        }
    } else if (result == 1) {
        if (readWholeFile(profileFile + ".bad") != original || !isDefaultProfile(profile, before)) {
            invariantBroken("an unreadable profile file was not kept or the defaults not used");
        }
    } else {
        invariantBroken("loadProfile gave neither 0 nor 1");
    }

    if (settings.saveProfile(profile, profileNumber) != 0) {
        invariantBroken("saveProfile failed");
    }
    Profile reread = markedRecord(static_cast<std::uint16_t>(size + 1));
    if (settings.loadProfile(reread, profileNumber) != 0) {
        invariantBroken("a saved profile did not load");
    }
    for (std::size_t slot = 1; slot < profileSlotCount; ++slot) {
        if (reread[slot] != afterFileTrip(slot, profile[slot])) {
            invariantBroken("a slot changed on a trip through the profile file");
        }
    }
}

void clearFolder() {
    for (const std::string& name : folderEntries()) {
        std::remove(name.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InPrivateFolder here;
    clearFolder();
    checkSettings(data, size);
    checkProfile(data, size);
    const std::vector<std::string> expected = {"vantrel.ini", "vantrel.ini.bad", "vantrel.p7.ini",
                                               "vantrel.p7.ini.bad"};
    for (const std::string& name : folderEntries()) {
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
            invariantBroken("a file was left behind");
        }
    }
    return 0;
}
