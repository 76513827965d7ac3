/*
 * Drives the built main window through window messages and checks what the controls, the shared
 * event table and the status bar hold afterwards. Helpers pick or activate a category row, collect
 * the window handles of a page's group and compare page visibility with an expected state. The
 * earlier tests use the window as the fixture leaves it. The last three tear it down, clear the
 * state they need fresh and build again under a changed condition, so there the resets have to
 * come before the new build.
 */
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/about_page.h"
#include "app/file_menu.h"
#include "app/handhelds_page.h"
#include "app/log_page.h"
#include "app/main_window.h"
#include "app/profile_page.h"
#include "app/settings_page.h"
#include "app/start_window.h"
#include "core/main_loop.h"
#include "gui/event.h"
#include "net/udp_endpoint.h"
#include "tests/app/app_fixture.h"

namespace {

using namespace VTR;
using namespace VTR::Testing;

using MainWindowTest = AppTest;

// Every control of the window in the order the build creates them.
std::vector<GUI::Object*> buildOrder() {
    // Position plus one is the expected id. The nullptr at index 6 stands for the menu separator,
    // which has id 7 but no variable to compare with.
    return {categoryList,
            menuBar,
            fileMenu,
            connectItem,
            disconnectItem,
            minimizeItem,
            nullptr,
            exitItem,
            profileRadioButton1,
            profileRadioButton2,
            profileRadioButton3,
            checkButton1,
            profileComboButton,
            profileListView,
            applyButton,
            revertButton,
            cancelButton,
            joyButton,
            joyEdit,
            leftClickButton,
            middleClickButton,
            rightClickButton,
            portLabel,
            portEdit,
            logListView,
            logComboButton,
            aboutLabel1,
            aboutLabel2,
            aboutLabel3,
            statusBar,
            trayIcon,
            listeningLabel,
            sendersListView,
            handheldPicture,
            phonePageLabel,
            newCodeButton,
            webPortLabel,
            webPortEdit,
            webPortHint,
            startWithWindowsCheckButton,
            phonePageCode};
}

// A group may hold null entries. They are left out here, so the result can be shorter than the
// group.
std::vector<HWND> handles(const Group& group) {
    std::vector<HWND> result;
    for (GUI::Label* control : group) {
        if (control != nullptr) {
            result.push_back(control->getWindowHandle());
        }
    }
    return result;
}

// Sends the list's selection change for row as the list does when the user picks it.
void selectCategory(int row) {
    LVITEMA item{};
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    // The list itself reports the change to its parent, so this takes the real notification path.
    // A row that already has this state reports no change.
    SendMessageA(categoryList->getWindowHandle(), LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&item));
}

// Builds the activation notification by hand and sends it to the main window, as the list does on
// a double click. Nothing is sent to the list, so a row that is already selected can be activated
// too.
void activateCategory(int row) {
    NMITEMACTIVATE activation{};
    activation.hdr.hwndFrom = categoryList->getWindowHandle();
    activation.hdr.idFrom = static_cast<UINT_PTR>(categoryList->getId());
    activation.hdr.code = LVN_ITEMACTIVATE;
    activation.iItem = row;
    SendMessageA(mainWindow.getWindowHandle(), WM_NOTIFY, activation.hdr.idFrom,
                 reinterpret_cast<LPARAM>(&activation));
}

// Which pages should be showing. The log has no field because expectPages wants it hidden in each
// case.
struct Visibility {
    bool profile;
    bool settings;
    bool about;
};

// The log group and the six capture controls must be hidden whatever page is showing. The text in
// when names the step in a failure message.
void expectPages(const Visibility& expected, const std::string& when) {
    for (HWND control : handles(profileGroup)) {
        // checkButton1 is hidden at start while the rest of its page shows, so it does not follow
        // expected.profile and the tests check it separately.
        if (control != checkButton1->getWindowHandle()) {
            EXPECT_EQ(isVisible(control), expected.profile) << when;
        }
    }
    for (HWND control : handles(settingsGroup)) {
        EXPECT_EQ(isVisible(control), expected.settings) << when;
    }
    for (HWND control : handles(aboutGroup)) {
        EXPECT_EQ(isVisible(control), expected.about) << when;
    }
    for (HWND control : handles(logGroup)) {
        EXPECT_FALSE(isVisible(control)) << when;
    }
    const GUI::Label* captureControls[] = {cancelButton,    joyButton,         joyEdit,
                                           leftClickButton, middleClickButton, rightClickButton};
    for (const GUI::Label* control : captureControls) {
        EXPECT_FALSE(isVisible(control->getWindowHandle())) << when;
    }
}

TEST_F(MainWindowTest, ControlsTakeIdsInBuildOrder) {
    const std::vector<GUI::Object*> expected = buildOrder();
    ASSERT_EQ(expected.size(), 41u);
    for (std::size_t index = 0; index < expected.size(); ++index) {
        const int id = static_cast<int>(index) + 1;
        // Fatal, because the separator check after the loop dereferences the object of id 7.
        ASSERT_NE(GUI::eventTable[id].object, nullptr) << "id " << id;
        if (expected[index] != nullptr) {
            EXPECT_EQ(GUI::eventTable[id].object, expected[index]) << "id " << id;
            EXPECT_EQ(expected[index]->getId(), id);
        }
    }
    // The separator is the unnamed item between Minimize and Exit.
    EXPECT_EQ(GUI::eventTable[7].object->getParent(), fileMenu);
    EXPECT_EQ(GUI::eventTable[42].object, nullptr);
    EXPECT_EQ(GUI::nextId, 42);
}

