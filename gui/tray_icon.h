#pragma once

#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <string>

#include "gui/label.h"

namespace VTR::GUI {

// The program's notification-area icon; it reports mouse actions with trayCallbackMessage.
// Construct it only after Window::create, which provides the icon's module.
class TrayIcon : public Label {
public:
    explicit TrayIcon(const std::string& tip);
    ~TrayIcon() override;

    // Adds the icon for the parent window; true whatever the shell answers.
    bool create(Object* parent) override;

    // Keeps the first 63 characters; once the icon is added the shell shows a changed tip at
    // once. False when the shell refused the change, as it does for an icon it does not hold.
    bool setTip(const std::string& tip);
    void remove();

    const NOTIFYICONDATAA& getIconData() const { return iconData; }

private:
    NOTIFYICONDATAA iconData;
};

}  // namespace VTR::GUI
