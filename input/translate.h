#pragma once

namespace VTR {

class Client;
class JoystickBank;

// Turns one report's button edges and turbo bits into key events, then handles the touch
// screen. The client has had setReport and update for this report; its turbo phase flips
// once per call, its touch state follows the stylus, and what it holds down afterwards is in
// its held set. What the report changes on each device that takes frames goes out as one frame.
void translate(Client& client, JoystickBank& bank);

// After the client's mapping changed: releases what it holds that none of its held buttons
// produces any more, so a remapped button leaves nothing behind under its old code.
void releaseUnmapped(Client& client, JoystickBank& bank);

// After releaseUnmapped: a held button whose code is not down (it was remapped) counts as up,
// so that the client's next report presses its new code.
void pressRemappedOnNextReport(Client& client);

}  // namespace VTR