TEST_F(MainWindowTest, HandlersAreRegisteredWithTheirControls) {
    struct Row {
        GUI::Object* control;
        GUI::EventFunction function;
    };
    const Row rows[] = {
        {categoryList, categoryListViewFunction},
        {connectItem, fileConnectFunction},
        {profileComboButton, profileComboButtonFunction},
        {profileListView, GUI::voidFunction},
        {joyEdit, GUI::voidFunction},
        {portEdit, portEditFunction},
        {startWithWindowsCheckButton, startWithWindowsCheckButtonFunction},
        {statusBar, GUI::voidFunction},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GUI::eventTable[row.control->getId()].function, row.function)
            << "id " << row.control->getId();
    }
    // function and activateFunction are separate entries of the table. The category list has one
    // handler in both, while profileListView has the default handler in the first and a different
    // one in the second.
    EXPECT_EQ(GUI::eventTable[categoryList->getId()].activateFunction, categoryListViewFunction);
    EXPECT_NE(GUI::eventTable[profileListView->getId()].activateFunction, GUI::voidFunction);
}

TEST_F(MainWindowTest, StartsOnTheProfilePageWithDoubleTapClickHidden) {
    EXPECT_TRUE(IsWindowVisible(mainHandle()));
    EXPECT_EQ(categoryList->getSelection(), 0);
    expectPages({true, false, false}, "after start");
    // The check box stays hidden although its page is showing. Picking or activating row 0 later
    // brings it up, as the next two tests show.
    EXPECT_FALSE(isVisible(checkButton1->getWindowHandle()));
    char title[64] = {};
    GetWindowTextA(mainHandle(), title, sizeof title);
    EXPECT_STREQ(title, "Vantrel SVN r52");
    RECT outer{};
    // This is the outer size with frame and title bar, not the client area that the layout tests
    // measure.
    GetWindowRect(mainHandle(), &outer);
    EXPECT_EQ(outer.right - outer.left, 580);
    EXPECT_EQ(outer.bottom - outer.top, 360);
}

TEST_F(MainWindowTest, CategoryRowsSwitchPagesAndTheLogNeverShows) {
    // The capture starts before the first change and the whole text is compared, so a pick that
    // reached the handler twice would show up as an extra line.
    testing::internal::CaptureStdout();
    selectCategory(1);
    expectPages({false, true, false}, "Settings");
    selectCategory(2);
    expectPages({false, false, true}, "About");
    selectCategory(0);
    expectPages({true, false, false}, "Profile again");
    EXPECT_TRUE(isVisible(checkButton1->getWindowHandle()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "categoryListViewFunction()\ncategoryListViewFunction()\n"
              "categoryListViewFunction()\n");
}

TEST_F(MainWindowTest, ActivatingTheSelectedRowAgainOnlyBringsDoubleTapClickBack) {
    // Row 0 has been selected since the start, so selecting it again would report nothing. The
    // activation is what reaches the handler.
    activateCategory(0);
    expectPages({true, false, false}, "activated Profile");
    EXPECT_TRUE(isVisible(checkButton1->getWindowHandle()));
    // Settings is selected first, so that the activation again hits the row that is already
    // selected.
    selectCategory(1);
    activateCategory(1);
    expectPages({false, true, false}, "activated Settings");
}

TEST_F(MainWindowTest, StatusBarShowsTheConnectionOfTheStart) {
    EXPECT_TRUE(endpoint->isConnected());
    EXPECT_EQ(statusBar->getText(), "Connected on Port #" + std::to_string(port));
    RECT bar{};
    RECT client{};
    GetWindowRect(statusBar->getWindowHandle(), &bar);
    GetClientRect(mainHandle(), &client);
    // GetWindowRect gives screen coordinates and GetClientRect starts at 0, so the positions
    // cannot be compared, just the widths. client.right is already the width of the client area.
    EXPECT_EQ(bar.right - bar.left, client.right);
}

TEST_F(MainWindowTest, TheCloseBoxOnlyHidesTheWindow) {
    // SendMessageA returns after the window has handled the message, so the result can be checked
    // at once. The window must still exist and running must stay true, or closing it would end the
    // program.
    SendMessageA(mainHandle(), WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindowVisible(mainHandle()));
    EXPECT_TRUE(IsWindow(mainHandle()));
    EXPECT_TRUE(running);
}

TEST_F(MainWindowTest, AboutPageShowsTheVersionAndWhereTheFilesAre) {
    EXPECT_EQ(aboutLabel1->getText(), "Vantrel SVN r52");
    EXPECT_EQ(aboutLabel2->getText(), "Copyright (C) the Vantrel developers");
    // The working folder as Windows names it (under Wine a drive letter for the Unix folder).
    char working[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, working);
    // Compares just the last folder name, since Windows and the fixture may spell the rest of the
    // path differently.
    EXPECT_NE(std::string(working).find(std::filesystem::path(folder).filename().string()),
              std::string::npos);
    EXPECT_EQ(aboutLabel3->getText(), std::string("Settings and profiles: ") + working);
    // handles() drops null entries, so a size of 3 means three existing labels.
    EXPECT_EQ(handles(aboutGroup).size(), 3u);
}

TEST_F(MainWindowTest, CaptionsFitTheirControlsWhichStayInsideTheWindow) {
    struct Case {
        const GUI::Label* control;
        int left;
        const char* caption;
    };
    const Case cases[] = {
        {profileRadioButton1, 100, "Touchpad (Relative)"},
        {profileRadioButton2, 230, "Touchpad (Absolute)"},
        {profileRadioButton3, 350, "Touch Buttons"},
        {checkButton1, 470, "Double tap click"},
        {portLabel, 100, "Port"},
    };
    RECT area{};
    GetClientRect(mainHandle(), &area);
    // Right edge of the control before in the top row. With 0 the first case is compared with its
    // own left, max(100, 0) = 100.
    int previousRight = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        HWND control = c.control->getWindowHandle();
        const RECT place = placeInWindow(control);
        const int captionWidth = textWidthIn(control, c.caption);
        // A place moves only to make room for the caption before it.
        const bool inTopRow = c.control != portLabel;
        if (inTopRow) {
            // A place moves right only to make room for the caption before it, and left only
            // to keep the caption inside the window.
            EXPECT_GE(place.left, previousRight);
            // If the first control ended at 240, for example, the second would have to start at
            // max(230, 240) = 240. The other alternative is for a control whose right edge touches
            // the edge of the client area, which may start further left.
            EXPECT_TRUE(place.left == std::max(c.left, previousRight) || place.right == area.right)
                << place.left;
        } else {
            EXPECT_EQ(place.left, c.left);
        }
        EXPECT_GE(place.right - place.left, captionWidth) << c.caption;
        EXPECT_LE(place.right, area.right) << c.caption;
        if (inTopRow) {
            previousRight = place.right;
        }
    }
    // The port label ends before its field begins.
    RECT label{};
    RECT field{};
    // Both rectangles are in screen coordinates, so their edges can be compared directly.
    GetWindowRect(portLabel->getWindowHandle(), &label);
    GetWindowRect(portEdit->getWindowHandle(), &field);
    EXPECT_LE(label.right, field.left);
}

