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
// Has to be the name that loadProfile and saveProfile build from profileNumber, and is repeated in
// the list of expected files at the end.
const std::string profileFile = "vantrel.p7.ini";
// Compared byte for byte with what a failed load writes, so the order of the lines counts as well.
const std::string defaultSettingsFile = "[Settings]\nPort=9501\nDebug=1\n";

// A record whose slots the load must overwrite (or, for the default profile, keep in Lid):
// codes without names, out-of-range mouse modes, values that use all 16 bits.
Profile markedRecord(std::uint16_t seed) {
    Profile profile{};
    for (std::size_t slot = 0; slot < profileSlotCount; ++slot) {
        // The cast keeps the low 16 bits. Seed 2 and slot 3 give 0x13C6E + 0x303 = 0x13F71, stored
        // as 0x3F71. Seeds that differ by one give values 0x9E37 apart in every slot, so two such
        // records never agree anywhere.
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
    if (slot == Slot::leftStick || slot == Slot::rightStick) {
        return value <= StickMode::keys ? value : StickMode::none;
    }
    if ((slot >= Slot::firstButton && slot < Slot::touchX) || slot >= Slot::leftStickKeys) {
        // Goes through the real name lookups, so a code that has several names in the table still
        // comes back as itself, while one without a name is written as KEY_NONE and read as 0.
        return static_cast<std::uint16_t>(keyFromName(keyToName(value)));
    }
    return value;
}

// The default profile's file, but for its Lid line: the defaults leave that slot as it was.
const std::string defaultProfileHead =
    "[Profile]\n"
    "Mouse=Relative\n"
    "Joy=0\n"
    "Up=KEY_UP\n"
    "Down=KEY_DOWN\n"
    "Left=KEY_LEFT\n"
    "Right=KEY_RIGHT\n"
    "A=KEY_A\n"
    "B=KEY_B\n"
    "X=KEY_X\n"
    "Y=KEY_Y\n"
    "L=KEY_L\n"
    "R=KEY_R\n"
    "Start=KEY_RETURN\n"
    "Select=KEY_RSHIFT\n";
// The Lid line belongs between the head and this part; holdsDefaultProfile puts it there before
// comparing the whole text.
const std::string defaultProfileTail =
    "Blue=KEY_1\n"
    "Yellow=KEY_2\n"
    "Red=KEY_3\n"
    "Green=KEY_4\n"
    "Touch00=KEY_NUMPAD7\n"
    "Touch01=KEY_NUMPAD7\n"
    "Touch02=KEY_NUMPAD7\n"
    "Touch03=KEY_NUMPAD7\n"
    "Touch04=KEY_NUMPAD7\n"
    "Touch05=KEY_NUMPAD7\n"
    "Touch06=KEY_NUMPAD7\n"
    "Touch07=KEY_NUMPAD7\n"
    "Touch08=KEY_NUMPAD7\n"
    "Touch09=KEY_NUMPAD7\n"
    "Touch10=KEY_NUMPAD7\n"
    "Touch11=KEY_NUMPAD7\n"
    "Touch00X=0\n"
    "Touch01X=0\n"
    "Touch02X=0\n"
    "Touch03X=0\n"
    "Touch04X=0\n"
    "Touch05X=0\n"
    "Touch06X=0\n"
    "Touch07X=0\n"
    "Touch08X=0\n"
    "Touch09X=0\n"
    "Touch10X=0\n"
    "Touch11X=0\n"
    "Touch00Y=0\n"
    "Touch01Y=0\n"
    "Touch02Y=0\n"
    "Touch03Y=0\n"
    "Touch04Y=0\n"
    "Touch05Y=0\n"
    "Touch06Y=0\n"
    "Touch07Y=0\n"
    "Touch08Y=0\n"
    "Touch09Y=0\n"
    "Touch10Y=0\n"
    "Touch11Y=0\n"
    "Touch00W=0\n"
    "Touch01W=0\n"
    "Touch02W=0\n"
    "Touch03W=0\n"
    "Touch04W=0\n"
    "Touch05W=0\n"
    "Touch06W=0\n"
    "Touch07W=0\n"
    "Touch08W=0\n"
    "Touch09W=0\n"
    "Touch10W=0\n"
    "Touch11W=0\n"
    "Touch00H=0\n"
    "Touch01H=0\n"
    "Touch02H=0\n"
    "Touch03H=0\n"
    "Touch04H=0\n"
    "Touch05H=0\n"
    "Touch06H=0\n"
    "Touch07H=0\n"
    "Touch08H=0\n"
    "Touch09H=0\n"
    "Touch10H=0\n"
    "Touch11H=0\n";

// The kept Lid value is checked twice, as a number in the record and as a name in the file. The
// two can differ: a marked code without a name stays in the record but is written as KEY_NONE. The
// other defaults are checked through the file's text.
bool holdsDefaultProfile(const Profile& profile, const Profile& before) {
    const std::string lid = std::string("Lid=") + keyToName(before[Slot::lid]) + "\n";
    return profile[Slot::lid] == before[Slot::lid] &&
           readWholeFile(profileFile) == defaultProfileHead + lid + defaultProfileTail;
}

void checkSettings(const std::uint8_t* data, std::size_t size) {
    const std::string original(reinterpret_cast<const char*>(data), size);
    writeWholeFile(Settings::settingsFileName, data, size);
    Settings settings;                   // loads the file
    // The constructor may already have replaced the file, so this second load judges what it left
    // behind, which is either the input itself or the defaults.
    const int result = settings.load();  // the file as the constructor left it
    if (settings.getPort() == 0) {
        invariantBroken("port 0 after a load");
    }
    // Tells the two permitted outcomes apart: the input is still there and must load, or it was
    // set aside under .bad and the defaults stand in its place.
    if (readWholeFile(Settings::settingsFileName) != original) {
        // Rewritten: only when unreadable, with the defaults, the user's text kept beside it.
        if (readWholeFile(Settings::settingsFileName) != defaultSettingsFile ||
            readWholeFile(std::string(Settings::settingsFileName) + ".bad") != original) {
            invariantBroken("an unreadable vantrel.ini was not replaced by the defaults and kept");
        }
    } else if (result != 0) {
        invariantBroken("a vantrel.ini that stayed as written did not load");
    }
    // Taken before the save, because the load below overwrites both values. The conditions run
    // from left to right, so the comparison sees what was read back from the saved file.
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
    // Finds the vantrel.ini that checkSettings saved last, so checkSettings has to run first.
    const Settings settings;
    const Profile before = markedRecord(static_cast<std::uint16_t>(size));
    Profile profile = before;
    const int result = settings.loadProfile(profile, profileNumber);
    // Slot 0 is not stored in the file, so it must survive a good load and a fall back to the
    // defaults alike.
    if (profile[0] != before[0]) {
        invariantBroken("loadProfile touched slot 0");
    }
    if (result == 0) {
        // A result of 0 promises that the user's file was read and not touched, down to the last
        // byte.
        if (readWholeFile(profileFile) != original) {
            invariantBroken("a profile file that loaded was rewritten");
        }
    } else if (result == 1) {
        // A result of 1 means the defaults are in use: the input must be found whole under .bad,
        // and the new file must hold the default text.
        if (readWholeFile(profileFile + ".bad") != original ||
            !holdsDefaultProfile(profile, before)) {
            invariantBroken("an unreadable profile file was not kept or the defaults not used");
        }
    } else {
        invariantBroken("loadProfile gave neither 0 nor 1");
    }

    // Whatever the first load left, parsed values or defaults, is now saved and read back.
    if (settings.saveProfile(profile, profileNumber) != 0) {
        invariantBroken("saveProfile failed");
    }
    // Marked with the next seed, so a slot that the load skips keeps a value other than the first
    // record's. With 10 bytes of input the seeds are 10 and 11.
    Profile reread = markedRecord(static_cast<std::uint16_t>(size + 1));
    if (settings.loadProfile(reread, profileNumber) != 0) {
        invariantBroken("a saved profile did not load");
    }
    for (std::size_t slot = 1; slot < profileSlotCount; ++slot) {
        // The first record may still hold values without a name, such as a kept Lid code, so it is
        // compared as the file would give it back and not directly.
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
    // A .bad file from the previous input could otherwise pass for one that this input produced.
    clearFolder();
    checkSettings(data, size);
    checkProfile(data, size);
    // The names that may be present, not ones that must be: an input that loads leaves no .bad
    // file. Anything else, such as a temporary file from a save, breaks the invariant.
    const std::vector<std::string> expected = {"vantrel.ini", "vantrel.ini.bad", "vantrel.p7.ini",
                                               "vantrel.p7.ini.bad"};
    for (const std::string& name : folderEntries()) {
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) {
            invariantBroken("a file was left behind");
        }
    }
    return 0;
}
