#include "tests/app/app_fixture.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/main_window.h"
#include "app/start_window.h"
#include "core/main_loop.h"
#include "gui/event.h"
#include "gui/message_pump.h"
#include "tests/config/enter_folder.h"
#include "tests/net/free_port.h"
#include "tools/handheld/udp_client.h"

namespace VTR::Testing {

namespace {

MessageScript* runningScript = nullptr;
constexpr UINT tickMs = 20;

}  // namespace

void pumpAll() {
    MSG pending;
    for (int i = 0; i < 10000 && PeekMessageA(&pending, nullptr, 0, 0, PM_NOREMOVE); ++i) {
        GUI::pumpMessage();
    }
}

void click(HWND control) {
    SendMessageA(control, BM_CLICK, 0, 0);
}

void notifyCommand(int id, WORD code) {
    SendMessageA(mainWindow.getWindowHandle(), WM_COMMAND, MAKEWPARAM(id, code),
                 reinterpret_cast<LPARAM>(GUI::eventTable[id].object->getHandle()));
}

void chooseItem(HWND combo, int id, int index) {
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    notifyCommand(id, CBN_SELCHANGE);
}

bool isVisible(HWND control) {
    return (GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool isEnabled(HWND control) {
    return IsWindowEnabled(control) != FALSE;
}

int textWidthIn(HWND control, const std::string& text) {
    HDC context = GetDC(control);
    SelectObject(context, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
    // Measured as a static control draws its text, not as the code under test measures it.
    RECT drawn{};
    DrawTextA(context, text.c_str(), static_cast<int>(text.size()), &drawn,
              DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    ReleaseDC(control, context);
    return drawn.right - drawn.left;
}

RECT placeInWindow(HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

MessageScript::MessageScript(std::vector<std::function<void()>> actions,
                             std::function<void()> fallback, UINT limitMs)
    : actions_(std::move(actions)),
      fallback_(std::move(fallback)),
      deadline_(GetTickCount() + limitMs),
      timer_(SetTimer(nullptr, 0, tickMs, tick)) {
    runningScript = this;
}

MessageScript::~MessageScript() {
    KillTimer(nullptr, timer_);
    runningScript = nullptr;
}

void CALLBACK MessageScript::tick(HWND, UINT, UINT_PTR, DWORD) {
    MessageScript* script = runningScript;
    if (script == nullptr) {
        return;
    }
    if (script->next_ < script->actions_.size()) {
        script->actions_[script->next_++]();
        return;
    }
    if (static_cast<LONG>(GetTickCount() - script->deadline_) >= 0) {
        script->timedOut_ = true;
        script->fallback_();
    }
}

void AppTest::SetUp() {
    // The manifest of vantrel.exe brings the common controls; this program loads them itself.
    LoadLibraryA("comctl32.dll");
    home = std::filesystem::current_path().string();
    std::string pattern = (std::filesystem::temp_directory_path() / "vtr-app-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    ASSERT_TRUE(enterFolder(folder));
    port = freePort();
    writeFile("vantrel.ini", "[Settings]\nPort=" + std::to_string(port) +
                                 "\nDebug=" + std::to_string(debugLevel) + "\n" + moreSettings);

    resetProgramState();
    GUI::resetEventState();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int started = startWindowedProgram(GetModuleHandleA(nullptr), SW_SHOW);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(started, 0);
    pumpAll();
}

void AppTest::TearDown() {
    SetKeyboardState(std::array<BYTE, 256>{}.data());
    resetMainWindow();
    pumpAll();
    resetProgramState();
    GUI::resetEventState();
    enterFolder(home);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

HWND AppTest::mainHandle() const {
    return mainWindow.getWindowHandle();
}

void AppTest::writeFile(const std::string& name, const std::string& text) {
    std::ofstream(name, std::ios::binary) << text;
}

std::string AppTest::readFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void AppTest::blockWrites(const std::string& name) {
    std::filesystem::create_directory(name + ".tmp");
}

void AppTest::allowWrites(const std::string& name) {
    std::filesystem::remove(name + ".tmp");
}

}  // namespace VTR::Testing
