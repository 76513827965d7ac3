/*
 * Runs the capture that assigns a key, mouse button or joystick button to a row of the profile
 * list, and checks what it leaves in the profile, the list and the page. Activating a row enters a
 * loop that returns when a key, a button or Cancel ends it, so the tests hand a MessageScript the
 * steps to run from inside that loop. The capture reads the key state, which the tests set
 * themselves, and writes the code to a slot of clientTable[0]; Apply then writes the file and
 * Revert reads it back. The shared flag assigningKey is true while a capture runs, and clearing it
 * ends the capture.
 */
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "app/file_menu.h"
#include "app/key_assignment.h"
#include "app/main_window.h"
#include "app/profile_page.h"
#include "core/input_report.h"
#include "core/main_loop.h"
#include "core/profile.h"
#include "gui/event.h"
#include "input/input_injector.h"
#include "net/udp_endpoint.h"
#include "tests/app/app_fixture.h"
#include "tools/handheld/udp_client.h"

namespace {

using namespace VTR;
using namespace VTR::Testing;

// The same button in two numberings: its row in the list and its index among the client's slots.
// The tests reach the slot of a button row as Slot::firstButton plus the row.
constexpr int startRow = 10;
constexpr std::size_t startSlot = Slot::start;
// The high bit of a key state byte means held; the low bit, 0x01, is just the toggle of keys such
// as Caps Lock.
constexpr BYTE down = 0x80;

// The nine controls a capture locks. Built from the globals on each call, so the pointers are
// those of the current window; the first capture test counts on the number nine.
std::vector<GUI::Label*> pageControls() {
    return {categoryList,        profileRadioButton1, profileRadioButton2,
            profileRadioButton3, checkButton1,        profileComboButton,
            profileListView,     applyButton,         revertButton};
}

std::vector<GUI::Label*> captureControls() {
    return {joyEdit, joyButton, cancelButton, leftClickButton, middleClickButton, rightClickButton};
}

// Replaces the state of the whole keyboard, so keys not named are let go and holdKeys({}) releases
// all. SetKeyboardState affects the calling thread alone, not the desktop.
void holdKeys(std::initializer_list<std::pair<int, BYTE>> keys) {
    KeyState state{};
    for (const auto& [code, value] : keys) {
        state[static_cast<std::size_t>(code)] = value;
    }
    SetKeyboardState(state.data());
}

class KeyAssignmentTest : public AppTest {
protected:
    // Selects row, activates it as a double click does, and runs actions from inside the
    // capture; returns once the capture has ended (a stuck one is cancelled as a failure).
    void capture(int row, std::vector<std::function<void()>> actions) {
        LVITEMA item{};
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(profileListView->getWindowHandle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(&item));
        // Must exist before the activation below is sent, because that SendMessageA returns only
        // when the capture is over. Clearing assigningKey is the way out for a capture that
        // nothing else ends.
        MessageScript script(std::move(actions), [] { assigningKey = false; });
        NMITEMACTIVATE activation{};
        activation.hdr.hwndFrom = profileListView->getWindowHandle();
        activation.hdr.idFrom = static_cast<UINT_PTR>(profileListView->getId());
        activation.hdr.code = LVN_ITEMACTIVATE;
        activation.iItem = row;
        SendMessageA(mainHandle(), WM_NOTIFY, activation.hdr.idFrom,
                     reinterpret_cast<LPARAM>(&activation));
        EXPECT_FALSE(script.timedOut()) << "the capture did not end by itself";
        EXPECT_FALSE(assigningKey);
    }

    std::string mapping(int row) const { return profileListView->getItemText(row, 1); }
    // Reads the profile in memory, which a capture changes at once, and not the file, which Apply
    // writes.
    std::uint16_t slot(std::size_t index) const { return clientTable[0]->getSlot(index); }

