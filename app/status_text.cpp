/*
 * Chooses what the status bar says: the endpoint's state, or a problem that takes its place while
 * the endpoint is open. The problem text is the state these functions share. The endpoint and the
 * status bar must exist before the functions that read or show them run.
 */
#include "app/status_text.h"

#include "app/file_menu.h"
#include "app/handhelds_page.h"
#include "app/main_window.h"
#include "core/int_to_string.h"
#include "core/main_loop.h"
#include "net/udp_endpoint.h"

namespace VTR {

namespace {

std::string problem;  // empty while none is shown

std::string closedText() {
    const std::string port = intToString(endpoint->getPort());
    switch (endpoint->openError()) {
        case 0:
            return "Disconnected";
        case WinsockError::addressInUse:
            return "Disconnected: port " + port + " is in use by another program";
        case WinsockError::accessDenied:
            return "Disconnected: this user may not use port " + port;
        default:
            return "Disconnected: cannot open port " + port + " (error " +
                   intToString(endpoint->openError()) + ")";
    }
}

}  // namespace

std::string connectionText() {
    if (!endpoint->isConnected()) {
        return closedText();
    }
    return "Connected on Port #" + intToString(endpoint->getPort());
}

void showEndpointState() {
    markConnectionState();
    if (!endpoint->isConnected()) {
        // Dropped before the bar is set, so the reason for the closed endpoint shows and the old
        // problem does not return on the next open.
        problem.clear();
    }
    statusBar->setText(problem.empty() ? connectionText() : problem);
    showTrayTip(endpoint->getPort());
}

void showStatusProblem(const std::string& text) {
    problem = text;
    statusBar->setText(problem);
}

void clearStatusProblem() {
    // With no problem kept, the bar already has its text and is left alone.
    if (!problem.empty()) {
        problem.clear();
        statusBar->setText(connectionText());
    }
}

// Only the kept text goes; the bar changes at the next update.
void resetStatusText() {
    problem.clear();
}

}  // namespace VTR
