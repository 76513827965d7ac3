// Looks at and pokes the running vantrel.exe from another process of the same Wine prefix,
// for the end-to-end tests of the window. One command per run; the answer goes to stdout.
//   rect ID            screen rectangle of control ID (0: the main window): "left top right bottom"
//   row ID ROW         screen rectangle of the first-column text of row ROW of list view ID
//   menubar            screen rectangle of the menu bar, the row above the client area
//   text ID            window text of control ID (the status bar's is its text)
//   item ID ROW COL    text of a list view cell
//   visible ID         1 or 0
//   tray MESSAGE       sends the tray icon's callback with that mouse message number
//   icon               1 while the program's tray icon is there (the shell accepts a change to it)
//   command ID         posts menu command ID, as choosing the menu item does
//   endsession         sends the end of the user's session (WM_ENDSESSION, ending)
//   post-tray MESSAGE  posts the tray icon's callback, as the shell does, and returns at once
//   caption            posts a left button press on the title bar at the cursor
//   loop               the loop of its own the window's thread runs: menu, move-size or none
// Exit code 0, or 1 when the window or the control is not there.
#include <windows.h>
// commctrl.h and shellapi.h need the types of windows.h.
#include <commctrl.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr UINT trayCallback = WM_APP + 1;
constexpr UINT trayIconId = 31;

HWND control(HWND window, int id) {
    return id == 0 ? window : GetDlgItem(window, id);
}

void printRect(const RECT& rect) {
    std::printf("%ld %ld %ld %ld\n", static_cast<long>(rect.left), static_cast<long>(rect.top),
                static_cast<long>(rect.right), static_cast<long>(rect.bottom));
}

// A block of memory in the program's process, for list-view messages that carry pointers.
class RemoteBlock {
public:
    RemoteBlock(HWND window, SIZE_T size) : size_(size) {
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                               processId);
        if (process_ != nullptr) {
            address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
        }
    }
    ~RemoteBlock() {
        if (address_ != nullptr) {
            VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        }
        if (process_ != nullptr) {
            CloseHandle(process_);
        }
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;

    bool valid() const { return address_ != nullptr; }
    char* at(SIZE_T offset) const { return static_cast<char*>(address_) + offset; }
    void write(const void* data, SIZE_T length, SIZE_T offset = 0) const {
        WriteProcessMemory(process_, at(offset), data, length, nullptr);
    }
    void read(void* data, SIZE_T length, SIZE_T offset = 0) const {
        ReadProcessMemory(process_, at(offset), data, length, nullptr);
    }
    SIZE_T size() const { return size_; }

private:
    HANDLE process_ = nullptr;  // owned
    void* address_ = nullptr;   // owned, in the other process
    SIZE_T size_;
};

int rowRect(HWND list, int row) {
    RemoteBlock block(list, sizeof(RECT));
    if (!block.valid()) {
        return 1;
    }
    // Without full-row selection only the first column's text takes a click on the row.
    RECT rect{};
    rect.left = LVIR_LABEL;
    block.write(&rect, sizeof rect);
    if (SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row),
                     reinterpret_cast<LPARAM>(block.at(0))) == 0) {
        return 1;
    }
    block.read(&rect, sizeof rect);
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    printRect(rect);
    return 0;
}

int itemText(HWND list, int row, int column) {
    constexpr SIZE_T textSize = 256;
    RemoteBlock block(list, sizeof(LVITEMA) + textSize);
    if (!block.valid()) {
        return 1;
    }
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = block.at(sizeof(LVITEMA));
    item.cchTextMax = static_cast<int>(textSize);
    block.write(&item, sizeof item);
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(block.at(0)));
    char text[textSize] = {};
    block.read(text, textSize - 1, sizeof(LVITEMA));
    std::printf("%s\n", text);
    return 0;
}

int iconPresent(HWND window) {
    NOTIFYICONDATAA data{};
    data.cbSize = NOTIFYICONDATAA_V1_SIZE;
    data.hWnd = window;
    data.uID = trayIconId;
    data.uFlags = NIF_TIP;
    std::strcpy(data.szTip, "Vantrel");
    std::printf("%d\n", Shell_NotifyIconA(NIM_MODIFY, &data) ? 1 : 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(
            stderr,
            "usage: window_probe rect|row|menubar|text|item|visible|tray|post-tray|icon|command|"
            "endsession|caption|loop ...\n");
        return 2;
    }
    const std::string command = argv[1];
    HWND window = FindWindowA("Vantrel", nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "window_probe: no Vantrel window\n");
        return 1;
    }
    if (command == "tray" && argc > 2) {
        SendMessageA(window, trayCallback, trayIconId, static_cast<LPARAM>(std::atoi(argv[2])));
        return 0;
    }
    if (command == "post-tray" && argc > 2) {
        PostMessageA(window, trayCallback, trayIconId, static_cast<LPARAM>(std::atoi(argv[2])));
        return 0;
    }
    if (command == "caption") {
        POINT cursor{};
        GetCursorPos(&cursor);
        PostMessageA(window, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(cursor.x, cursor.y));
        return 0;
    }
    if (command == "loop") {
        GUITHREADINFO info{};
        info.cbSize = sizeof info;
        GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
        const char* loop = (info.flags & GUI_INMENUMODE) != 0   ? "menu"
                           : (info.flags & GUI_INMOVESIZE) != 0 ? "move-size"
                                                                : "none";
        std::printf("%s\n", loop);
        return 0;
    }
    if (command == "menubar") {
        // Menu items are the program's own: another process learns only where the bar lies.
        RECT client{};
        GetClientRect(window, &client);
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
        client.bottom = client.top;
        client.top -= GetSystemMetrics(SM_CYMENU);
        printRect(client);
        return 0;
    }
    if (command == "icon") {
        return iconPresent(window);
    }
    if (command == "command" && argc > 2) {
        PostMessageA(window, WM_COMMAND, MAKEWPARAM(std::atoi(argv[2]), 0), 0);
        return 0;
    }
    if (command == "endsession") {
        SendMessageA(window, WM_ENDSESSION, TRUE, 0);
        return 0;
    }
    const int id = argc > 2 ? std::atoi(argv[2]) : 0;
    HWND target = control(window, id);
    if (target == nullptr) {
        std::fprintf(stderr, "window_probe: no control %d\n", id);
        return 1;
    }
    if (command == "rect") {
        RECT rect{};
        GetWindowRect(target, &rect);
        printRect(rect);
        return 0;
    }
    if (command == "row" && argc > 3) {
        return rowRect(target, std::atoi(argv[3]));
    }
    if (command == "text") {
        // GetWindowTextA does not ask another process's window; the message does.
        char text[256] = {};
        SendMessageA(target, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
        std::printf("%s\n", text);
        return 0;
    }
    if (command == "item" && argc > 4) {
        return itemText(target, std::atoi(argv[3]), std::atoi(argv[4]));
    }
    if (command == "visible") {
        std::printf("%d\n", IsWindowVisible(target) ? 1 : 0);
        return 0;
    }
    std::fprintf(stderr, "window_probe: unknown command %s\n", command.c_str());
    return 2;
}
