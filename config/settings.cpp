#include "config/settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "config/ini_dictionary.h"
#include "config/replacing_write.h"
#include "config/unreadable_file.h"

namespace VTR {

namespace {

struct InjectorName {
    InjectorChoice choice;
    const char* name;
};
// In the order of InjectorChoice.
constexpr InjectorName injectorNames[] = {
    {InjectorChoice::automatic, "auto"},
    {InjectorChoice::x11, "x11"},
    {InjectorChoice::sendInput, "sendinput"},
};

// An unknown value is reported and read as auto; names match in any case.
InjectorChoice readInjector(const IniDictionary& ini) {
    std::string value = ini.getString("settings:injector", "auto");
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const InjectorName& entry : injectorNames) {
        if (value == entry.name) {
            return entry.choice;
        }
    }
    std::fprintf(stderr, "unknown Injector \"%s\" in %s, using auto\n", value.c_str(),
                 Settings::settingsFileName);
    return InjectorChoice::automatic;
}

const char* nameOf(InjectorChoice choice) {
    return injectorNames[static_cast<int>(choice)].name;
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
        injector = InjectorChoice::automatic;
        if (setAsideUnreadable(settingsFileName)) {
            save();
        }
        return 1;
    }
    ini.dump();
    setPort(static_cast<std::uint16_t>(ini.getInt("settings:port", defaultPort)));
    debugLevel = static_cast<std::uint8_t>(ini.getInt("settings:debug", defaultDebugLevel));
    readAllow(ini.getString("settings:allow", "private"));
    injector = readInjector(ini);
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
    if (!allowText.empty()) {
        text += "Allow=" + allowText + "\n";
    }
    if (injector != InjectorChoice::automatic) {
        text += std::string("Injector=") + nameOf(injector) + "\n";
    }
    return writeReplacing(settingsFileName, text);
}

}  // namespace VTR
