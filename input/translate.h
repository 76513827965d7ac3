#pragma once

namespace VTR {

class Client;
class JoystickBank;

// Flipped once per translated report, whichever profile it came from; starts false.
extern bool turboPhase;

// Turns one report's button edges and turbo bits into key events, then handles the touch
// screen. The client has had setReport and update for this report.
void translate(const Client& client, JoystickBank& bank);

// Puts turboPhase and the touch state back as at start-up; for tests.
void resetInputState();

}  // namespace VTR