    // The page as it is after a capture: unlocked, capture controls hidden, status restored.
    void expectIdle(const std::string& status) {
        for (GUI::Label* control : pageControls()) {
            EXPECT_TRUE(isEnabled(control->getWindowHandle())) << control->getId();
        }
        for (GUI::Label* control : captureControls()) {
            EXPECT_FALSE(isVisible(control->getWindowHandle())) << control->getId();
        }
        EXPECT_EQ(statusBar->getText(), status);
    }

    std::string connected() const { return "Connected on Port #" + std::to_string(port); }
};

TEST(FindHeldKey, TakesTheLowestHeldCodeButNeverTheMouseButtons) {
    struct Case {
        std::vector<std::pair<int, std::uint8_t>> held;
        int expected;
    };
    // Bit 0x80 decides: 0x81 counts as held, 0x01 does not. Codes 1, 2 and 4, the left, right and
    // middle mouse buttons, are passed over, while the extra buttons 5 and 6 are taken. 0xFE is
    // the last code looked at, and -1 means that no key was found.
    const Case cases[] = {
        {{}, -1},
        {{{0x41, 0x80}, {0x10, 0x80}}, 0x10},
        {{{0x0D, 0x81}, {0x41, 0x80}}, 0x0D},
        {{{1, 0x80}, {2, 0x80}, {4, 0x80}}, -1},
        {{{1, 0x80}, {5, 0x80}}, 5},
        {{{6, 0x80}}, 6},
        {{{0x14, 0x01}}, -1},  // toggled, not held
        {{{0x14, 0x01}, {0x90, 0x81}}, 0x90},
        {{{0xFE, 0x80}}, 0xFE},
        {{{0xFF, 0x80}}, -1},
    };
    for (const Case& c : cases) {
        KeyState state{};
        for (const auto& [code, value] : c.held) {
            state[static_cast<std::size_t>(code)] = value;
        }
        EXPECT_EQ(findHeldKey(state), c.expected) << "case expecting " << c.expected;
    }
}

TEST_F(KeyAssignmentTest, LocksThePageAndAsksForTheKeyWhileCapturing) {
    std::string status;
    std::vector<bool> enabled;
    std::vector<bool> shown;
    bool joyEditEnabled = false;
    const std::uint16_t before = slot(startSlot);
    // The page is recorded from inside the capture and compared afterwards, because by the time
    // capture returns it is unlocked again.
    capture(startRow, {[&] {
                           status = statusBar->getText();
                           for (GUI::Label* control : pageControls()) {
                               enabled.push_back(isEnabled(control->getWindowHandle()));
                           }
                           for (GUI::Label* control : captureControls()) {
                               shown.push_back(isVisible(control->getWindowHandle()));
                           }
                           joyEditEnabled = isEnabled(joyEdit->getWindowHandle());
                       },
                       [] { click(cancelButton->getWindowHandle()); }});
    EXPECT_EQ(status, "Assign a Key [Start]");
    EXPECT_EQ(enabled, std::vector<bool>(9, false));
    EXPECT_EQ(shown, std::vector<bool>(6, true));
    EXPECT_TRUE(joyEditEnabled);
    // Cancel changes nothing.
    EXPECT_EQ(slot(startSlot), before);
    EXPECT_EQ(mapping(startRow), "KEY_RETURN");
    expectIdle(connected());
}

TEST_F(KeyAssignmentTest, TheLowestHeldKeyIsTaken) {
    struct Case {
        std::vector<std::pair<int, BYTE>> held;
        std::uint16_t code;
        const char* name;
    };
    // Windows reports a left Shift as both 0x10 and 0xA0. The lowest code wins, so the general
    // KEY_SHIFT is stored even with the letter 0x41 held; in the fourth case mouse button 1 is
    // passed over and F1, 0x70, is taken.
    const Case cases[] = {
        {{{0x41, down}, {0x10, down}, {0xA0, down}}, 0x10, "KEY_SHIFT"},
        {{{0x11, down}, {0xA2, down}}, 0x11, "KEY_CONTROL"},
        {{{0x12, down}, {0xA4, down}}, 0x12, "KEY_MENU"},
        {{{1, down}, {0x70, down}}, 0x70, "KEY_F1"},
        {{{5, down}}, 5, "KEY_XBUTTON1"},
    };
    int row = 0;
    for (const Case& c : cases) {
        capture(row, {[&] {
                    KeyState state{};
                    for (const auto& [code, value] : c.held) {
                        state[static_cast<std::size_t>(code)] = value;
                    }
                    SetKeyboardState(state.data());
                }});
        // Without this the next round's capture would find the old key still held and take it at
        // once.
        holdKeys({});
        EXPECT_EQ(slot(Slot::firstButton + static_cast<std::size_t>(row)), c.code) << c.name;
        EXPECT_EQ(mapping(row), c.name);
        expectIdle(connected());
        ++row;
    }
}

// The sticks' rows follow the buttons'; their drop-down lists share the capture's row, so
// they give way to its buttons while it lasts.
TEST_F(KeyAssignmentTest, StickRowsTakeKeysIntoTheSticksSlots) {
    // The left stick's four rows are 17 to 20 and the right stick's 21 to 24, each stick with its
    // own run of slots: row 24 is the right stick's fourth, rightStickKeys + 3.
    const struct {
        int row;
        int key;
        std::size_t slot;
        const char* name;
    } cases[] = {
        {17, 0x57, Slot::leftStickKeys, "KEY_W"},
        {20, 0x44, Slot::leftStickKeys + 3, "KEY_D"},
        {24, 0x27, Slot::rightStickKeys + 3, "KEY_RIGHT"},
    };
    for (const auto& c : cases) {
        std::vector<bool> sticksShown;
        capture(c.row, {[&] {
                    sticksShown = {isVisible(leftStickComboButton->getWindowHandle()),
                                   isVisible(rightStickComboButton->getWindowHandle())};
                    holdKeys({{c.key, down}});
                }});
        holdKeys({});
        EXPECT_EQ(sticksShown, (std::vector<bool>{false, false})) << c.name;
        EXPECT_EQ(slot(c.slot), c.key) << c.name;
        EXPECT_EQ(mapping(c.row), c.name);
        EXPECT_TRUE(isVisible(leftStickComboButton->getWindowHandle())) << c.name;
        EXPECT_TRUE(isVisible(rightStickComboButton->getWindowHandle())) << c.name;
        expectIdle(connected());
    }
    // The stick rows were given other keys; a row counted from the wrong base could have hit this
    // button's slot instead.
    EXPECT_EQ(slot(Slot::up), 0x26) << "the Up button kept its key";
}

TEST_F(KeyAssignmentTest, AssignmentButtonsWriteTheirCodes) {
    struct Case {
        GUI::Button** button;
        const char* joyText;
        std::uint16_t code;
        const char* name;
    };
    // Joystick button n has code 256 + n, so "7" gives 263 and "16" gives 272. An empty field
    // counts as button 0, and a leading zero changes nothing.
    const Case cases[] = {
        {&leftClickButton, "", 1, "KEY_LBUTTON"},  {&middleClickButton, "", 4, "KEY_MBUTTON"},
        {&rightClickButton, "", 2, "KEY_RBUTTON"}, {&joyButton, "", 256, "JOY_00"},
        {&joyButton, "7", 263, "JOY_07"},          {&joyButton, "16", 272, "JOY_16"},
        {&joyButton, "07", 263, "JOY_07"},
    };
    int row = 0;
    for (const Case& c : cases) {
        joyEdit->setText(c.joyText);
        capture(row, {[&] { click((*c.button)->getWindowHandle()); }});
        EXPECT_EQ(slot(Slot::firstButton + static_cast<std::size_t>(row)), c.code) << c.name;
        EXPECT_EQ(mapping(row), c.name);
        expectIdle(connected());
        ++row;
    }
}

// Where the joysticks are gamepads the list names each button's control on the pad; the
// profile keeps the code, and its file the button's own name.
class GamepadKeyAssignmentTest : public KeyAssignmentTest {
protected:
    // gtest runs the constructor before SetUp, so the line is in place when the set-up begins.
    GamepadKeyAssignmentTest() { moreSettings = "Joystick=gamepad\n"; }
};

TEST_F(GamepadKeyAssignmentTest, JoystickButtonsShowThePadsControlsAndTheFileKeepsTheirNames) {
    struct Case {
        GUI::Button** button;
        const char* joyText;
        std::uint16_t code;
        const char* shown;
    };
    const Case cases[] = {
        {&joyButton, "", 256, "JOY_00 (A / south)"},
        {&joyButton, "3", 259, "JOY_03 (Y / west)"},
        {&joyButton, "8", 264, "JOY_08 (Guide / mode)"},
        {&joyButton, "11", 267, "JOY_11 (LT / left trigger)"},
        {&joyButton, "16", 272, "JOY_16 (D-pad right)"},
        {&leftClickButton, "", 1, "KEY_LBUTTON"},
    };
    int row = 0;
    for (const Case& c : cases) {
        joyEdit->setText(c.joyText);
        capture(row, {[&] { click((*c.button)->getWindowHandle()); }});
        EXPECT_EQ(slot(Slot::firstButton + static_cast<std::size_t>(row)), c.code) << c.shown;
        EXPECT_EQ(mapping(row), c.shown);
        ++row;
    }
    click(applyButton->getWindowHandle());
    const std::string file = readFile("vantrel.p0.ini");
    // The equals sign and the line end frame the name, so JOY_00 followed by the pad's control in
    // brackets would not match.
    for (const char* name : {"=JOY_00\n", "=JOY_03\n", "=JOY_08\n", "=JOY_11\n", "=JOY_16\n"}) {
        EXPECT_NE(file.find(name), std::string::npos) << name << " in\n" << file;
    }
    EXPECT_EQ(file.find('('), std::string::npos) << file;

    click(revertButton->getWindowHandle());  // read back from the file
    row = 0;
    // The control names are back although the file lacks them, so the list derives them from the
    // code.
    for (const Case& c : cases) {
        EXPECT_EQ(mapping(row++), c.shown);
    }
}

TEST_F(KeyAssignmentTest, DigitsTypedIntoTheJoystickFieldAreNotTakenAsKeys) {
    EXPECT_EQ(SendMessageA(joyEdit->getWindowHandle(), EM_GETLIMITTEXT, 0, 0), 2);
    bool stillCapturing = false;
    // The digit's key is held while the field has the focus, and the capture has to go on. The
    // second step sees that it did; the third lets the key go before clicking, and 12 becomes 256
    // + 12 = 268.
    capture(startRow, {[] {
                           SetFocus(joyEdit->getWindowHandle());
                           holdKeys({{'1', down}});
                       },
                       [&] {
                           stillCapturing = assigningKey;
                           joyEdit->setText("12");
                       },
                       [] {
                           holdKeys({});
                           click(joyButton->getWindowHandle());
                       }});
    EXPECT_TRUE(stillCapturing);
    EXPECT_EQ(slot(startSlot), 268);
    EXPECT_EQ(mapping(startRow), "JOY_12");
    // The number stays for the next capture.
    EXPECT_EQ(joyEdit->getText(), "12");
}

TEST_F(KeyAssignmentTest, TheCaptureEndsShowingTheStateAConnectionCommandLeft) {
    // The first capture starts connected and ends disconnected, the second the other way round, so
    // putting back the text from before the capture would fail in both.
    std::string during;
    capture(startRow, {[] {
                           SendMessageA(mainWindow.getWindowHandle(), WM_COMMAND,
                                        MAKEWPARAM(disconnectItem->getId(), 0), 0);
                       },
                       [&] { during = statusBar->getText(); },
                       [] { click(cancelButton->getWindowHandle()); }});
    EXPECT_EQ(during, "Disconnected");
    expectIdle("Disconnected");

    capture(startRow, {[] {
                           SendMessageA(mainWindow.getWindowHandle(), WM_COMMAND,
                                        MAKEWPARAM(connectItem->getId(), 0), 0);
                       },
                       [] { click(cancelButton->getWindowHandle()); }});
    expectIdle(connected());
}

// A loop of the window's own run inside the capture (a menu opened from it) handles no
// datagram: the capture reads the whole key state, where a handheld's keys would show.
TEST_F(KeyAssignmentTest, TheWindowsLoopsHandleNoDatagramWhileCapturing) {
    UdpClient handheld;
    ASSERT_EQ(handheld.open("127.0.0.1", port), 0) << handheld.lastError();
    ASSERT_EQ(handheld.send({0xFF, 5}), 2);
    const HANDLE datagramReady = reinterpret_cast<HANDLE>(endpoint->readiness());
    // Waits until the datagram has arrived; otherwise an empty list of senders could just mean
    // that it was still under way.
    ASSERT_EQ(WaitForSingleObject(datagramReady, 5000), WAIT_OBJECT_0) << "nothing arrived";
    ASSERT_NE(GUI::modalLoopFunction, nullptr);
    std::size_t heardDuring = 99;
    capture(startRow, {[&] {
                           GUI::modalLoopFunction();
                           heardDuring = sendersHeard.size();
                       },
                       [] { click(cancelButton->getWindowHandle()); }});
    EXPECT_EQ(heardDuring, 0u);

    // The same call after the capture handles the datagram: it was kept waiting, not dropped.
    GUI::modalLoopFunction();
    EXPECT_EQ(sendersHeard.size(), 1u);
    const auto echo = handheld.receive(2000);
    ASSERT_TRUE(echo.has_value());
    // The two bytes sent come back, filled up with zeros to eleven.
    EXPECT_EQ(echo->bytes, (std::vector<std::uint8_t>{0xFF, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(KeyAssignmentTest, AJoystickNumberAProfileCannotKeepIsRefusedAndTheCaptureGoesOn) {
    const std::uint16_t before = slot(startSlot);
    std::vector<std::string> statuses;
    std::vector<bool> capturing;
    auto refused = [&](const char* number) {
        // Returns a step for the script. number is copied, because refused's own parameter is gone
        // when the step runs; the vectors are the test's locals and outlive the capture, so a
        // reference will do.
        return [&, number] {
            joyEdit->setText(number);
            click(joyButton->getWindowHandle());
            statuses.push_back(statusBar->getText());
            capturing.push_back(assigningKey);
        };
    };
    capture(startRow, {refused("17"), refused("99"), [] {
                           joyEdit->setText("3");
                           click(joyButton->getWindowHandle());
                       }});
    EXPECT_EQ(statuses,
              (std::vector<std::string>{"Joystick button 17 cannot be kept: use 0 to 16",
                                        "Joystick button 99 cannot be kept: use 0 to 16"}));
    EXPECT_EQ(capturing, (std::vector<bool>{true, true}));
    EXPECT_NE(before, 259);
    EXPECT_EQ(slot(startSlot), 259);
    EXPECT_EQ(mapping(startRow), "JOY_03");
    expectIdle(connected());
}

TEST(JoystickButtonCode, TakesTheNumbersAProfileFileKeeps) {
    struct Case {
        const char* digits;
        std::optional<KeyCode> code;
    };
    // 16 is the highest number taken and gives 272. Text with a letter or a sign is refused whole:
    // "1a" does not count as 1.
    const Case cases[] = {
        {"", 256},
        {"0", 256},
        {"00", 256},
        {"9", 265},
        {"16", 272},
        {"17", std::nullopt},
        {"19", std::nullopt},
        {"99", std::nullopt},
        {"100", std::nullopt},
        {"1a", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joystickButtonCode(c.digits), c.code) << '"' << c.digits << '"';
    }
}

TEST_F(KeyAssignmentTest, DoubleTapClickIsEnabledAfterACaptureInTouchButtonsMode) {
    // The third mode disables the check box once applied. The end of a capture enables the page's
    // controls, this one included, whatever the mode; Revert sets it by the mode again.
    click(profileRadioButton3->getWindowHandle());
    click(applyButton->getWindowHandle());
    ASSERT_FALSE(isEnabled(checkButton1->getWindowHandle()));
    capture(startRow, {[] { click(cancelButton->getWindowHandle()); }});
    EXPECT_TRUE(isEnabled(checkButton1->getWindowHandle()));
    click(revertButton->getWindowHandle());
    EXPECT_FALSE(isEnabled(checkButton1->getWindowHandle()));
}

// Records what the translation injects instead of sending it to the desktop.
class RecordingInjector final : public InputInjector {
public:
    unsigned inject(const InputRecord& record) override {
        records.push_back(record);
        return 1;
    }
    // 0 stands for no known scan code; keyEvent below shows that Return is then sent with 0x1C.
    std::uint16_t scanCodeOf(std::uint16_t) override { return 0; }
    std::vector<InputRecord> records;
};

TEST_F(KeyAssignmentTest, AnAssignedCodeActsOnTheNextReportBeforeApply) {
    const std::string file = readFile("vantrel.p0.ini");
    capture(startRow, {[] { click(rightClickButton->getWindowHandle()); }});
    // Installed after the capture, so the records hold what the report causes and nothing else.
    RecordingInjector injector;
    setInputInjector(&injector);
    InputReport report;
    report.kind = inputReportKind;
    report.profileNumber = 0;
    report.buttons = ButtonMask::start;
    struct NoReplies final : ReplySender {
        void send(const Sender&, const std::uint8_t*, int) override {}
    } replies;
    handleDatagram(report.encode(), Sender{0x7F000001, 50000}, replies);
    // Taken back before injector goes out of scope, since the pointer would then lead to a
    // destroyed object.
    setInputInjector(nullptr);
    ASSERT_EQ(injector.records.size(), 1u);
    EXPECT_EQ(injector.records[0].type, InputType::mouse);
    EXPECT_EQ(injector.records[0].mouse.flags & 0x0008u, 0x0008u);  // right button down
    EXPECT_EQ(readFile("vantrel.p0.ini"), file);
}

// A button held while its mapping changes in the window lets go of its old code at once,
// whether the change comes from a capture or from reading the file back.
TEST_F(KeyAssignmentTest, ChangingTheMappingOfAHeldButtonReleasesItsOldCode) {
    RecordingInjector injector;
    setInputInjector(&injector);
    struct NoReplies final : ReplySender {
        void send(const Sender&, const std::uint8_t*, int) override {}
    } replies;
    const auto report = [&](std::uint16_t buttons) {
        InputReport next;
        next.kind = inputReportKind;
        next.buttons = buttons;
        handleDatagram(next.encode(), Sender{0x7F000001, 50000}, replies);
    };
    const auto keyEvent = [](std::uint16_t code, std::uint32_t flags) {
        InputRecord record;
        record.type = InputType::keyboard;
        record.keyboard.virtualKey = code;
        record.keyboard.scanCode = 0x1C;  // the PC keyboard's, as the injector knows none
        record.keyboard.flags = flags;
        return record;
    };
    report(ButtonMask::start);  // Start is KEY_RETURN by default
    capture(startRow, {[] { click(rightClickButton->getWindowHandle()); }});
    // 0x0008 sends the key by scan code and 0x000A adds 0x0002, key up. No report came in between,
    // so the release is the capture's doing.
    EXPECT_EQ(injector.records,
              (std::vector<InputRecord>{keyEvent(0x0D, 0x0008), keyEvent(0x0D, 0x000A)}));

    click(revertButton->getWindowHandle());  // back to KEY_RETURN; nothing held, nothing sent
    // Letting go first makes the next report a fresh press, now of KEY_RETURN again; clearing the
    // records then leaves what the reading of the file causes.
    report(0);
    report(ButtonMask::start);
    injector.records.clear();
    writeFile("vantrel.p0.ini", "[Profile]\nStart=KEY_SPACE\n");
    click(revertButton->getWindowHandle());
    setInputInjector(nullptr);
    // One release of Return and no press of Space: the change of mapping does not itself press the
    // new key.
    EXPECT_EQ(injector.records, (std::vector<InputRecord>{keyEvent(0x0D, 0x000A)}));
}

}  // namespace
