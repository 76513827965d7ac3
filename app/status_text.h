#pragma once

#include <string>

namespace VTR {

// "Connected on Port #" and the stored port while the endpoint is open, else "Disconnected".
std::string connectionText();

// Writes the connection text into the status bar.
void showConnectionState();

// Tells the user on the status bar that something they asked for did not fully happen; the
// text stays until the next connection text replaces it.
void showStatusProblem(const std::string& text);

// Puts the connection text back if a problem is what the status bar shows.
void clearStatusProblem();

// Forgets a shown problem; for tests.
void resetStatusText();

}  // namespace VTR
