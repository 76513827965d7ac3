#include "config/settings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "config/ini_dictionary.h"
#include "config/replacing_write.h"
#include "config/unreadable_file.h"

namespace VTR {

namespace {

// The way a setting names, as its table writes it; auto, after a line on the error stream,
// for a name the table lacks. Names match in any case.
template <typename Way, std::size_t rows>
std::string readWay(const IniDictionary& ini, const char* key, const char* setting,
                    const Way (&ways)[rows]) {
    std::string value = ini.getString(key, "auto");
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (value == automaticWay) {
        return value;
    }
    for (const Way& way : ways) {
        if (value == way.name) {
            return value;
        }
    }
    std::fprintf(stderr, "unknown %s \"%s\" in %s, using auto\n", setting, value.c_str(),
                 Settings::settingsFileName);
    return std::string(automaticWay);
}

// A C integer constant from 0 to the longest wait, or the default after a line on the error
// stream: a typo must not turn into "never".
int readReleaseAfter(const IniDictionary& ini) {
    const std::string text = ini.getString("settings:releaseafter", "");
    if (text.empty()) {
        return Settings::defaultReleaseAfterMs;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || value < 0 || value > Settings::longestReleaseAfterMs) {
        std::fprintf(stderr,
                     "%s: ReleaseAfter=%s is not a number of milliseconds from 0 to %d; "
                     "using %d\n",
                     Settings::settingsFileName, text.c_str(), Settings::longestReleaseAfterMs,
                     Settings::defaultReleaseAfterMs);
        return Settings::defaultReleaseAfterMs;
    }
    return static_cast<int>(value);
}

// A port from 1 to 65535, or 0 (off) after a line on the error stream: a typo must not open
// a port nobody asked for.
std::uint16_t readWebPort(const IniDictionary& ini) {
    const std::string text = ini.getString("settings:webport", "");
    if (text.empty()) {
        return 0;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < 0 || value > 65535) {
        std::fprintf(stderr, "%s: WebPort=%s is not a port from 1 to 65535; the web page is off\n",
                     Settings::settingsFileName, text.c_str());
        return 0;
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

int Settings::load() {
    allow = AddressPolicy::privateRanges();
    allowText.clear();
    const IniDictionary ini(settingsFileName);
    if (!ini.isLoaded()) {
        std::fprintf(stderr, "cannot parse file: %s\n", settingsFileName);
        port = defaultPort;
        debugLevel = defaultDebugLevel;
        webPort = 0;
        injector = automaticWay;
        keyboardLayout.clear();
        joystick = automaticWay;
        releaseAfterMs = defaultReleaseAfterMs;
        if (setAsideUnreadable(settingsFileName)) {
            save();
        }
        return 1;
    }
    ini.dump();
    setPort(static_cast<std::uint16_t>(ini.getInt("settings:port", defaultPort)));
    debugLevel = static_cast<std::uint8_t>(ini.getInt("settings:debug", defaultDebugLevel));
    releaseAfterMs = readReleaseAfter(ini);
    webPort = readWebPort(ini);
    readAllow(ini.getString("settings:allow", "private"));
    injector = readWay(ini, "settings:injector", "Injector", injectorWays);
    // Checked where it is used: only the uinput keyboard needs it.
    keyboardLayout = ini.getString("settings:keyboardlayout", "");
    joystick = readWay(ini, "settings:joystick", "Joystick", joystickWays);
    return 0;
}

// An unreadable value falls back to private, never to any, and is kept for the next save so
// that what was typed by hand is not lost.
void Settings::readAllow(const std::string& text) {
    const std::optional<AddressPolicy> policy = AddressPolicy::parse(text);
    if (!policy) {
        std::fprintf(stderr, "%s: Allow=%s cannot be read; only private addresses may send\n",
                     settingsFileName, text.c_str());
        allowText = text;
        return;
    }
    allow = *policy;
    if (allow != AddressPolicy::privateRanges()) {
        allowText = text;
    }
}

int Settings::save() const {
    std::string text =
        "[Settings]\nPort=" + std::to_string(port) + "\nDebug=" + std::to_string(debugLevel) + "\n";
    // Only what differs from its default, so a default file keeps its bytes.
    if (releaseAfterMs != defaultReleaseAfterMs) {
        text += "ReleaseAfter=" + std::to_string(releaseAfterMs) + "\n";
    }
    if (webPort != 0) {
        text += "WebPort=" + std::to_string(webPort) + "\n";
    }
    if (!allowText.empty()) {
        text += "Allow=" + allowText + "\n";
    }
    if (injector != automaticWay) {
        text += "Injector=" + injector + "\n";
    }
    if (!keyboardLayout.empty()) {
        text += "KeyboardLayout=" + keyboardLayout + "\n";
    }
    if (joystick != automaticWay) {
        text += "Joystick=" + joystick + "\n";
    }
    return writeReplacing(settingsFileName, text);
}

}  // namespace VTR
