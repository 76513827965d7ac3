#include <cstdlib>
#include <filesystem>
#include <string>

#include "gui/toolkit.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

HINSTANCE self() {
    return GetModuleHandleA(nullptr);
}

// A window of its own, not the fixture's, so that creation itself can be watched.
class WindowCreateTest : public ::testing::Test {
protected:
    void SetUp() override { resetEventState(); }
    void TearDown() override {
        window.reset();
        UnregisterClassA(className, self());
    }
    static constexpr const char* className = "VantrelWindowCreateTest";
    std::unique_ptr<Window> window = std::make_unique<Window>();
};

TEST_F(WindowCreateTest, RegistersTheClassAndCreatesAHiddenWindow) {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(window->create(self(), className, "Vantrel", 600, 300));
    const std::string trace = testing::internal::GetCapturedStdout();

    HWND handle = window->getWindowHandle();
    ASSERT_TRUE(IsWindow(handle));
    EXPECT_EQ(trace, "window hwnd:" + hex(handle) + "\n");
    EXPECT_FALSE(IsWindowVisible(handle));
    EXPECT_EQ(moduleInstance, self());
    EXPECT_EQ(window->getParent(), window.get());
    EXPECT_EQ(window->getId(), -1);
    EXPECT_EQ(nextId, 0);  // the window takes no id

    char title[32] = {};
    GetWindowTextA(handle, title, sizeof title);
    EXPECT_STREQ(title, "Vantrel");
    const auto style = static_cast<DWORD>(GetWindowLongA(handle, GWL_STYLE));
    EXPECT_EQ(style & WS_OVERLAPPEDWINDOW, static_cast<DWORD>(WS_OVERLAPPEDWINDOW));
    RECT frame{};
    GetWindowRect(handle, &frame);
    EXPECT_EQ(frame.right - frame.left, 600);
    EXPECT_EQ(frame.bottom - frame.top, 300);

    WNDCLASSEXA registered{};
    registered.cbSize = sizeof registered;
    ASSERT_TRUE(GetClassInfoExA(self(), className, &registered));
    EXPECT_EQ(registered.style, static_cast<UINT>(CS_DBLCLKS));
    EXPECT_EQ(registered.lpfnWndProc, windowProcedure);
    EXPECT_EQ(registered.hbrBackground, reinterpret_cast<HBRUSH>(5));
    EXPECT_EQ(registered.hCursor, LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(32512)));
    EXPECT_EQ(registered.cbClsExtra, 0);
    EXPECT_EQ(registered.cbWndExtra, 0);
}

TEST_F(WindowCreateTest, SecondCreateIsRefused) {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(window->create(self(), className, "Vantrel", 600, 300));
    HANDLE first = window->getHandle();
    EXPECT_FALSE(window->create(self(), "VantrelWindowCreateTestOther", "Other", 10, 10));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "window hwnd:" + hex(first) + "\n");
    EXPECT_EQ(window->getHandle(), first);
    WNDCLASSEXA other{};
    other.cbSize = sizeof other;
    EXPECT_FALSE(GetClassInfoExA(self(), "VantrelWindowCreateTestOther", &other));
}

TEST_F(WindowCreateTest, ClassThatCannotBeRegisteredFailsTheCreate) {
    WNDCLASSA taken{};
    taken.lpfnWndProc = DefWindowProcA;
    taken.hInstance = self();
    taken.lpszClassName = className;
    ASSERT_NE(RegisterClassA(&taken), 0);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(window->create(self(), className, "Vantrel", 600, 300));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(window->getHandle(), nullptr);
}

TEST_F(WindowCreateTest, ShowWithoutNativeWindowDoesNothing) {
    window->show(SW_SHOW);
    EXPECT_EQ(window->getHandle(), nullptr);
}

