#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/address_policy.h"
#include "core/backend_ways.h"
#include "core/profile.h"
#include "net/default_port.h"

namespace VTR {

// A profile's file in the working folder: "vantrel.p7.ini" for profile 7, the number in
// decimal without leading zeros.
inline constexpr std::string_view profileFilePrefix = "vantrel.p";
inline constexpr std::string_view profileFileSuffix = ".ini";
// The file of profile number's low 8 bits.
std::string profileFileName(int number);

// The port, debug level, allowed senders, injector and joystick device from vantrel.ini in the
// working folder; also the way profiles are read from and written to their own files.
class Settings {
public:
    static constexpr std::uint8_t defaultDebugLevel = 1;
    static constexpr const char* settingsFileName = "vantrel.ini";
    // How long a silent handheld keeps its buttons held on the PC; 0 keeps them for good.
    static constexpr int defaultReleaseAfterMs = 1000;
    static constexpr int longestReleaseAfterMs = 3600 * 1000;

    Settings() { load(); }

    // 0 when the file was read, 1 when it could not be: defaults set and written, after an
    // existing unreadable file was kept as vantrel.ini.bad.
    int load();
    // 0 on success, 1 when the file cannot be written (it then keeps its old bytes).
    int save() const;

    std::uint16_t getPort() const { return port; }
    void setPort(std::uint16_t p) { port = p == 0 ? defaultPort : p; }
    std::uint8_t getDebugLevel() const { return debugLevel; }
    // The TCP port of the page for phones (WebPort); 0, the default, serves nothing.
    std::uint16_t getWebPort() const { return webPort; }
    void setWebPort(std::uint16_t p) { webPort = p; }
    // Milliseconds, 0 for never. A value that cannot be read is reported and the default used.
    int getReleaseAfter() const { return releaseAfterMs; }
    // Who may send (Allow); private addresses unless the file names others.
    const AddressPolicy& getAllow() const { return allow; }
    // The Allow value as the file has it; empty for the default, which is not written.
    const std::string& getAllowText() const { return allowText; }
    // A row of injectorWays or auto; written back only when not auto, so a default file keeps
    // its bytes.
    const std::string& getInjector() const { return injector; }
    // The XKB layout of the uinput keyboard as written ("de", "us(dvorak)"); empty when not
    // set, and then not written.
    const std::string& getKeyboardLayout() const { return keyboardLayout; }
    // A row of joystickWays or auto; written back only when not auto, as the injector is.
    const std::string& getJoystick() const { return joystick; }

    // 0 when vantrel.p<n>.ini (n the low 8 bits of number) was read, 1 when the default
    // profile was put in and written, after an existing unreadable file was kept as .bad.
    int loadProfile(Profile& profile, int number) const;
    // 0 on success, 1 when the file cannot be written (it then keeps its old bytes).
    int saveProfile(const Profile& profile, int number) const;

private:
    void readAllow(const std::string& text);

    std::uint16_t port = defaultPort;
    std::uint8_t debugLevel = defaultDebugLevel;
    std::uint16_t webPort = 0;
    int releaseAfterMs = defaultReleaseAfterMs;
    AddressPolicy allow = AddressPolicy::privateRanges();
    std::string allowText;
    std::string injector{automaticWay};
    std::string keyboardLayout;
    std::string joystick{automaticWay};
};

}  // namespace VTR
