#include "app/settings_page.h"

#include <cstdio>
#include <string>

#include "app/layout.h"
#include "app/main_window.h"
#include "app/start_with_windows.h"
#include "app/status_text.h"
#include "config/port_text.h"
#include "config/settings.h"
#include "core/int_to_string.h"
#include "core/main_loop.h"

namespace VTR {

GUI::Label* portLabel = nullptr;
GUI::Edit* portEdit = nullptr;
GUI::CheckButton* startWithWindowsCheckButton = nullptr;
UINT portPauseMs = 1000;

namespace {

constexpr DWORD digitsOnly = 0x2000;  // ES_NUMBER
constexpr WPARAM portDigits = 5;
constexpr UINT_PTR pauseTimer = 1;
constexpr int portLabelTop = 15;
constexpr int rowHeight = 16;
constexpr int fieldHeight = 25;

// The stored port could not be written to vantrel.ini; the next entry tries again.
bool portUnsaved = false;

void CALLBACK pauseElapsed(HWND, UINT, UINT_PTR, DWORD) {
    applyPortEdit();
}

void portEditDone(HWND, UINT, WPARAM, LPARAM) {
    applyPortEdit();
}

void storePort(std::uint16_t port) {
    settings->setPort(port);
    if (settings->save() != 0) {
        // Reading the old file back would leave the field showing a port that is not in use.
        portUnsaved = true;
        showStatusProblem("Port " + intToString(port) + " not saved: cannot write vantrel.ini");
        return;
    }
    portUnsaved = false;
    settings->load();
    clearStatusProblem();
}

}  // namespace

void createSettingsPage() {
    // Made later, after the other pages (appendStartWithWindowsBox).
    startWithWindowsCheckButton = nullptr;
    portText = intToString(settings->getPort());
    portLabel = makeControl<GUI::Label>("Port", pageLeft, portLabelTop, 20, rowHeight);
    appendToWindow(portLabel);
    fitSettingsPage();
    portEdit = makeControl<GUI::Edit>(portText, pageLeft + 30, layoutMargin,
                                      windowWidth - pageLeft - 2 * layoutMargin - 30, fieldHeight);
    appendToWindow(portEdit, portEditFunction);
    portEdit->setStyle(portEdit->getStyle() | digitsOnly);
    SendMessageA(portEdit->getWindowHandle(), EM_LIMITTEXT, portDigits, 0);
    portEdit->setDoneFunction(portEditDone);
    portUnsaved = false;
    settingsGroup[0] = portLabel;
    settingsGroup[1] = portEdit;
}

void appendStartWithWindowsBox() {
    startWithWindowsCheckButton = appendToWindow(
        makeControl<GUI::CheckButton>("Start with Windows", pageLeft,
                                      2 * layoutMargin + fieldHeight, 150, rowHeight),
        startWithWindowsCheckButtonFunction);
    startWithWindowsCheckButton->fitToText();
    startWithWindowsCheckButton->setCheck(startsWithWindows());
    settingsGroup[2] = startWithWindowsCheckButton;
}

void fitSettingsPage() {
    portLabel->fitToText();
    if (startWithWindowsCheckButton != nullptr) {
        startWithWindowsCheckButton->fitToText();
    }
}

void portEditFunction(HWND, UINT, WPARAM, LPARAM) {
    // Setting the timer again restarts its count.
    SetTimer(portEdit->getWindowHandle(), pauseTimer, portPauseMs, pauseElapsed);
}

void startWithWindowsCheckButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    std::printf("startWithWindowsCheckButtonFunction()\n");
    const bool wanted = SendMessageA(startWithWindowsCheckButton->getWindowHandle(), BM_GETCHECK, 0,
                                     0) == BST_CHECKED;
    if (setStartWithWindows(wanted) != 0) {
        showStatusProblem("Start with Windows not changed: cannot write the user's Run key");
    } else {
        clearStatusProblem();
    }
    // The box shows what Windows will do, whatever the click asked for.
    startWithWindowsCheckButton->setCheck(startsWithWindows());
}

void applyPortEdit() {
    KillTimer(portEdit->getWindowHandle(), pauseTimer);
    const std::string text = portEdit->getText();
    const std::optional<std::uint16_t> port = portFromText(text);
    if (port && (*port != settings->getPort() || portUnsaved)) {
        storePort(*port);
    }
    portText = intToString(settings->getPort());
    if (text != portText) {
        portEdit->setText(portText);
    }
    std::printf("%i:%s\n", port.value_or(0), portText.c_str());
}

}  // namespace VTR
