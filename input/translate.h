#pragma once

namespace VTR {

class Client;
class JoystickBank;

// Turns one report's button edges and turbo bits into key events, then handles the touch
// screen. The client has had setReport and update for this report; its turbo phase flips
// once per call and its touch state follows the stylus.
void translate(Client& client, JoystickBank& bank);

}  // namespace VTR
