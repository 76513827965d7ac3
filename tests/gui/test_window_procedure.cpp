#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <functional>
#include <string>

#include "gui/event.h"
#include "gui/label.h"
#include "gui/menu.h"
#include "gui/menu_item.h"
#include "gui/menu_pop_up.h"
#include "gui/window_procedure.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using WindowProcedureTest = ToolkitTest;

LRESULT command(HWND window, int id, WORD code, LPARAM lParam = 0) {
    return SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, code), lParam);
}

TEST_F(WindowProcedureTest, CommandCodesReachTheHandlerUnlessSuppressed) {
    Label target("target", 0, 0, 10, 10);
    ASSERT_TRUE(window->append(&target, recordFunction));
    struct Case {
        WORD code;
        bool suppressed;
        bool called;
    };
    const Case cases[] = {
        {BN_CLICKED, false, true},        {BN_CLICKED, true, true},
        {CBN_SELCHANGE, false, true},     {CBN_SELCHANGE, true, false},
        {EN_CHANGE, false, true},         {EN_CHANGE, true, false},
        {EN_SETFOCUS, false, false},      {CBN_DROPDOWN, false, false},
        {BN_DOUBLECLICKED, false, false},
    };
    for (const Case& c : cases) {
        functionCalls.clear();
        suppressEvents = c.suppressed;
        EXPECT_EQ(command(mainHandle(), target.getId(), c.code, 1234), 0);
        ASSERT_EQ(functionCalls.size(), c.called ? 1u : 0u)
            << "code " << c.code << " suppressed " << c.suppressed;
        if (c.called) {
            const Call& call = functionCalls[0];
            EXPECT_EQ(call.window, mainHandle());
            EXPECT_EQ(call.message, static_cast<UINT>(WM_COMMAND));
            EXPECT_EQ(call.wParam, MAKEWPARAM(target.getId(), c.code));
            EXPECT_EQ(call.lParam, 1234);
        }
    }
}

TEST_F(WindowProcedureTest, CommandForAnEmptyEntryCallsNothing) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(command(mainHandle(), 7, BN_CLICKED), 0);
    EXPECT_EQ(command(mainHandle(), 199, BN_CLICKED), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(functionCalls.empty());
}

TEST_F(WindowProcedureTest, CommandPastTheTableWritesTheEventMaxMessage) {
    for (int id : {200, 65535}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(command(mainHandle(), id, BN_CLICKED), 0);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "Error: Increase eventMax Value to " + std::to_string(id) + " or higher!");
    }
    EXPECT_TRUE(functionCalls.empty());
}

LRESULT notify(HWND window, int id, UINT code, UINT changed = 0, UINT newState = 0) {
    NMLISTVIEW record{};
    record.hdr.idFrom = static_cast<UINT_PTR>(id);
    record.hdr.code = code;
    record.uChanged = changed;
    record.uNewState = newState;
    return SendMessageA(window, WM_NOTIFY, static_cast<WPARAM>(id),
                        reinterpret_cast<LPARAM>(&record));
}

TEST_F(WindowProcedureTest, NotificationsReachSelectionOrActivationHandler) {
    Label target("target", 0, 0, 10, 10);
    ASSERT_TRUE(window->append(&target, recordFunction));
    target.setActivateFunction(recordActivate);
    struct Case {
        UINT code;
        UINT changed;
        UINT newState;
        bool function;
        bool activate;
    };
    const Case cases[] = {
        {LVN_ITEMCHANGED, LVIF_STATE, LVIS_SELECTED, true, false},
        {LVN_ITEMCHANGED, LVIF_STATE | LVIF_TEXT, LVIS_SELECTED | LVIS_FOCUSED, true, false},
        {LVN_ITEMCHANGED, LVIF_STATE, 0, false, false},  // losing the selection
        {LVN_ITEMCHANGED, LVIF_STATE, LVIS_FOCUSED, false, false},
        {LVN_ITEMCHANGED, LVIF_TEXT, LVIS_SELECTED, false, false},
        {LVN_ITEMACTIVATE, 0, 0, false, true},
        {static_cast<UINT>(NM_CLICK), LVIF_STATE, LVIS_SELECTED, false, false},
        {static_cast<UINT>(NM_DBLCLK), 0, 0, false, false},
    };
    for (bool suppressed : {false, true}) {
        suppressEvents = suppressed;
        for (const Case& c : cases) {
            functionCalls.clear();
            activateCalls.clear();
            EXPECT_EQ(notify(mainHandle(), target.getId(), c.code, c.changed, c.newState), 0);
            EXPECT_EQ(functionCalls.size(), c.function ? 1u : 0u)
                << "code " << static_cast<int>(c.code) << " changed " << c.changed;
            EXPECT_EQ(activateCalls.size(), c.activate ? 1u : 0u)
                << "code " << static_cast<int>(c.code);
            for (const Call& call : functionCalls) {
                EXPECT_EQ(call.message, static_cast<UINT>(WM_NOTIFY));
                EXPECT_EQ(call.wParam, static_cast<WPARAM>(target.getId()));
            }
        }
    }
}

