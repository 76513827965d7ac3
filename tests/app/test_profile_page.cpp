/*
 * Checks how the Profile page keeps three places in step: the ini file, the live Profile of a
 * client in clientTable, and what the list, radio buttons and stick selectors show. Choosing a
 * number without a client creates one from its file; choosing it again shows the live values. Mode
 * and stick edits go straight to the live slots, Apply writes the file and Revert reads it back.
 * Tests that need certain file contents therefore write the file before they first choose the
 * number.
 */
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "app/log_page.h"
#include "app/main_window.h"
#include "app/profile_page.h"
#include "config/key_names.h"
#include "config/settings.h"
#include "core/main_loop.h"
#include "core/profile.h"
#include "gui/event.h"
#include "tests/app/app_fixture.h"

namespace {

using namespace VTR;
using namespace VTR::Testing;

using ProfilePageTest = AppTest;

constexpr int startRow = 10;  // "Start", Profile slot 13

// Column 0 holds the name of the button and column 1 the name of its key.
std::string mapping(int row) {
    return profileListView->getItemText(row, 1);
}

// The selector lists the profiles from #0 to #255 in order, so the item index is the profile
// number.
void chooseProfile(int number) {
    chooseItem(profileComboButton->getWindowHandle(), profileComboButton->getId(), number);
}

bool isChecked(const GUI::Label* button) {
    return SendMessageA(button->getWindowHandle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The file written for a profile number that has none: the built-in mapping, twelve touch
// buttons on KEY_NUMPAD7 with empty rectangles.
std::string defaultProfileFile() {
    std::string file =
        "[Profile]\nMouse=Relative\nJoy=0\nUp=KEY_UP\nDown=KEY_DOWN\nLeft=KEY_LEFT\n"
        "Right=KEY_RIGHT\nA=KEY_A\nB=KEY_B\nX=KEY_X\nY=KEY_Y\nL=KEY_L\nR=KEY_R\n"
        "Start=KEY_RETURN\nSelect=KEY_RSHIFT\nLid=KEY_NONE\nBlue=KEY_1\nYellow=KEY_2\n"
        "Red=KEY_3\nGreen=KEY_4\n";
    // The suffix is the outer loop: Touch00 to Touch11 come first, then Touch00X to Touch11X and
    // so on, down to Touch11H=0. The order matters because the tests compare the whole text.
    for (const char* suffix : {"", "X", "Y", "W", "H"}) {
        for (int button = 0; button < 12; ++button) {
            char line[32];
            // The empty suffix gives the key lines, the others the rectangle values. The longest
            // line, Touch00=KEY_NUMPAD7 with its newline, has 20 characters and fits the buffer.
            std::snprintf(line, sizeof line, "Touch%02d%s=%s\n", button, suffix,
                          *suffix == '\0' ? "KEY_NUMPAD7" : "0");
            file += line;
        }
    }
    return file;
}

// A profile file whose Start button is key and whose mouse mode is mode.
std::string profileFile(const std::string& key, const std::string& mode) {
    return "[Profile]\nMouse=" + mode + "\nStart=" + key + "\n";
}

TEST_F(ProfilePageTest, BuiltWithTheSelectorListAndButtons) {
    EXPECT_EQ(SendMessageA(profileComboButton->getWindowHandle(), CB_GETCOUNT, 0, 0), 256);
    char item[32] = {};
    // Index 255 is the last of the 256 entries.
    SendMessageA(profileComboButton->getWindowHandle(), CB_GETLBTEXT, 255,
                 reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "Profile #255");
    EXPECT_EQ(profileComboButton->getSelection(), 0);
    const char* names[] = {"Up", "Down",  "Left",   "Right", "A",    "B",      "X",   "Y",    "L",
                           "R",  "Start", "Select", "Lid",   "Blue", "Yellow", "Red", "Green"};
    ASSERT_EQ(SendMessageA(profileListView->getWindowHandle(), LVM_GETITEMCOUNT, 0, 0), 25);
    for (int row = 0; row < 17; ++row) {
        EXPECT_EQ(profileListView->getItemText(row, 0), names[row]);
    }
    const char* stickRows[] = {"Left stick up",    "Left stick down",  "Left stick left",
                               "Left stick right", "Right stick up",   "Right stick down",
                               "Right stick left", "Right stick right"};
    // The stick directions follow the 17 buttons, so row 17 is stickRows[0] and row 24 is
    // stickRows[7].
    for (int row = 17; row < 25; ++row) {
        EXPECT_EQ(profileListView->getItemText(row, 0), stickRows[row - 17]);
    }
    EXPECT_EQ(profileListView->getColumnCount(), 2);
    EXPECT_EQ(joyEdit->getStyle() & 0x2000u, 0x2000u);
    EXPECT_EQ(applyButton->getText(), "Apply");
    EXPECT_EQ(revertButton->getText(), "Revert");
}

// Made after every other control of the window, so that each older one keeps its id.
TEST_F(ProfilePageTest, StickListsComeLastAndShowSetAndApplyTheSticks) {
    EXPECT_EQ(leftStickComboButton->getId() + 1, rightStickComboButton->getId());
    EXPECT_GT(leftStickComboButton->getId(), rightClickButton->getId());
    for (GUI::ComboButton* combo : {leftStickComboButton, rightStickComboButton}) {
        EXPECT_EQ(SendMessageA(combo->getWindowHandle(), CB_GETCOUNT, 0, 0), 4);
        EXPECT_EQ(combo->getSelection(), 0);
    }
    char item[64] = {};
    SendMessageA(rightStickComboButton->getWindowHandle(), CB_GETLBTEXT, 1,
                 reinterpret_cast<LPARAM>(item));
    EXPECT_STREQ(item, "Right stick: Joystick");

    // Profile 4 has no client yet, so choosing it reads this file. Mouse is entry 2 of the
    // selectors and Keys entry 3.
    writeFile("vantrel.p4.ini",
              "[Profile]\nLeftStick=Mouse\nRightStick=Keys\n"
              "RightStickKeys=KEY_I,KEY_K,KEY_J,KEY_L\n");
    chooseProfile(4);
    EXPECT_EQ(leftStickComboButton->getSelection(), 2);
    EXPECT_EQ(rightStickComboButton->getSelection(), 3);
    // The four keys of the right stick fill rows 21 to 24 in the order up, down, left, right. The
    // file gives the left stick no keys, so its first row, 17, reads KEY_NONE.
    EXPECT_EQ(mapping(21), "KEY_I");
    EXPECT_EQ(mapping(24), "KEY_L");
    EXPECT_EQ(mapping(17), "KEY_NONE");

    chooseItem(leftStickComboButton->getWindowHandle(), leftStickComboButton->getId(), 1);
    chooseItem(rightStickComboButton->getWindowHandle(), rightStickComboButton->getId(), 0);
    EXPECT_EQ(clientTable[4]->getSlot(Slot::leftStick), 1) << "at once, before Apply";
    EXPECT_EQ(clientTable[4]->getSlot(Slot::rightStick), 0);
    click(applyButton->getWindowHandle());
    const std::string written = readFile("vantrel.p4.ini");
    // The search text is 11 characters long with its newline, so the comparison starts right after
    // the touch block. A stick mode of 0 gets no line and neither do the unset keys of the left
    // stick, but the right stick's keys are kept although its mode is now 0.
    EXPECT_EQ(written.substr(written.find("Touch11H=0\n") + 11),
              "LeftStick=Joystick\nRightStickKeys=KEY_I,KEY_K,KEY_J,KEY_L\n");

    // Profile 0 has no stick settings, so the left selector must go back to entry 0 instead of
    // keeping the 1 chosen for profile 4.
    chooseProfile(0);
    EXPECT_EQ(leftStickComboButton->getSelection(), 0);
    EXPECT_EQ(rightStickComboButton->getSelection(), 0);
}

TEST_F(ProfilePageTest, StartCreatesTheClientOfProfileZeroFromItsFile) {
    ASSERT_NE(clientTable[0], nullptr);
    EXPECT_EQ(readFile("vantrel.p0.ini"), defaultProfileFile());
    const char* names[] = {"KEY_UP",     "KEY_DOWN",   "KEY_LEFT", "KEY_RIGHT", "KEY_A",
                           "KEY_B",      "KEY_X",      "KEY_Y",    "KEY_L",     "KEY_R",
                           "KEY_RETURN", "KEY_RSHIFT", "KEY_NONE", "KEY_1",     "KEY_2",
                           "KEY_3",      "KEY_4"};
    for (int row = 0; row < 17; ++row) {
        EXPECT_EQ(mapping(row), names[row]) << "row " << row;
    }
    EXPECT_TRUE(isChecked(profileRadioButton1));
    // Starts at 1 because start-up creates the client of profile 0 alone.
    for (std::size_t number = 1; number < clientTable.size(); ++number) {
        EXPECT_EQ(clientTable[number], nullptr);
    }
}

TEST_F(ProfilePageTest, ChoosingAProfileCreatesItsClientAndShowsItsFile) {
    struct Case {
        const char* mode;
        const GUI::Label* checked;
        bool doubleTapEnabled;
    };
    const Case cases[] = {
        {"Relative", profileRadioButton1, true},
        {"Absolute", profileRadioButton2, true},
        {"Buttons", profileRadioButton3, false},
    };
    // Profiles 3, 4 and 5 have no client yet, so each choice has to create one from the file just
    // written.
    int number = 3;
    for (const Case& c : cases) {
        writeFile("vantrel.p" + std::to_string(number) + ".ini", profileFile("KEY_F5", c.mode));
        chooseProfile(number);
        ASSERT_NE(clientTable[static_cast<std::size_t>(number)], nullptr) << c.mode;
        EXPECT_EQ(mapping(startRow), "KEY_F5") << c.mode;
        for (const GUI::Label* button :
             {profileRadioButton1, profileRadioButton2, profileRadioButton3}) {
            EXPECT_EQ(isChecked(button), button == c.checked) << c.mode;
        }
        // The check box is disabled in Buttons mode and enabled in the two touchpad modes.
        EXPECT_EQ(isEnabled(checkButton1->getWindowHandle()), c.doubleTapEnabled) << c.mode;
        ++number;
    }
}

// The window has no console: the log list is where the user learns why the button is dead.
TEST_F(ProfilePageTest, AKeyValueThatNamesNoKeyIsSaidInTheLogList) {
    writeFile("vantrel.p5.ini", profileFile("KEY_ENTR", "Relative"));
    chooseProfile(5);
    EXPECT_EQ(mapping(startRow), "KEY_NONE");
    const int rows =
        static_cast<int>(SendMessageA(logListView->getWindowHandle(), LVM_GETITEMCOUNT, 0, 0));
    // The newest line is at rows - 1, so an empty list would give the index -1.
    ASSERT_GT(rows, 0);
    EXPECT_EQ(logListView->getItemText(rows - 1, 0),
              "vantrel.p5.ini line 3: Start=KEY_ENTR is no key name; Start does nothing");
}

TEST_F(ProfilePageTest, AProfileWithoutAFileGetsTheDefaultsWritten) {
    // There is no file for 42 yet, so choosing it has to write one as well as create the client.
    chooseProfile(42);
    ASSERT_NE(clientTable[42], nullptr);
    EXPECT_EQ(readFile("vantrel.p42.ini"), defaultProfileFile());
    EXPECT_EQ(mapping(startRow), "KEY_RETURN");
}

TEST_F(ProfilePageTest, MouseModeEditsReachTheLiveProfileAtOnce) {
    struct Case {
        const GUI::Label* button;
        std::uint16_t mode;
        bool doubleTapEnabled;
        const char* trace;
    };
    // Profile 0 starts in mode 0, so each click is a real change: 0 to 2, 2 to 1, 1 to 2 and 2 to
    // 0. Both ways out of Buttons mode have to enable the check box again.
    const Case cases[] = {
        {profileRadioButton3, 2, false, "profileRadioButton3Function()\n"},
        {profileRadioButton2, 1, true, "profileRadioButton2Function()\n"},
        {profileRadioButton3, 2, false, "profileRadioButton3Function()\n"},
        {profileRadioButton1, 0, true, "profileRadioButton1Function()\n"},
    };
    const std::string file = readFile("vantrel.p0.ini");
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        click(c.button->getWindowHandle());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.trace);
        EXPECT_EQ(clientTable[0]->getSlot(Slot::mouse), c.mode) << c.trace;
        EXPECT_EQ(isEnabled(checkButton1->getWindowHandle()), c.doubleTapEnabled) << c.trace;
    }
    // Nothing reaches the file before Apply.
    EXPECT_EQ(readFile("vantrel.p0.ini"), file);
}

TEST_F(ProfilePageTest, DoubleTapClickKeepsItsMarkAndStoresNothing) {
    // This is a copy, so later edits of the live profile do not change it.
    const Profile before = clientTable[0]->getProfile();
    testing::internal::CaptureStdout();
    click(checkButton1->getWindowHandle());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "checkButton1Function()\n");
    // Buttons mode disables the check box. Going back to Relative must find the mark still set.
    click(profileRadioButton3->getWindowHandle());
    click(profileRadioButton1->getWindowHandle());
    EXPECT_TRUE(isChecked(checkButton1));
    Profile after = clientTable[0]->getProfile();
    // The radio buttons write the mouse slot, so it is taken out of the comparison. The rest of
    // the profile must be unchanged.
    after[Slot::mouse] = before[Slot::mouse];
    EXPECT_EQ(after, before);
}

