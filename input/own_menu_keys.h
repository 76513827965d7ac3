#pragma once

#include <cstdint>

#include "core/key_code.h"

namespace VTR {

// How long after this program released an Alt or F10 the menu bar that a window opens from
// the keyboard counts as opened by that release: the key reaches the window in front through
// the system (the X server, the input queue), a little after it was sent.
inline constexpr std::int64_t ownMenuKeyEchoMs = 500;

// The keys that open a window's menu bar from the keyboard when pressed and released alone.
bool opensMenuBar(KeyCode code);

// Steady milliseconds, the clock of the note below.
std::int64_t menuKeyClock();

// Notes that this program released code at now; only the keys that open a menu bar count.
void noteOwnRelease(KeyCode code, std::int64_t now);

// Whether a menu bar about to open from the keyboard at now follows this program's own release
// of an Alt or F10: the latest was less than ownMenuKeyEchoMs before now and not asked about
// yet. Asking forgets it, so that a person's Alt right after opens the menu bar again.
bool takeOwnMenuKeyRelease(std::int64_t now);

// Forgets any release noted; for tests.
void forgetOwnMenuKeyRelease();

}  // namespace VTR
