#include "app/settings_page.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/file_menu.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "app/status_text.h"
#include "config/settings.h"
#include "core/int_to_string.h"
#include "core/main_loop.h"

namespace VTR {

GUI::Label* portLabel = nullptr;
GUI::Edit* portEdit = nullptr;

namespace {
constexpr int lowestPort = 1;
constexpr int highestPort = 65534;
constexpr DWORD digitsOnly = 0x2000;  // ES_NUMBER
// Up to the field's left edge: 20 pixels cut the caption to "Por" in the message font.
constexpr int portLabelWidth = 30;
}  // namespace

void createSettingsPage() {
    portText = intToString(settings->getPort());
    portLabel = makeControl<GUI::Label>("Port", pageLeft, 15, portLabelWidth, 16);
    mainWindow.append(portLabel);
    portEdit = makeControl<GUI::Edit>(portText, pageLeft + 30, layoutMargin,
                                      windowWidth - pageLeft - 2 * layoutMargin - 30, 25);
    mainWindow.append(portEdit, portEditFunction);
    portEdit->setStyle(portEdit->getStyle() | digitsOnly);
    settingsGroup[0] = portLabel;
    settingsGroup[1] = portEdit;
}

void portEditFunction(HWND, UINT, WPARAM, LPARAM) {
    const std::string text = portEdit->getText();
    const int value = std::atoi(text.c_str());
    if (value < lowestPort || value > highestPort) {
        portEdit->setText(portText);
    } else {
        portText = text;
    }
    settings->setPort(static_cast<std::uint16_t>(std::atoi(portText.c_str())));
    if (settings->save() == 0) {
        settings->load();
        showConnectionState();
    } else {
        // Reading the old file back would leave the field showing a port that is not in use.
        showStatusProblem("Port " + intToString(settings->getPort()) +
                          " not saved: cannot write vantrel.ini");
    }
    markConnectionState();
    std::printf("%i:%s\n", value, portText.c_str());
}

}  // namespace VTR
