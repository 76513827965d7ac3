/*
 * Builds the port and web port fields and carries what is typed in them into the settings and
 * vantrel.ini. A change only restarts a timer on the field; when it fires, or the field reports
 * that editing is done, the apply function reads the text, stores a valid port that differs and
 * puts the stored port back in the field. The create functions come first, as the others use the
 * controls they make.
 */
#include "app/settings_page.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/layout.h"
#include "app/main_window.h"
#include "app/status_text.h"
#include "config/port_text.h"
#include "config/settings.h"
#include "core/int_to_string.h"
#include "core/main_loop.h"

namespace VTR {

GUI::Label* portLabel = nullptr;
GUI::Edit* portEdit = nullptr;
GUI::Label* webPortLabel = nullptr;
GUI::Edit* webPortEdit = nullptr;
GUI::Label* webPortHint = nullptr;
UINT portPauseMs = 1000;

namespace {

constexpr DWORD digitsOnly = 0x2000;  // ES_NUMBER
constexpr WPARAM portDigits = 5;
// Each timer is set and killed on its own field's window handle, so a pause in one field does not
// apply the other.
constexpr UINT_PTR pauseTimer = 1;
constexpr UINT_PTR webPauseTimer = 2;
constexpr int portLabelTop = 15;
constexpr int rowHeight = 16;
constexpr int fieldHeight = 25;
constexpr int webPortTop = layoutMargin + fieldHeight + 10;
constexpr int webPortFieldLeft = pageLeft + 70;
constexpr int webPortFieldWidth = 60;

// The stored port could not be written to vantrel.ini; the next entry tries again.
bool portUnsaved = false;

void CALLBACK pauseElapsed(HWND, UINT, UINT_PTR, DWORD) {
    applyPortEdit();
}

void portEditDone(HWND, UINT, WPARAM, LPARAM) {
    applyPortEdit();
}

void CALLBACK webPauseElapsed(HWND, UINT, UINT_PTR, DWORD) {
    applyWebPortEdit();
}

void webPortEditDone(HWND, UINT, WPARAM, LPARAM) {
    applyWebPortEdit();
}

// 0 (or nothing) for off, else 1 to 65535; none for anything else.
std::optional<std::uint16_t> webPortFromText(const std::string& text) {
    // An emptied field means off; applyWebPortEdit then shows it as 0.
    if (text.empty()) {
        return 0;
    }
    // ES_NUMBER stops typed letters but not pasted ones, so the text is checked again. The length
    // limit also keeps std::stol within range: the largest value it can see is 99999, refused
    // below, while 00080 gives 80.
    if (text.size() > portDigits || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const long value = std::stol(text);
    return value <= 65535 ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(value))
                          : std::nullopt;
}

// The settings take the port before the save, which is why it is in use even when the file cannot
// be written. By then it equals the stored port, so portUnsaved is what lets applyPortEdit come
// here again for the same number. The file is read back only after a save that worked.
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
    portText = intToString(settings->getPort());
    portLabel = makeControl<GUI::Label>("Port", pageLeft, portLabelTop, 20, rowHeight);
    appendToWindow(portLabel);
    portLabel->fitToText();
    portEdit = makeControl<GUI::Edit>(portText, pageLeft + 30, layoutMargin,
                                      windowWidth - pageLeft - 2 * layoutMargin - 30, fieldHeight);
    appendToWindow(portEdit, portEditFunction);
    portEdit->setStyle(portEdit->getStyle() | digitsOnly);
    // Five characters are enough for the largest port; a larger number of five digits is turned
    // down when the entry is applied.
    SendMessageA(portEdit->getWindowHandle(), EM_LIMITTEXT, portDigits, 0);
    portEdit->setDoneFunction(portEditDone);
    portUnsaved = false;
    // The port row takes slots 0 and 1 of the group and createWebPortField 2 to 4; a further
    // control needs a slot of its own.
    settingsGroup[0] = portLabel;
    settingsGroup[1] = portEdit;
}

void createWebPortField() {
    webPortLabel = makeControl<GUI::Label>("Web port", pageLeft, webPortTop + 5, 60, rowHeight);
    appendToWindow(webPortLabel);
    webPortEdit = makeControl<GUI::Edit>(intToString(settings->getWebPort()), webPortFieldLeft,
                                         webPortTop, webPortFieldWidth, fieldHeight);
    appendToWindow(webPortEdit, webPortEditFunction);
    webPortEdit->setStyle(webPortEdit->getStyle() | digitsOnly);
    SendMessageA(webPortEdit->getWindowHandle(), EM_LIMITTEXT, portDigits, 0);
    webPortEdit->setDoneFunction(webPortEditDone);
    webPortHint = makeControl<GUI::Label>("TCP port of the page for phones; 0: off",
                                          webPortFieldLeft + webPortFieldWidth + 10, webPortTop + 5,
                                          260, rowHeight);
    appendToWindow(webPortHint);
    settingsGroup[2] = webPortLabel;
    settingsGroup[3] = webPortEdit;
    settingsGroup[4] = webPortHint;
}

void portEditFunction(HWND, UINT, WPARAM, LPARAM) {
    // Setting the timer again restarts its count.
    SetTimer(portEdit->getWindowHandle(), pauseTimer, portPauseMs, pauseElapsed);
}

void applyPortEdit() {
    // A timer from SetTimer repeats until it is killed, so it would apply the field again after
    // every pause. It may also still be running when Enter or a loss of focus leads here first.
    KillTimer(portEdit->getWindowHandle(), pauseTimer);
    const std::string text = portEdit->getText();
    const std::optional<std::uint16_t> port = portFromText(text);
    // An entry that is no port changes nothing. One equal to the stored port is saved again only
    // when the last save failed.
    if (port && (*port != settings->getPort() || portUnsaved)) {
        storePort(*port);
    }
    // Taken from the settings rather than from the entry, so a refused entry gives way to the
    // stored port: with 9501 stored, 70000 turns back into 9501. A field that already shows the
    // right text is left alone.
    portText = intToString(settings->getPort());
    if (text != portText) {
        portEdit->setText(portText);
    }
    // The trace shows 0 for an entry that is no port, then the port that is stored.
    std::printf("%i:%s\n", port.value_or(0), portText.c_str());
}

void webPortEditFunction(HWND, UINT, WPARAM, LPARAM) {
    // The web port field waits as long as the port field: portPauseMs serves both.
    SetTimer(webPortEdit->getWindowHandle(), webPauseTimer, portPauseMs, webPauseElapsed);
}

void applyWebPortEdit() {
    KillTimer(webPortEdit->getWindowHandle(), webPauseTimer);
    const std::optional<std::uint16_t> port = webPortFromText(webPortEdit->getText());
    // A refused entry, such as 70000, skips this block and is replaced by the stored port below.
    if (port && *port != settings->getWebPort()) {
        settings->setWebPort(*port);
        if (settings->save() != 0) {
            showStatusProblem("Web port " + intToString(*port) +
                              " not saved: cannot write vantrel.ini");
        } else {
            clearStatusProblem();
        }
    }
    const std::string shown = intToString(settings->getWebPort());
    // Also tidies what was accepted in another form: an empty field becomes 0 and 08080 becomes
    // 8080.
    if (webPortEdit->getText() != shown) {
        webPortEdit->setText(shown);
    }
}

}  // namespace VTR