TEST_F(ProfilePageTest, RevertThrowsUnappliedEditsAway) {
    const std::string file = readFile("vantrel.p0.ini");
    // 0x70 is KEY_F1 and 0x0D is KEY_RETURN. Revert has to bring the file's value back into the
    // slot as well as into the list.
    clientTable[0]->setSlot(Slot::start, 0x70);
    click(profileRadioButton3->getWindowHandle());
    click(revertButton->getWindowHandle());
    EXPECT_EQ(clientTable[0]->getSlot(Slot::start), 0x0D);
    EXPECT_EQ(mapping(startRow), "KEY_RETURN");
    EXPECT_EQ(clientTable[0]->getSlot(Slot::mouse), 0);
    EXPECT_TRUE(isChecked(profileRadioButton1));
    // Revert reads the file and must not write to it.
    EXPECT_EQ(readFile("vantrel.p0.ini"), file);
}

TEST_F(ProfilePageTest, BrowsingOtherProfilesKeepsUnappliedEdits) {
    const std::string file = readFile("vantrel.p0.ini");
    // The slot and the list row are both set by hand, so that the page and the live profile agree
    // before another number is chosen.
    clientTable[0]->setSlot(Slot::start, 0x70);
    profileListView->setItemText("KEY_F1", startRow, 1);
    click(profileRadioButton2->getWindowHandle());
    writeFile("vantrel.p1.ini", profileFile("KEY_F5", "Buttons"));
    chooseProfile(1);
    EXPECT_EQ(mapping(startRow), "KEY_F5");
    EXPECT_TRUE(isChecked(profileRadioButton3));
    // Set directly in the slot after the page has shown KEY_F5. 0x71 is KEY_F2, so seeing that
    // name on the second visit proves that the page reads the live slot.
    clientTable[1]->setSlot(Slot::start, 0x71);

    // Back and forth: each shows its live Profile, edits included, and no file is read again.
    writeFile("vantrel.p0.ini", profileFile("KEY_ESCAPE", "Buttons"));
    chooseProfile(0);
    EXPECT_EQ(clientTable[0]->getSlot(Slot::start), 0x70);
    EXPECT_EQ(mapping(startRow), "KEY_F1");
    EXPECT_TRUE(isChecked(profileRadioButton2));
    EXPECT_FALSE(isChecked(profileRadioButton3));
    EXPECT_TRUE(isEnabled(checkButton1->getWindowHandle()));
    chooseProfile(1);
    EXPECT_EQ(mapping(startRow), "KEY_F2");
    // Browsing must not write either: the file still says KEY_F5 while the live slot holds KEY_F2.
    EXPECT_EQ(readFile("vantrel.p1.ini"), profileFile("KEY_F5", "Buttons"));

    // Revert still reads the file.
    chooseProfile(0);
    click(revertButton->getWindowHandle());
    EXPECT_EQ(mapping(startRow), "KEY_ESCAPE");
    EXPECT_TRUE(isChecked(profileRadioButton3));
}

