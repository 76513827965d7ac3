#include "core/live_files.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "config/settings.h"
#include "core/log.h"
#include "core/main_loop.h"
#include "input/translate.h"

namespace VTR {

namespace {

// The number of a profile file's name as the files are named: "vantrel.p7.ini", never
// "vantrel.p07.ini".
std::optional<std::size_t> profileNumberOf(std::string_view fileName) {
    constexpr std::string_view prefix = profileFilePrefix;
    constexpr std::string_view suffix = profileFileSuffix;
    if (!fileName.starts_with(prefix) || !fileName.ends_with(suffix)) {
        return std::nullopt;
    }
    const std::string_view digits =
        fileName.substr(prefix.size(), fileName.size() - prefix.size() - suffix.size());
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || end != digits.data() + digits.size() || number >= clientCount ||
        digits.empty() || (digits.size() > 1 && digits[0] == '0')) {
        return std::nullopt;
    }
    return number;
}

void sayRead(const std::string& fileName, int result) {
    if (result != 0) {
        return;  // the load has said why, and that the defaults are in use
    }
    const std::string text = "Read " + fileName + " again";
    std::printf("%s\n", text.c_str());
    logMessage(1, text);
}

void reloadSettings() {
    const int result = settings->load();
    logThreshold = settings->getDebugLevel();
    sayRead(Settings::settingsFileName, result);
}

void reloadProfile(std::size_t number, const std::string& fileName) {
    Client& client = *clientTable[number];
    const int result = settings->loadProfile(client.getProfile(), static_cast<int>(number));
    releaseUnmapped(client, *joystickBank);
    pressRemappedOnNextReport(client);
    layoutSentTo[number].reset();  // the handheld draws the touch buttons it was last told of
    sayRead(fileName, result);
}

}  // namespace

bool reloadFile(const std::string& fileName) {
    if (fileName == Settings::settingsFileName) {
        reloadSettings();
        return true;
    }
    const std::optional<std::size_t> number = profileNumberOf(fileName);
    if (!number || !clientTable[*number]) {
        return false;
    }
    reloadProfile(*number, fileName);
    return true;
}

void reloadAllFiles() {
    reloadSettings();
    for (std::size_t number = 0; number < clientCount; ++number) {
        if (clientTable[number]) {
            reloadProfile(number, profileFileName(static_cast<int>(number)));
        }
    }
}

}  // namespace VTR
