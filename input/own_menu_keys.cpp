#include "input/own_menu_keys.h"

#include <chrono>
#include <optional>

namespace VTR {

namespace {
std::optional<std::int64_t> lastOwnRelease;
}  // namespace

bool opensMenuBar(KeyCode code) {
    constexpr KeyCode alt = 0x12;
    constexpr KeyCode leftAlt = 0xA4;
    constexpr KeyCode rightAlt = 0xA5;
    constexpr KeyCode f10 = 0x79;
    return code == alt || code == leftAlt || code == rightAlt || code == f10;
}

std::int64_t menuKeyClock() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void noteOwnRelease(KeyCode code, std::int64_t now) {
    if (opensMenuBar(code)) {
        lastOwnRelease = now;
    }
}

bool takeOwnMenuKeyRelease(std::int64_t now) {
    const bool own = lastOwnRelease && now - *lastOwnRelease < ownMenuKeyEchoMs;
    lastOwnRelease.reset();
    return own;
}

void forgetOwnMenuKeyRelease() {
    lastOwnRelease.reset();
}

}  // namespace VTR