TEST_F(MainWindowTest, AControlThatCannotBeCreatedFailsTheBuild) {
    resetMainWindow();
    GUI::resetEventState();
    GUI::resetIds();
    // Ids run out part way through the Profile page.
    GUI::nextId = 190;
    createMenuBar();
    testing::internal::CaptureStdout();
    // The build has to report the failure with 1 and leave the window hidden, although SW_SHOW was
    // passed.
    EXPECT_EQ(createMainWindow(GetModuleHandleA(nullptr), SW_SHOW), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_FALSE(IsWindowVisible(mainHandle()));
}

TEST_F(MainWindowTest, AWindowThatCannotBeCreatedEndsStartUpWithAClearMessage) {
    resetMainWindow();
    resetProgramState();
    GUI::resetEventState();
    // The window class name is taken already, so the window cannot be made.
    WNDCLASSEXA taken{};
    taken.cbSize = sizeof taken;
    taken.lpfnWndProc = DefWindowProcA;
    taken.hInstance = GetModuleHandleA(nullptr);
    taken.lpszClassName = "Vantrel";
    // This needs the class name to be free, so the fixture's window has to be torn down first. The
    // program's own registration then fails with Windows error 1410, class already exists.
    ASSERT_NE(RegisterClassExA(&taken), 0);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(startWindowedProgram(GetModuleHandleA(nullptr), SW_SHOW), 1);
    const std::string errors = testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    // Gives the name back before the checks, so that a later test in the same process can register
    // its own class.
    UnregisterClassA("Vantrel", GetModuleHandleA(nullptr));
    EXPECT_NE(errors.find("cannot create the window class Vantrel: Windows error 1410\n"),
              std::string::npos)
        << errors;
    // The class error may stand anywhere in the output, but this sentence has to be the last one.
    EXPECT_TRUE(errors.ends_with("Vantrel cannot start: its window could not be created\n"))
        << errors;
    EXPECT_EQ(mainHandle(), nullptr);
}

TEST_F(MainWindowTest, StatusBarReadsDisconnectedWhenBuiltWithTheEndpointClosed) {
    resetMainWindow();
    // The old window is already gone, so the text checked below cannot come from an update of its
    // status bar. It has to come from the endpoint's state during the new build.
    endpoint->close();
    GUI::resetEventState();
    GUI::resetIds();
    createMenuBar();
    testing::internal::CaptureStdout();
    // Fatal, because the next check dereferences statusBar.
    ASSERT_EQ(createMainWindow(GetModuleHandleA(nullptr), SW_SHOW), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(statusBar->getText(), "Disconnected");
}

}  // namespace