TEST_F(WindowCreateTest, DestructionDestroysTheWindowAndPostsQuit) {
    testing::internal::CaptureStdout();
    ASSERT_TRUE(window->create(self(), className, "Vantrel", 600, 300));
    testing::internal::GetCapturedStdout();
    HWND handle = window->getWindowHandle();
    window.reset();
    EXPECT_FALSE(IsWindow(handle));
    MSG quit;
    EXPECT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

using WindowTest = ToolkitTest;

TEST_F(WindowTest, AppendRegistersTheHandlerForSelectionAndActivation) {
    Label given("given", 0, 0, 10, 10);
    Label defaulted("defaulted", 0, 20, 10, 10);
    ASSERT_TRUE(window->append(&given, recordFunction));
    ASSERT_TRUE(window->append(&defaulted));

    EXPECT_EQ(given.getParent(), window.get());
    EXPECT_EQ(GetParent(given.getWindowHandle()), mainHandle());
    const Event& entry = eventTable[given.getId()];
    EXPECT_EQ(entry.object, &given);
    EXPECT_EQ(entry.function, recordFunction);
    EXPECT_EQ(entry.activateFunction, recordFunction);
    const Event& other = eventTable[defaulted.getId()];
    EXPECT_EQ(other.function, voidFunction);
    EXPECT_EQ(other.activateFunction, voidFunction);
}

TEST_F(WindowTest, ShowHidesAndShows) {
    window->show(SW_HIDE);
    EXPECT_FALSE(IsWindowVisible(mainHandle()));
    window->show(SW_SHOW);
    EXPECT_TRUE(IsWindowVisible(mainHandle()));
}

// The close box sends SC_CLOSE, which becomes WM_CLOSE: the window hides and lives on.
TEST_F(WindowTest, CloseBoxOnlyHides) {
    SendMessageA(mainHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    pumpAll();
    EXPECT_TRUE(IsWindow(mainHandle()));
    EXPECT_FALSE(IsWindowVisible(mainHandle()));
    MSG quit;
    EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));

    SendMessageA(mainHandle(), trayCallbackMessage, 0, WM_LBUTTONDOWN);
    EXPECT_TRUE(IsWindowVisible(mainHandle()));
}

// Every kind of control in one window, saved as a picture to look at (an artefact of the run).
TEST_F(WindowTest, EveryControlShowsInTheWindow) {
    Label label("Port", 10, 12, 40, 16);
    Edit edit("9501", 55, 10, 60, 20);
    Button button("Apply", 130, 8, 80, 24);
    CheckButton check("Double tap click", 10, 40, 150, 20);
    RadioButton radio("Touchpad", 10, 65, 150, 20);
    ComboButton combo(180, 40, 150, 200);
    ListView list("Name", 10, 95, 320, 150);
    StatusBar status("Disconnected", 0, 0, 120, 120);
    Menu bar;
    MenuPopUp file("&File");
    MenuItem exit("E&xit");
    testing::internal::CaptureStdout();
    // The menu bar first: it shrinks the client area, along whose bottom the status bar goes.
    ASSERT_TRUE(window->append(&bar));
    ASSERT_TRUE(bar.append(&file));
    ASSERT_TRUE(file.append(&exit));
    ASSERT_TRUE(bar.attach());
    for (Label* control : std::initializer_list<Label*>{&label, &edit, &button, &check, &radio,
                                                        &combo, &list, &status}) {
        ASSERT_TRUE(window->append(control));
    }
    testing::internal::GetCapturedStdout();
    check.setCheck(true);
    radio.setCheck(true);
    combo.append("Profile #0");
    list.addColumn("Mapping", 1);
    for (const char* row : {"Up", "Down", "Left"}) {
        list.setItemText("KEY_UP", list.addItem(row), 1);
    }
    list.setColumnHeader(true);
    list.setSelection(1);
    SetWindowPos(mainHandle(), nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Wine hands what was drawn to the X server from its message loop, a little later.
    const DWORD start = GetTickCount();
    pumpUntil([&] { return GetTickCount() - start > 500; });

    const std::string picture = VTR_ARTEFACT_DIR "/toolkit-controls.png";
    std::filesystem::remove(picture);
    const std::string command = VTR_SCREENSHOT_TOOL " " + picture + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
}

}  // namespace