TEST_F(ProfilePageTest, AClientTheLoopMadeIsShownAsItIsWithoutReadingItsFile) {
    writeFile("vantrel.p9.ini", profileFile("KEY_F5", "Absolute"));
    // Makes the client and loads its file by hand, so that it exists before the page is asked for
    // it. Afterwards the file says KEY_F5 and the live slot KEY_F3, which tells the two sources
    // apart.
    clientTable[9] = std::make_unique<Client>();
    settings->loadProfile(clientTable[9]->getProfile(), 9);
    clientTable[9]->setSlot(Slot::start, 0x72);  // KEY_F3
    chooseProfile(9);
    EXPECT_EQ(mapping(startRow), "KEY_F3");
    EXPECT_TRUE(isChecked(profileRadioButton2));
}

TEST_F(ProfilePageTest, ApplyWritesTheWholeProfileAndShowsWhatTheFileHolds) {
    // The reference is used again after Apply, so Apply has to keep this Client object and update
    // it in place.
    Client& client = *clientTable[0];
    client.setSlot(Slot::start, 0x70);       // KEY_F1
    client.setSlot(Slot::select, 256 + 17);  // no name: written as KEY_NONE
    client.setSlot(Slot::joy, 3);            // not shown on the page
    client.setSlot(Slot::touchX + 4, 77);    // not shown on the page
    click(profileRadioButton2->getWindowHandle());
    click(applyButton->getWindowHandle());

    // Starts from the default text and replaces five lines, one for each edit; Slot::touchX + 4
    // appears as Touch04X. Comparing the whole file also catches a change in a line that was not
    // edited.
    std::string expected = defaultProfileFile();
    for (const auto& [from, to] : {std::pair{"Mouse=Relative\n", "Mouse=Absolute\n"},
                                   {"Start=KEY_RETURN\n", "Start=KEY_F1\n"},
                                   {"Select=KEY_RSHIFT\n", "Select=KEY_NONE\n"},
                                   {"Joy=0\n", "Joy=3\n"},
                                   {"Touch04X=0\n", "Touch04X=77\n"}}) {
        expected.replace(expected.find(from), std::string(from).size(), to);
    }
    EXPECT_EQ(readFile("vantrel.p0.ini"), expected);
    EXPECT_EQ(client.getSlot(Slot::start), 0x70);
    // The slot held 256 + 17 = 273 before Apply. The 0 shows that the live profile now matches the
    // KEY_NONE that was written.
    EXPECT_EQ(client.getSlot(Slot::select), 0);
    EXPECT_EQ(mapping(startRow), "KEY_F1");
    EXPECT_EQ(mapping(startRow + 1), "KEY_NONE");
    EXPECT_TRUE(isChecked(profileRadioButton2));
}

