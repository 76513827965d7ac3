#pragma once

#include <cstdint>

namespace VTR {

class Client;
class JoystickBank;

// Normalised absolute position of a touch point, with 5 units of margin at each edge.
std::int32_t absoluteX(std::uint8_t x);
std::int32_t absoluteY(std::uint8_t y);

// Moves the mouse or fires touch buttons by the profile's mouse mode, measuring against the
// client's own anchor; the last step of translate.
void handleTouchScreen(Client& client, JoystickBank& bank);

}  // namespace VTR
