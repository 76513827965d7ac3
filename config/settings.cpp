#include "config/settings.h"

#include <cstdio>
#include <string>

#include "config/ini_dictionary.h"
#include "config/replacing_write.h"
#include "config/unreadable_file.h"

namespace VTR {

int Settings::load() {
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
    return 0;
}

int Settings::save() const {
    const std::string text =
        "[Settings]\nPort=" + std::to_string(port) + "\nDebug=" + std::to_string(debugLevel) + "\n";
    return writeReplacing(settingsFileName, text);
}

}  // namespace VTR
