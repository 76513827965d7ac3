#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace VTR::Testing {

// Dispatches pending messages through the toolkit's pump until the queue is empty (bounded).
void pumpAll();

// What a user's click on a push, check or radio button sends.
void click(HWND control);
// A command notification from control id with code, as the control sends it to the window.
void notifyCommand(int id, WORD code);
// The user picks item index of a drop-down list: the selection moves, then CBN_SELCHANGE.
void chooseItem(HWND combo, int id, int index);

bool isVisible(HWND control);
bool isEnabled(HWND control);

// The width of text drawn on one line in the control's font.
int textWidthIn(HWND control, const std::string& text);
// The control's place in the window's client coordinates.
RECT placeInWindow(HWND control);

// Runs actions one per timer tick from inside whatever message loop is running (the key
// capture's); after the last one, or when the limit passes, runs fallback so that a capture
// that does not end cannot hang the test.
class MessageScript {
public:
    MessageScript(std::vector<std::function<void()>> actions, std::function<void()> fallback,
                  UINT limitMs = 5000);
    ~MessageScript();
    MessageScript(const MessageScript&) = delete;
    MessageScript& operator=(const MessageScript&) = delete;

    bool timedOut() const { return timedOut_; }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD);

    std::vector<std::function<void()>> actions_;
    std::function<void()> fallback_;
    std::size_t next_ = 0;
    DWORD deadline_;
    bool timedOut_ = false;
    UINT_PTR timer_;
};

// A fresh working folder holding vantrel.ini with a free port (and the given debug level),
// start-up as the program runs it, and the whole window built and shown on the Profile page
// with "Double tap click" hidden, as WinMain leaves it. Standard output is captured while the
// window is built; the test's own lines start empty.
class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Set before SetUp runs to start with another debug level, or more lines in [Settings].
    int debugLevel = 1;
    std::string moreSettings;
    std::uint16_t port = 0;
    std::string folder;

    HWND mainHandle() const;
    static void writeFile(const std::string& name, const std::string& text);
    static std::string readFile(const std::string& name);
    // Makes every later write of name fail: its temporary cannot be created.
    static void blockWrites(const std::string& name);
    static void allowWrites(const std::string& name);

private:
    std::string home;
};

}  // namespace VTR::Testing
