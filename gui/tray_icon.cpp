#include "gui/tray_icon.h"

#include <algorithm>
#include <cstring>

#include "gui/registration.h"
#include "gui/window.h"
#include "gui/window_procedure.h"

namespace VTR::GUI {

namespace {
constexpr unsigned short iconResource = 1;
constexpr std::size_t tipSize = 64;  // the tip field of the first record layout
}  // namespace

TrayIcon::TrayIcon(const std::string& tip) : Label(tip, 0, 0, 0, 0), iconData{} {
    // The first record layout: the shell reads no field past the 64-byte tip.
    iconData.cbSize = NOTIFYICONDATAA_V1_SIZE;
    iconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    setTip(tip);
    iconData.hIcon = LoadIconA(moduleInstance, resourceName(iconResource));
    iconData.uCallbackMessage = trayCallbackMessage;
}

TrayIcon::~TrayIcon() {
    remove();
}

bool TrayIcon::create(Object* newParent) {
    if (!takeId(newParent)) {
        return false;
    }
    iconData.hWnd = static_cast<HWND>(getParentHandle());
    iconData.uID = static_cast<UINT>(id);
    // Without a notification area the add fails; the program runs on without an icon.
    Shell_NotifyIconA(NIM_ADD, &iconData);
    return true;
}

bool TrayIcon::setTip(const std::string& tip) {
    const bool unchanged = tip.substr(0, tipSize - 1) == iconData.szTip;
    text = tip;
    std::memset(iconData.szTip, 0, tipSize);
    std::memcpy(iconData.szTip, text.data(), std::min(text.size(), tipSize - 1));
    // Before create the record names no window; the add will carry the tip. The shell is slow
    // to answer under Wine, and the tip changes far more seldom than the state is shown.
    if (iconData.hWnd == nullptr || unchanged) {
        return true;
    }
    // The tip alone: the icon and the callback stay as they were added.
    NOTIFYICONDATAA change = iconData;
    change.uFlags = NIF_TIP;
    return Shell_NotifyIconA(NIM_MODIFY, &change) != FALSE;
}

void TrayIcon::remove() {
    Shell_NotifyIconA(NIM_DELETE, &iconData);
}

}  // namespace VTR::GUI
