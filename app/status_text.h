#pragma once

#include <string>

namespace VTR {

// While the endpoint is open, "Connected on Port #" and the port it is bound to; while it is
// closed, "Disconnected", followed by the reason when the latest open failed.
std::string connectionText();

// Shows the endpoint's real state in the File menu's mark, on the status bar and in the tray
// icon's tip; runs after every open and close. A closed endpoint always shows as closed; while
// it is open, a problem the user was told about stays on the bar.
void showEndpointState();

// Tells the user on the status bar that something they asked for did not fully happen; the
// text stays until the endpoint closes or clearStatusProblem.
void showStatusProblem(const std::string& text);

// Puts the connection text back if a problem is what the status bar shows.
void clearStatusProblem();

// Forgets a shown problem; for tests.
void resetStatusText();

}  // namespace VTR
