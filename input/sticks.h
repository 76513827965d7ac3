#pragma once

#include <cstdint>

namespace VTR {

class Client;
class JoystickBank;
struct StickReport;

// How often the loop moves the mouse while a stick that drives it is deflected.
inline constexpr int stickMouseStepMs = 8;
// The mouse's speed at full deflection, in pixels (mickeys) per second.
inline constexpr double stickMouseTopSpeed = 1200.0;

// Takes a phone's sticks for client under its profile: a joystick's axes, keys pressed past
// half deflection, or the position the mouse follows from now on (moveStickMouse). What the
// sticks pressed goes into the client's held set, as a button's does.
void translateSticks(Client& client, JoystickBank& bank, const StickReport& report,
                     std::int64_t now);

// Whether the client's sticks move the mouse now, so that the loop steps it.
bool sticksMoveMouse(const Client& client);
// One step of the mouse for the time since the last one: speed grows with the square of the
// deflection, the fraction of a pixel is carried to the next step.
void moveStickMouse(Client& client, std::int64_t now);

// Both sticks back to the centre: axes centred, their keys released, the mouse stopped.
void centreSticks(Client& client, JoystickBank& bank);

}  // namespace VTR
