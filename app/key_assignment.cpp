#include "app/key_assignment.h"

#include <string>

#include "app/main_window.h"
#include "app/profile_page.h"
#include "app/status_text.h"
#include "config/key_names.h"
#include "config/settings.h"
#include "core/key_code.h"
#include "core/loop_wait.h"
#include "core/main_loop.h"
#include "core/profile.h"
#include "gui/message_pump.h"
#include "input/gamepad_controls.h"
#include "input/translate.h"
#include "net/udp_endpoint.h"

namespace VTR {

bool assigningKey = false;

namespace {

constexpr int lastScannedCode = 254;
constexpr std::uint8_t heldAbove = 1;  // the toggle bit alone does not count as held
constexpr KeyCode leftClick = 1;
constexpr KeyCode rightClick = 2;
constexpr KeyCode middleClick = 4;
constexpr KeyCode firstJoystickButton = 256;
constexpr WPARAM joystickDigits = 2;

bool isMouseButton(int code) {
    return code == leftClick || code == rightClick || code == middleClick;
}

// The controls the capture locks and unlocks, in that order.
std::array<GUI::Label*, 9> pageControls() {
    return {categoryList,        profileRadioButton1, profileRadioButton2,
            profileRadioButton3, checkButton1,        profileComboButton,
            profileListView,     applyButton,         revertButton};
}

// The controls on the capture's row that it hides while it lasts.
std::array<GUI::Label*, 2> rowControls() {
    return {leftStickComboButton, rightStickComboButton};
}

// The controls shown during the capture, in that order.
std::array<GUI::Label*, 6> captureControls() {
    return {joyEdit, joyButton, cancelButton, leftClickButton, middleClickButton, rightClickButton};
}

void setPageEnabled(bool enabled) {
    for (GUI::Label* control : pageControls()) {
        control->setEnabled(enabled);
    }
}

void showCaptureControls(int command) {
    for (GUI::Label* control : rowControls()) {
        if (control != nullptr) {
            control->show(command == SW_HIDE ? SW_SHOWNORMAL : SW_HIDE);
        }
    }
    for (GUI::Label* control : captureControls()) {
        control->show(command);
    }
}

// Shows the code's name in the selected row and stores it in that row's button slot.
void assignToSelectedRow(KeyCode code) {
    const int row = profileListView->getSelection();
    profileListView->setItemText(mappingText(code), row, 1);
    selectedClient().setSlot(slotOfRow(row), code);
    releaseUnmapped(selectedClient(), *joystickBank);
    assigningKey = false;
}

bool joystickEntryHasFocus() {
    return GetFocus() == joyEdit->getWindowHandle();
}

}  // namespace

std::optional<KeyCode> joystickButtonCode(const std::string& digits) {
    if (digits.empty()) {
        return firstJoystickButton;
    }
    if (digits.size() > joystickDigits ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const int number = std::stoi(digits);
    if (number > lastStoredJoystickButton) {
        return std::nullopt;
    }
    return static_cast<KeyCode>(firstJoystickButton + number);
}

std::string mappingText(KeyCode code) {
    std::string text = keyToName(code);
    const unsigned button = static_cast<unsigned>(code) - firstJoystickButton;
    if (settings->getJoystick() == "gamepad" &&
        button <= static_cast<unsigned>(lastStoredJoystickButton)) {
        text += std::string(" (") + gamepadControls[button].caption + ")";
    }
    return text;
}

int findHeldKey(const KeyState& state) {
    for (int code = 0; code <= lastScannedCode; ++code) {
        if (state[static_cast<std::size_t>(code)] > heldAbove && !isMouseButton(code)) {
            return code;
        }
    }
    return -1;
}

void limitJoystickEntry() {
    SendMessageA(joyEdit->getWindowHandle(), EM_LIMITTEXT, joystickDigits, 0);
}

// Wine builds its virtual keys from the X keymap at start and builds them again on a keymap
// change only once the thread has translated a key; one translation that changes no state
// makes it follow from the start. Windows follows its layout anyway.
void followKeyboardLayoutChanges() {
    constexpr UINT keepKeyboardState = 0x4;
    const KeyState noKeysDown{};
    std::array<WCHAR, 4> typed{};
    ToUnicode('A', MapVirtualKeyA('A', MAPVK_VK_TO_VSC), noKeysDown.data(), typed.data(),
              static_cast<int>(typed.size()), keepKeyboardState);
}

void profileListViewFunction(HWND, UINT, WPARAM, LPARAM) {
    const int row = profileListView->getSelection();
    if (row < 0) {
        // Without a selected row there is no button slot to write.
        return;
    }
    statusBar->setText("Assign a Key [" + profileListView->getItemText(row, 0) + "]");
    setPageEnabled(false);
    // The number field stays enabled so that a joystick button number can be typed.
    showCaptureControls(SW_SHOWNORMAL);

    assigningKey = true;
    while (assigningKey) {
        KeyState state{};
        GetKeyboardState(state.data());
        if (!joystickEntryHasFocus()) {
            const int code = findHeldKey(state);
            if (code >= 0) {
                assignToSelectedRow(static_cast<KeyCode>(code));
            }
        }
        // The key state changes only with the messages that carry key input: sleep until one.
        if (assigningKey) {
            waitForWork(UdpEndpoint::noReadiness, true);
        }
        GUI::pumpMessage();
    }

    // What happened during the capture (a connection command) shows, not the text of its start.
    showEndpointState();
    setPageEnabled(true);
    showCaptureControls(SW_HIDE);
}

void cancelButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    assigningKey = false;
}

void joyButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    const std::string digits = joyEdit->getText();
    const std::optional<KeyCode> code = joystickButtonCode(digits);
    if (!code) {
        // The capture goes on, so that the user can correct the number.
        statusBar->setText("Joystick button " + digits + " cannot be kept: use 0 to " +
                           std::to_string(lastStoredJoystickButton));
        return;
    }
    assignToSelectedRow(*code);
}

void leftClickButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    assignToSelectedRow(leftClick);
}

void middleClickButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    assignToSelectedRow(middleClick);
}

void rightClickButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    assignToSelectedRow(rightClick);
}

}  // namespace VTR