TEST_F(ProfilePageTest, ApplyThatCannotWriteKeepsTheEditsAndSaysSo) {
    const std::string file = readFile("vantrel.p0.ini");
    clientTable[0]->setSlot(Slot::start, 0x70);
    profileListView->setItemText("KEY_F1", startRow, 1);
    click(profileRadioButton3->getWindowHandle());
    // Blocked after the edits, so that Apply is the step that fails.
    blockWrites("vantrel.p0.ini");

    click(applyButton->getWindowHandle());
    // Reading the file back at this point would bring KEY_RETURN and Relative again and lose the
    // edits, so a failed write must leave the live profile alone.
    EXPECT_EQ(clientTable[0]->getSlot(Slot::start), 0x70);
    EXPECT_EQ(clientTable[0]->getSlot(Slot::mouse), 2);
    EXPECT_EQ(mapping(startRow), "KEY_F1");
    EXPECT_TRUE(isChecked(profileRadioButton3));
    EXPECT_EQ(statusBar->getText(), "Profile not saved: cannot write vantrel.p0.ini");
    EXPECT_EQ(readFile("vantrel.p0.ini"), file);

    // Once the file can be written again, Apply saves and the connection text returns.
    allowWrites("vantrel.p0.ini");
    click(applyButton->getWindowHandle());
    EXPECT_NE(readFile("vantrel.p0.ini").find("Start=KEY_F1\n"), std::string::npos);
    // A successful Apply also has to remove the error text from the status bar.
    EXPECT_EQ(statusBar->getText(), "Connected on Port #" + std::to_string(port));
}

TEST_F(ProfilePageTest, SelectingAMappingRowOnlyReachesTheDefaultHandler) {
    const Profile before = clientTable[0]->getProfile();
    LVITEMA item{};
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // Row 4 is the A button. The selection moves there, but the profile has to stay equal to the
    // copy taken before.
    SendMessageA(profileListView->getWindowHandle(), LVM_SETITEMSTATE, 4,
                 reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(profileListView->getSelection(), 4);
    EXPECT_EQ(clientTable[0]->getProfile(), before);
}

}  // namespace
