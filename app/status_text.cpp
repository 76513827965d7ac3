#include "app/status_text.h"

#include "app/main_window.h"
#include "config/settings.h"
#include "core/int_to_string.h"
#include "core/main_loop.h"
#include "net/udp_endpoint.h"

namespace VTR {

namespace {
bool showingProblem = false;
}

std::string connectionText() {
    if (!endpoint->isConnected()) {
        return "Disconnected";
    }
    return "Connected on Port #" + intToString(settings->getPort());
}

void showConnectionState() {
    statusBar->setText(connectionText());
    showingProblem = false;
}

void showStatusProblem(const std::string& text) {
    statusBar->setText(text);
    showingProblem = true;
}

void clearStatusProblem() {
    if (showingProblem) {
        showConnectionState();
    }
}

void resetStatusText() {
    showingProblem = false;
}

}  // namespace VTR
