#pragma once

#include <cstdint>

namespace VTR {

class Client;
class JoystickBank;

// One touch for the whole program, shared by all clients.
extern std::uint16_t touching;  // 1 while a touch is in progress
extern std::uint16_t anchorX;   // the touch point last accepted, 0 while no touch
extern std::uint16_t anchorY;

// Normalised absolute position of a touch point, with 5 units of margin at each edge.
std::int32_t absoluteX(std::uint8_t x);
std::int32_t absoluteY(std::uint8_t y);

// Moves the mouse or fires touch buttons by the profile's mouse mode; the last step of
// translate.
void handleTouchScreen(Client& client, JoystickBank& bank);

void resetTouchState();

}  // namespace VTR