TEST_F(WindowProcedureTest, NotificationsOutsideTheTableAreIgnoredSilently) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(notify(mainHandle(), 200, LVN_ITEMACTIVATE), 0);
    EXPECT_EQ(notify(mainHandle(), 3, LVN_ITEMACTIVATE), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

LRESULT tray(HWND window, UINT mouseMessage) {
    return SendMessageA(window, trayCallbackMessage, 1, static_cast<LPARAM>(mouseMessage));
}

// Only an ending session is handed on; a cancelled shutdown (wParam false) leaves the program be.
TEST_F(WindowProcedureTest, EndOfTheSessionReachesTheSessionEndFunction) {
    EXPECT_EQ(sessionEndFunction, voidFunction) << "nothing set before the application";
    sessionEndFunction = recordFunction;
    EXPECT_EQ(SendMessageA(mainHandle(), WM_ENDSESSION, FALSE, 0), 0);
    EXPECT_TRUE(functionCalls.empty());
    EXPECT_EQ(SendMessageA(mainHandle(), WM_ENDSESSION, TRUE, 0x80000000), 0);
    ASSERT_EQ(functionCalls.size(), 1u);
    EXPECT_EQ(functionCalls[0].message, static_cast<UINT>(WM_ENDSESSION));
    EXPECT_EQ(functionCalls[0].lParam, static_cast<LPARAM>(0x80000000));
    EXPECT_TRUE(IsWindow(mainHandle()));
}

TEST_F(WindowProcedureTest, TrayLeftClickTogglesTheWindow) {
    ASSERT_TRUE(IsWindowVisible(mainHandle()));
    EXPECT_EQ(tray(mainHandle(), WM_LBUTTONDOWN), 0);
    EXPECT_FALSE(IsWindowVisible(mainHandle()));
    for (UINT other :
         {UINT{WM_LBUTTONUP}, UINT{WM_MOUSEMOVE}, UINT{WM_LBUTTONDBLCLK}, UINT{WM_RBUTTONUP}}) {
        EXPECT_EQ(tray(mainHandle(), other), 0);
        EXPECT_FALSE(IsWindowVisible(mainHandle())) << other;
    }
    tray(mainHandle(), WM_LBUTTONDOWN);
    EXPECT_TRUE(IsWindowVisible(mainHandle()));
}

constexpr UINT menuGetHandle = 0x01E1;  // MN_GETHMENU

// Watches the pop-up that a tray right click opens; a thread timer runs inside its modal loop.
struct MenuWatch {
    bool choose = false;
    HMENU shown = nullptr;
    RECT place{};
    int ticks = 0;
};
MenuWatch watch;

void CALLBACK watchMenu(HWND, UINT, UINT_PTR, DWORD) {
    ++watch.ticks;
    HWND menuWindow = FindWindowA("#32768", nullptr);
    if (watch.shown == nullptr && menuWindow != nullptr && IsWindowVisible(menuWindow)) {
        watch.shown = reinterpret_cast<HMENU>(SendMessageA(menuWindow, menuGetHandle, 0, 0));
        GetWindowRect(menuWindow, &watch.place);
        if (watch.choose) {
            typeKey(VK_DOWN);
            typeKey(VK_RETURN);
            return;
        }
    }
    // Bounded: a menu that was not chosen from is closed, whatever happened.
    if ((watch.shown != nullptr && !watch.choose) || watch.ticks > 60) {
        EndMenu();
    }
}

class TrayMenuTest : public WindowProcedureTest {
protected:
    void SetUp() override {
        WindowProcedureTest::SetUp();
        testing::internal::CaptureStdout();
        ASSERT_TRUE(window->append(&bar));
        ASSERT_TRUE(bar.append(&file));
        ASSERT_TRUE(bar.append(&help));
        ASSERT_TRUE(file.append(&connect, recordFunction));
        ASSERT_TRUE(file.append(&exit, recordFunction));
        ASSERT_TRUE(help.append(&about, recordFunction));
        testing::internal::GetCapturedStdout();
        watch = MenuWatch{};
        SetCursorPos(300, 400);
    }

    // Sends the tray message with the timer running; returns once the pop-up has closed.
    void trayWithWatch(UINT mouseMessage) {
        const UINT_PTR timer = SetTimer(nullptr, 0, 50, watchMenu);
        tray(mainHandle(), mouseMessage);
        KillTimer(nullptr, timer);
    }

    Menu bar;
    MenuPopUp file{"&File"};
    MenuPopUp help{"&Help"};
    MenuItem connect{"&Connect"};
    MenuItem exit{"E&xit"};
    MenuItem about{"&About"};
};

TEST_F(TrayMenuTest, RightClickOpensTheFirstPopUpAtTheCursor) {
    for (UINT mouseMessage : {UINT{WM_RBUTTONDOWN}, UINT{WM_CONTEXTMENU}}) {
        watch = MenuWatch{};
        trayWithWatch(mouseMessage);
        EXPECT_EQ(watch.shown, file.getMenuHandle()) << mouseMessage;
        EXPECT_EQ(watch.place.left, 300);
        EXPECT_EQ(watch.place.bottom, 400);  // bottom-aligned at the cursor
        EXPECT_EQ(GetForegroundWindow(), mainHandle());
    }
    pumpAll();
    EXPECT_TRUE(functionCalls.empty());
}

TEST_F(TrayMenuTest, ItemChosenInThePopUpReachesItsHandler) {
    watch.choose = true;
    trayWithWatch(WM_RBUTTONDOWN);
    ASSERT_EQ(watch.shown, file.getMenuHandle());
    pumpUntil([] { return !functionCalls.empty(); });
    ASSERT_EQ(functionCalls.size(), 1u);
    EXPECT_EQ(functionCalls[0].message, static_cast<UINT>(WM_COMMAND));
    EXPECT_EQ(functionCalls[0].wParam, MAKEWPARAM(connect.getId(), 0));
}

// The window's own loops: the timer's function and the menu bar's question.
int modalTicks = 0;
void countModalTick() {
    ++modalTicks;
}

// Ends the window's loop once, when the function has run three times (bounded).
using LoopEnd = void (*)();
LoopEnd endLoop = nullptr;
int loopWatchTicks = 0;
void CALLBACK endLoopAfterThreeTicks(HWND, UINT, UINT_PTR, DWORD) {
    if (endLoop != nullptr && (++loopWatchTicks > 200 || modalTicks >= 3)) {
        endLoop();
        endLoop = nullptr;
    }
}

void endMenu() {
    EndMenu();
}

void endMove() {
    typeKey(VK_ESCAPE);
}

// Runs sendIt with the watch above; modalTicks counts from 0. The count once it returned.
int ticksDuring(const std::function<void()>& sendIt, LoopEnd end = endMenu) {
    modalTicks = 0;
    loopWatchTicks = 0;
    endLoop = end;
    modalLoopFunction = countModalTick;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, endLoopAfterThreeTicks);
    sendIt();
    KillTimer(nullptr, timer);
    return modalTicks;
}

