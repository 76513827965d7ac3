#include "config/settings.h"

#include <cstdio>
#include <optional>
#include <string>

#include "config/ini_dictionary.h"
#include "config/replacing_write.h"
#include "config/unreadable_file.h"

namespace VTR {

int Settings::load() {
    allow = AddressPolicy::privateRanges();
    allowText.clear();
    const IniDictionary ini(settingsFileName);
    if (!ini.isLoaded()) {
        std::fprintf(stderr, "cannot parse file: %s\n", settingsFileName);
        port = defaultPort;
        debugLevel = defaultDebugLevel;
        if (setAsideUnreadable(settingsFileName)) {
            save();
        }
        return 1;
    }
    ini.dump();
    setPort(static_cast<std::uint16_t>(ini.getInt("settings:port", defaultPort)));
    debugLevel = static_cast<std::uint8_t>(ini.getInt("settings:debug", defaultDebugLevel));
    readAllow(ini.getString("settings:allow", "private"));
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
    return writeReplacing(settingsFileName, text);
}

}  // namespace VTR
