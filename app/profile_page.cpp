#include "app/profile_page.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "app/key_assignment.h"
#include "app/layout.h"
#include "app/main_window.h"
#include "app/status_text.h"
#include "config/key_names.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "core/profile.h"
#include "input/translate.h"

namespace VTR {

GUI::RadioButton* profileRadioButton1 = nullptr;
GUI::RadioButton* profileRadioButton2 = nullptr;
GUI::RadioButton* profileRadioButton3 = nullptr;
GUI::CheckButton* checkButton1 = nullptr;
GUI::ComboButton* profileComboButton = nullptr;
GUI::ListView* profileListView = nullptr;
GUI::Button* applyButton = nullptr;
GUI::Button* revertButton = nullptr;
GUI::Button* cancelButton = nullptr;
GUI::Button* joyButton = nullptr;
GUI::Edit* joyEdit = nullptr;
GUI::Button* leftClickButton = nullptr;
GUI::Button* middleClickButton = nullptr;
GUI::Button* rightClickButton = nullptr;
GUI::ComboButton* leftStickComboButton = nullptr;
GUI::ComboButton* rightStickComboButton = nullptr;

namespace {

constexpr int rowHeight = 16;
constexpr int radioWidth = 120;
constexpr int buttonTop = 268;
constexpr int buttonWidth = 80;
constexpr int buttonHeight = 25;
constexpr DWORD digitsOnly = 0x2000;  // ES_NUMBER
// Wide enough for two digits: a field without horizontal scrolling refuses typing that does
// not fit, and 20 pixels hold one digit of the message font.
constexpr int joyEditWidth = 28;

constexpr const char* buttonNames[Slot::buttonCount] = {
    "Up", "Down",  "Left",   "Right", "A",    "B",      "X",   "Y",    "L",
    "R",  "Start", "Select", "Lid",   "Blue", "Yellow", "Red", "Green"};
constexpr const char* stickRowNames[2 * Slot::stickDirectionCount] = {
    "Left stick up",  "Left stick down",  "Left stick left",  "Left stick right",
    "Right stick up", "Right stick down", "Right stick left", "Right stick right"};
constexpr int mappingRowCount = static_cast<int>(Slot::buttonCount + std::size(stickRowNames));
// In the order of the stick slot's values.
constexpr const char* stickModeNames[] = {"None", "Joystick", "Mouse", "Keys"};
constexpr int stickComboWidth = 135;
constexpr int stickComboListHeight = 120;

// Sizes the buttons of the top row to their captions. Each keeps its place unless the one
// before reaches into it (captions are wider in some fonts than the places allow): then it
// follows that one; the last moves left, if it must, to stay inside the window.
void fitTopRow(std::initializer_list<GUI::CheckButton*> row) {
    int reached = 0;
    for (GUI::CheckButton* button : row) {
        if (button->getLeft() < reached) {
            button->moveTo(reached);
        }
        button->fitToText(reached);
        reached = button->getRight();
    }
}

GUI::Button* appendHiddenButton(const char* caption, int x, int width,
                                GUI::EventFunction function) {
    auto* button = appendToWindow(
        makeControl<GUI::Button>(caption, x, buttonTop, width, buttonHeight), function);
    button->show(SW_HIDE);
    return button;
}

std::string profileItemText(int number) {
    char text[32];
    std::snprintf(text, sizeof text, "Profile #%i", number);
    return text;
}

void writeMouseMode(std::uint16_t mode) {
    selectedClient().setSlot(Slot::mouse, mode);
}

// Shows the live Profile of the selected number: the mapping names and the mouse mode.
void showSelectedProfile() {
    const Client& client = selectedClient();
    for (int row = 0; row < mappingRowCount; ++row) {
        profileListView->setItemText(mappingText(client.getSlot(slotOfRow(row))), row, 1);
    }
    // Made last of all the window's controls: absent while the older ones are made.
    for (auto [combo, slot] : {std::pair{leftStickComboButton, Slot::leftStick},
                               std::pair{rightStickComboButton, Slot::rightStick}}) {
        if (combo != nullptr) {
            const std::uint16_t mode = client.getSlot(slot);
            combo->setSelection(mode < std::size(stickModeNames) ? mode : StickMode::none);
        }
    }
    profileRadioButton1->setCheck(false);
    profileRadioButton2->setCheck(false);
    profileRadioButton3->setCheck(false);
    checkButton1->setEnabled(true);
    switch (client.getSlot(Slot::mouse)) {
        case MouseMode::absolute:
            profileRadioButton2->setCheck(true);
            break;
        case MouseMode::buttons:
            profileRadioButton3->setCheck(true);
            checkButton1->setEnabled(false);
            break;
        default:
            profileRadioButton1->setCheck(true);
            break;
    }
}

// Replaces the live Profile of the selected number with its file's and shows it.
void reloadSelectedProfile() {
    settings->loadProfile(selectedClient().getProfile(), profileComboButton->getSelection());
    releaseUnmapped(selectedClient(), *joystickBank);
    showSelectedProfile();
}

}  // namespace

void createProfilePage() {
    assigningKey = false;
    profileRadioButton1 =
        appendToWindow(makeControl<GUI::RadioButton>("Touchpad (Relative)", pageLeft, layoutMargin,
                                                     radioWidth, rowHeight),
                       profileRadioButton1Function);
    profileRadioButton2 = appendToWindow(
        makeControl<GUI::RadioButton>("Touchpad (Absolute)", layoutMargin + pageLeft + 120,
                                      layoutMargin, radioWidth, rowHeight),
        profileRadioButton2Function);
    profileRadioButton3 =
        appendToWindow(makeControl<GUI::RadioButton>("Touch Buttons", layoutMargin + pageLeft + 240,
                                                     layoutMargin, radioWidth, rowHeight),
                       profileRadioButton3Function);
    checkButton1 = appendToWindow(
        makeControl<GUI::CheckButton>("Double tap click", layoutMargin + pageLeft + 360,
                                      layoutMargin, radioWidth, rowHeight),
        checkButton1Function);
    profileComboButton = appendToWindow(
        makeControl<GUI::ComboButton>(pageLeft, 2 * layoutMargin + rowHeight,
                                      windowWidth - 2 * layoutMargin - pageLeft, 250),
        profileComboButtonFunction);
    for (int number = 0; number < profileNumberCount; ++number) {
        profileComboButton->append(profileItemText(number));
    }

    profileListView = appendToWindow(
        makeControl<GUI::ListView>("Name", pageLeft, 2 * layoutMargin + 40, 450, 200));
    profileListView->setActivateFunction(profileListViewFunction);
    profileListView->addColumn("Mapping", 1);
    for (const char* name : buttonNames) {
        profileListView->addItem(name);
    }
    for (const char* name : stickRowNames) {
        profileListView->addItem(name);
    }
    profileListView->setColumnHeader(true);
    // Fitted now that the rows are in and the header shows, so no header is cut short.
    fitProfilePage();

    profileComboButtonFunction(nullptr, 0, 0, 0);

    applyButton =
        appendToWindow(makeControl<GUI::Button>("Apply", windowWidth - 3 * layoutMargin - 160,
                                                buttonTop, buttonWidth, buttonHeight),
                       applyButtonFunction);
    revertButton =
        appendToWindow(makeControl<GUI::Button>("Revert", windowWidth - 2 * layoutMargin - 80,
                                                buttonTop, buttonWidth, buttonHeight),
                       revertButtonFunction);

    cancelButton = appendHiddenButton("Cancel", pageLeft, buttonWidth, cancelButtonFunction);
    joyButton = appendHiddenButton("Joy Button", layoutMargin + pageLeft + 80,
                                   buttonWidth - layoutMargin, joyButtonFunction);
    joyEdit = appendToWindow(makeControl<GUI::Edit>("", pageLeft + layoutMargin + 160, buttonTop,
                                                    joyEditWidth, buttonHeight),
                             GUI::voidFunction);
    joyEdit->setStyle(joyEdit->getStyle() | digitsOnly);
    limitJoystickEntry();
    followKeyboardLayoutChanges();
    joyEdit->show(SW_HIDE);
    leftClickButton = appendHiddenButton("Left Click", windowWidth - 4 * layoutMargin - 240,
                                         buttonWidth, leftClickButtonFunction);
    middleClickButton = appendHiddenButton("Middle Click", windowWidth - 3 * layoutMargin - 160,
                                           buttonWidth, middleClickButtonFunction);
    rightClickButton = appendHiddenButton("Right Click", windowWidth - 2 * layoutMargin - 80,
                                          buttonWidth, rightClickButtonFunction);

    profileGroup = {profileRadioButton1, profileRadioButton2, profileRadioButton3, checkButton1,
                    profileComboButton,  profileListView,     applyButton,         revertButton};
}

void createStickControls() {
    const auto make = [](const char* stick, int x, GUI::EventFunction function) {
        auto* combo = appendToWindow(
            makeControl<GUI::ComboButton>(x, buttonTop, stickComboWidth, stickComboListHeight),
            function);
        for (const char* mode : stickModeNames) {
            combo->append(std::string(stick) + " stick: " + mode);
        }
        return combo;
    };
    leftStickComboButton = make("Left", pageLeft, leftStickComboButtonFunction);
    rightStickComboButton =
        make("Right", pageLeft + stickComboWidth + layoutMargin, rightStickComboButtonFunction);
    profileGroup[8] = leftStickComboButton;
    profileGroup[9] = rightStickComboButton;
    showSelectedProfile();
}

std::size_t slotOfRow(int row) {
    const auto index = static_cast<std::size_t>(row);
    return index < Slot::buttonCount ? Slot::firstButton + index
                                     : Slot::leftStickKeys + (index - Slot::buttonCount);
}

void fitProfilePage() {
    fitTopRow({profileRadioButton1, profileRadioButton2, profileRadioButton3, checkButton1});
    profileListView->autosizeColumns();
}

Client& selectedClient() {
    return *clientTable[static_cast<std::size_t>(profileComboButton->getSelection())];
}

void profileComboButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    const int number = profileComboButton->getSelection();
    std::unique_ptr<Client>& slot = clientTable[static_cast<std::size_t>(number)];
    if (!slot) {
        slot = std::make_unique<Client>();
        settings->loadProfile(slot->getProfile(), number);
    }
    // An existing Client keeps its live Profile: edits not yet applied stay in force.
    showSelectedProfile();
}

void applyButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    const int number = profileComboButton->getSelection();
    if (settings->saveProfile(selectedClient().getProfile(), number) != 0) {
        // Reloading now would throw the user's edits away while they believe them saved.
        showStatusProblem("Profile not saved: cannot write " + profileFileName(number));
        return;
    }
    clearStatusProblem();
    reloadSelectedProfile();
}

void revertButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    reloadSelectedProfile();
}

void profileRadioButton1Function(HWND, UINT, WPARAM, LPARAM) {
    std::printf("profileRadioButton1Function()\n");
    checkButton1->setEnabled(true);
    writeMouseMode(MouseMode::relative);
}

void profileRadioButton2Function(HWND, UINT, WPARAM, LPARAM) {
    std::printf("profileRadioButton2Function()\n");
    checkButton1->setEnabled(true);
    writeMouseMode(MouseMode::absolute);
}

void profileRadioButton3Function(HWND, UINT, WPARAM, LPARAM) {
    std::printf("profileRadioButton3Function()\n");
    writeMouseMode(MouseMode::buttons);
    checkButton1->setEnabled(false);
}

void checkButton1Function(HWND, UINT, WPARAM, LPARAM) {
    std::printf("checkButton1Function()\n");
}

void leftStickComboButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    selectedClient().setSlot(Slot::leftStick,
                             static_cast<std::uint16_t>(leftStickComboButton->getSelection()));
}

void rightStickComboButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    selectedClient().setSlot(Slot::rightStick,
                             static_cast<std::uint16_t>(rightStickComboButton->getSelection()));
}

}  // namespace VTR