TEST_F(TrayMenuTest, ModalLoopFunctionRunsInTheMenusAndTheMoveLoopAndStopsWithThem) {
    struct Case {
        const char* loop;
        std::function<void()> enter;
        LoopEnd end;
    };
    const Case cases[] = {
        {"tray menu", [this] { tray(mainHandle(), WM_RBUTTONDOWN); }, endMenu},
        {"File menu", [this] { SendMessageA(mainHandle(), WM_SYSCOMMAND, SC_KEYMENU, 'f'); },
         endMenu},
        {"menu bar", [this] { SendMessageA(mainHandle(), WM_SYSCOMMAND, SC_KEYMENU, 0); }, endMenu},
        {"move", [this] { SendMessageA(mainHandle(), WM_SYSCOMMAND, SC_MOVE, 0); }, endMove},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        EXPECT_GE(ticksDuring(c.enter, c.end), 3);
        const int atTheEnd = modalTicks;
        pumpUntil([] { return false; }, 100);
        EXPECT_EQ(modalTicks, atTheEnd) << "the timer outlived the loop";
    }
    pumpAll();
    EXPECT_TRUE(functionCalls.empty()) << "nothing was chosen";
}

int questionsAsked = 0;
bool keepClosedAnswer = false;
bool answerKeepClosed() {
    ++questionsAsked;
    return keepClosedAnswer;
}

// A menu that opens runs its loop, and with it the timer's function.
TEST_F(TrayMenuTest, MenuBarOpenedByAltOrF10AloneAsksFirstAndMnemonicsDoNot) {
    struct Case {
        LPARAM character;
        bool keepClosed;
        int asked;
        bool opened;
    };
    const Case cases[] = {
        {0, false, 1, true},
        {0, true, 1, false},
        {'f', true, 0, true},
        {'f', false, 0, true},
    };
    keepMenuBarClosedFunction = answerKeepClosed;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "character " << c.character << " keep " << c.keepClosed);
        questionsAsked = 0;
        keepClosedAnswer = c.keepClosed;
        LRESULT result = -1;
        const int ticks = ticksDuring(
            [&] { result = SendMessageA(mainHandle(), WM_SYSCOMMAND, SC_KEYMENU, c.character); });
        pumpUntil([] { return false; }, 100);  // what the end of a menu leaves in the queue
        EXPECT_EQ(result, 0);
        EXPECT_EQ(questionsAsked, c.asked);
        EXPECT_EQ(ticks >= 3, c.opened) << ticks << " ticks";
        EXPECT_EQ(ticks == 0, !c.opened) << ticks << " ticks";
    }
    pumpAll();
    for (const Call& call : functionCalls) {
        ADD_FAILURE() << "chosen: " << call.message << " " << call.wParam;
    }
}

TEST_F(WindowProcedureTest, RightClickWithoutMenuBarOpensNothing) {
    watch = MenuWatch{};
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, watchMenu);
    EXPECT_EQ(tray(mainHandle(), WM_RBUTTONDOWN), 0);
    KillTimer(nullptr, timer);
    EXPECT_EQ(watch.shown, nullptr);
    EXPECT_EQ(watch.ticks, 0);  // returned at once, no modal loop ran
}

}  // namespace
