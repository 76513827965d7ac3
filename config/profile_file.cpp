/*
 * Converts a profile's slots to the lines of a "[Profile]" section and back. slotKey names each
 * slot for both directions, readSlot and slotText convert its value, and the sticks have readers
 * and writers of their own. loadProfile fills the profile from the file and then reports names
 * that are no keys, or falls back to the built-in mapping when the file does not load. saveProfile
 * builds the whole text before writeReplacing gets it.
 */
#include "config/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "config/ini_dictionary.h"
#include "config/ini_line_of.h"
#include "config/key_names.h"
#include "config/replacing_write.h"
#include "config/unreadable_file.h"
#include "core/log.h"

namespace VTR {

namespace {

constexpr std::size_t firstFileSlot = Slot::mouse;  // slot 0 is never read or written
constexpr std::size_t touchRectangle = Slot::touchX;
constexpr std::size_t handheldSlotEnd = Slot::touchEnd;  // the slots every file writes

// slotKey picks the name by the slot's distance from Slot::firstButton, so this order has to
// follow the button slots; swapping two names would swap those buttons in existing files.
constexpr const char* buttonKeys[Slot::buttonCount] = {
    "Up", "Down",  "Left",   "Right", "A",    "B",      "X",   "Y",    "L",
    "R",  "Start", "Select", "Lid",   "Blue", "Yellow", "Red", "Green"};
constexpr char rectangleSuffixes[] = {'X', 'Y', 'W', 'H'};

// The key of a slot as the file writes it; lookups fold case, so the same text finds it.
std::string slotKey(std::size_t slot) {
    if (slot == Slot::mouse) {
        return "Mouse";
    }
    if (slot == Slot::joy) {
        return "Joy";
    }
    if (slot < Slot::touchKey) {
        return buttonKeys[slot - Slot::firstButton];
    }
    // Touch slots lie in blocks of touchButtonCount: the key codes, then X, Y, W and H from
    // touchRectangle on. The remainder is the button and, in the rectangle blocks, the quotient
    // picks the suffix: button 3 is "Touch03" in the first block and "Touch03Y" in the Y block.
    // This holds only while touchRectangle is a whole number of blocks past touchKey.
    const std::size_t button = (slot - Slot::touchKey) % Slot::touchButtonCount;
    std::string key = "Touch";
    key += static_cast<char>('0' + button / 10);
    key += static_cast<char>('0' + button % 10);
    if (slot >= touchRectangle) {
        key += rectangleSuffixes[(slot - touchRectangle) / Slot::touchButtonCount];
    }
    return key;
}

// Buttons and touch keys are stored as key codes and written as names; the rectangles behind them
// are plain numbers.
bool holdsKeyCode(std::size_t slot) {
    return slot >= Slot::firstButton && slot < touchRectangle;
}

// Compared whole and with case, so "absolute" reads as relative, like any other unknown text.
std::uint16_t mouseModeFromText(const std::string& text) {
    if (text == "Absolute") {
        return MouseMode::absolute;
    }
    if (text == "Buttons") {
        return MouseMode::buttons;
    }
    return MouseMode::relative;
}

const char* mouseModeText(std::uint16_t mode) {
    switch (mode) {
        case MouseMode::absolute:
            return "Absolute";
        case MouseMode::buttons:
            return "Buttons";
        default:
            return "Relative";
    }
}

// Ties the slots of one stick to its two keys in the file; keySlots is the first of
// stickDirectionCount slots in a row.
struct StickKeys {
    std::size_t modeSlot;
    std::size_t keySlots;
    const char* modeKey;
    const char* keysKey;
};
constexpr StickKeys stickKeys[] = {
    {Slot::leftStick, Slot::leftStickKeys, "LeftStick", "LeftStickKeys"},
    {Slot::rightStick, Slot::rightStickKeys, "RightStick", "RightStickKeys"},
};
// A name's position is the mode number kept in the profile, so reordering the names would change
// what stored modes mean.
constexpr const char* stickModeNames[] = {"None", "Joystick", "Mouse", "Keys"};

// Whole and case-sensitive, as the mouse mode is read; anything else drives nothing.
std::uint16_t stickModeFromText(const std::string& text) {
    for (std::uint16_t mode = 0; mode < std::size(stickModeNames); ++mode) {
        if (text == stickModeNames[mode]) {
            return mode;
        }
    }
    return StickMode::none;
}

const char* stickModeText(std::uint16_t mode) {
    return mode < std::size(stickModeNames) ? stickModeNames[mode] : stickModeNames[0];
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// "KEY_W,KEY_S,KEY_A,KEY_D": up, down, left, right; a missing or unknown name is none.
void readStickKeys(const std::string& text, Profile& profile, std::size_t firstSlot) {
    std::size_t from = 0;
    for (std::size_t direction = 0; direction < Slot::stickDirectionCount; ++direction) {
        std::uint16_t code = 0;
        // After the last name from is size + 1, so the remaining directions get 0 instead of
        // keeping an old code. "KEY_W,KEY_S" has 11 characters: from goes 0, 6, 12, and left and
        // right are cleared.
        if (from <= text.size()) {
            const std::size_t comma = std::min(text.find(',', from), text.size());
            code = static_cast<std::uint16_t>(
                keyFromName(trimmed(text.substr(from, comma - from)).c_str()));
            from = comma + 1;
        }
        profile[firstSlot + direction] = code;
    }
}

std::string stickKeysText(const Profile& profile, std::size_t firstSlot) {
    std::string text;
    for (std::size_t direction = 0; direction < Slot::stickDirectionCount; ++direction) {
        // A direction without a key still gets a name, since only the position in the list tells
        // the directions apart.
        text += std::string(direction == 0 ? "" : ",") + keyToName(profile[firstSlot + direction]);
    }
    return text;
}

// Absent keys read as "None" and an empty list, so a file without sticks clears whatever the
// profile held for them.
void readSticks(const IniDictionary& ini, Profile& profile) {
    for (const StickKeys& stick : stickKeys) {
        const std::string mode = std::string("profile:") + stick.modeKey;
        profile[stick.modeSlot] = stickModeFromText(ini.getString(mode.c_str(), "None"));
        const std::string keys = std::string("profile:") + stick.keysKey;
        readStickKeys(ini.getString(keys.c_str(), ""), profile, stick.keySlots);
    }
}

// Only what differs from the default is written, so files without sticks stay as they were.
std::string sticksText(const Profile& profile) {
    std::string text;
    for (const StickKeys& stick : stickKeys) {
        if (profile[stick.modeSlot] != StickMode::none) {
            text +=
                std::string(stick.modeKey) + "=" + stickModeText(profile[stick.modeSlot]) + "\n";
        }
        // One mapped direction is enough to write the list, whatever the mode, so the keys survive
        // a switch to another mode.
        bool anyKey = false;
        for (std::size_t direction = 0; direction < Slot::stickDirectionCount; ++direction) {
            anyKey = anyKey || profile[stick.keySlots + direction] != 0;
        }
        if (anyKey) {
            text +=
                std::string(stick.keysKey) + "=" + stickKeysText(profile, stick.keySlots) + "\n";
        }
    }
    return text;
}

// Read as atoi reads (decimal only, leading blanks and a sign); strtol keeps overflow defined.
std::uint16_t decimalFromText(const std::string& text) {
    // The cast keeps the low 16 bits: "65537" becomes 1 and "-1" becomes 65535. Text that does not
    // start with a number gives 0.
    return static_cast<std::uint16_t>(std::strtol(text.c_str(), nullptr, 10));
}

std::uint16_t readSlot(const IniDictionary& ini, std::size_t slot) {
    const std::string key = "profile:" + slotKey(slot);
    if (slot == Slot::mouse) {
        return mouseModeFromText(ini.getString(key.c_str(), "Relative"));
    }
    // An unknown name turns into code 0 silently here; sayUnknownKeyNames goes over the same keys
    // to report it.
    if (holdsKeyCode(slot)) {
        const char* fallback = slot < Slot::touchKey ? "Key_None" : "0";
        return static_cast<std::uint16_t>(
            keyFromName(ini.getString(key.c_str(), fallback).c_str()));
    }
    return decimalFromText(ini.getString(key.c_str(), "0"));
}

// The file and, when its text still holds it, the line that set key to value.
std::string placeOf(const std::string& fileName, const std::string& key, const std::string& value) {
    const std::optional<int> line = iniLineOf(fileName.c_str(), "profile", key, value);
    return line ? fileName + " line " + std::to_string(*line) : fileName;
}

void sayNoKey(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    logMessage(1, text);
}

// A key value that names no key reads as none, as it always has; the user learns which line
// made a button dead, since a typo (KEY_ENTR) or a number without a name (JOY_17) looks
// like a mapping in the file.
void sayUnknownKeyNames(const IniDictionary& ini, const std::string& fileName) {
    for (std::size_t slot = Slot::firstButton; slot < touchRectangle; ++slot) {
        const std::string key = slotKey(slot);
        // The empty fallback marks an absent key, which is no mistake and gets no message.
        const std::string value = ini.getString(("profile:" + key).c_str(), "");
        // keyFromName cannot tell a typo from KEY_NONE written on purpose, as it gives 0 for an
        // unknown name too; isKeyName can.
        if (!value.empty() && !isKeyName(value.c_str())) {
            sayNoKey(placeOf(fileName, key, value) + ": " + key + "=" + value +
                     " is no key name; " + key + " does nothing");
        }
    }
    for (const StickKeys& stick : stickKeys) {
        const std::string value =
            ini.getString((std::string("profile:") + stick.keysKey).c_str(), "");
        for (std::size_t from = 0; from < value.size();) {
            const std::size_t comma = std::min(value.find(',', from), value.size());
            const std::string name = trimmed(value.substr(from, comma - from));
            from = comma + 1;
            // Empty names are passed over: "KEY_W,,KEY_A" leaves the second direction without a
            // key and without a message.
            if (!name.empty() && !isKeyName(name.c_str())) {
                // placeOf needs the whole list, because iniLineOf compares the complete value of a
                // line, not one name in it.
                sayNoKey(placeOf(fileName, stick.keysKey, value) + ": " + name + " in " +
                         stick.keysKey + "=" + value +
                         " is no key name; that direction does nothing");
            }
        }
    }
}

// The counterpart of readSlot, with the same split into mouse mode, key names and numbers; a
// change to one needs the same change in the other, or saved files no longer load as they were.
std::string slotText(const Profile& profile, std::size_t slot) {
    const std::uint16_t value = profile[slot];
    if (slot == Slot::mouse) {
        return mouseModeText(value);
    }
    if (holdsKeyCode(slot)) {
        return keyToName(value);
    }
    return std::to_string(value);
}

// The Lid slot is left as it was: the built-in profile has never set it.
void putDefaultProfile(Profile& profile) {
    profile[Slot::mouse] = MouseMode::relative;
    profile[Slot::joy] = 0;
    profile[Slot::up] = 0x26;      // KEY_UP
    profile[Slot::down] = 0x28;    // KEY_DOWN
    profile[Slot::left] = 0x25;    // KEY_LEFT
    profile[Slot::right] = 0x27;   // KEY_RIGHT
    profile[Slot::a] = 0x41;       // KEY_A
    profile[Slot::b] = 0x42;       // KEY_B
    profile[Slot::x] = 0x58;       // KEY_X
    profile[Slot::y] = 0x59;       // KEY_Y
    profile[Slot::l] = 0x4C;       // KEY_L
    profile[Slot::r] = 0x52;       // KEY_R
    profile[Slot::start] = 0x0D;   // KEY_RETURN
    profile[Slot::select] = 0xA1;  // KEY_RSHIFT
    profile[Slot::blue] = 0x31;    // KEY_1
    profile[Slot::yellow] = 0x32;  // KEY_2
    profile[Slot::red] = 0x33;     // KEY_3
    profile[Slot::green] = 0x34;   // KEY_4
    for (std::size_t button = 0; button < Slot::touchButtonCount; ++button) {
        profile[Slot::touchKey + button] = 0x67;  // KEY_NUMPAD7
    }
    // Runs to profileSlotCount rather than handheldSlotEnd, so that slots beyond those every file
    // writes are cleared as well.
    for (std::size_t slot = touchRectangle; slot < profileSlotCount; ++slot) {
        profile[slot] = 0;
    }
}

}  // namespace

std::string profileFileName(int number) {
    // Only the low byte of the number counts: 256 names the same file as 0, and -1 the same as
    // 255.
    return std::string(profileFilePrefix) + std::to_string(number & 0xFF) +
           std::string(profileFileSuffix);
}

// Returns 0 when the file was read and 1 when profile got the built-in mapping instead.
int Settings::loadProfile(Profile& profile, int number) const {
    const std::string fileName = profileFileName(number);
    const IniDictionary ini(fileName.c_str());
    if (!ini.isLoaded()) {
        std::fprintf(stderr, "cannot parse file: %s\n", fileName.c_str());
        putDefaultProfile(profile);
        // The defaults, already in profile by now, are saved only when setAsideUnreadable returns
        // true; otherwise nothing is written over what stands at fileName. The result stays 1
        // whether or not the save succeeds.
        if (setAsideUnreadable(fileName)) {
            saveProfile(profile, number);
        }
        return 1;
    }
    // Dumped twice: the error stream has always shown a loaded profile that way.
    ini.dump();
    ini.dump();
    // Each slot in the range is assigned, with a fallback for an absent key, so none keeps its
    // value from a profile loaded earlier.
    for (std::size_t slot = firstFileSlot; slot < handheldSlotEnd; ++slot) {
        profile[slot] = readSlot(ini, slot);
    }
    sayUnknownKeyNames(ini, fileName);
    readSticks(ini, profile);
    return 0;
}

int Settings::saveProfile(const Profile& profile, int number) const {
    // Reading asks for "profile:" keys, which match this header because section names are compared
    // in lower case.
    std::string text = "[Profile]\n";
    for (std::size_t slot = firstFileSlot; slot < handheldSlotEnd; ++slot) {
        text += slotKey(slot) + "=" + slotText(profile, slot) + "\n";
    }
    // The stick lines have to stay under the same header, since readSticks looks them up in that
    // section.
    text += sticksText(profile);
    return writeReplacing(profileFileName(number), text);
}

}  // namespace VTR
