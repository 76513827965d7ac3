#pragma once

#include <memory>

namespace VTR::Bench {

// One X connection of the calling thread that makes fake key events, for programs whose own
// files hold the Win32 side and so cannot include Xlib (the Winelib reference).
class FakeKeys {
public:
    FakeKeys();  // opens $DISPLAY
    ~FakeKeys();
    FakeKeys(const FakeKeys&) = delete;
    FakeKeys& operator=(const FakeKeys&) = delete;

    bool isOpen() const;
    // One fake key event and one flush.
    void send(unsigned keycode, bool press);

private:
    struct Connection;
    std::unique_ptr<Connection> connection;  // owned; null when the display cannot be opened
};

}  // namespace VTR::Bench
