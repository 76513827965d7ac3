// vantrel-hook-recorder: prints every keyboard and mouse event that reaches the desktop,
// as low-level hooks see it, so a test can check what another program injected.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* usageText =
    "usage: vantrel-hook-recorder [--out=FILE] [--seconds=N] [--window]\n"
    "Installs low-level keyboard and mouse hooks and writes one line per event to standard\n"
    "output or FILE until N seconds (default 60) have passed:\n"
    "  ready screen=WxH cursor=X,Y                       once the hooks are in place\n"
    "  key down|up vk=0xVK scan=0xSC flags=0xF cursor=X,Y\n"
    "  mouse EVENT point=X,Y data=D flags=0xF             EVENT is move, left-down, left-up,\n"
    "                                                     right-down, right-up, middle-down,\n"
    "                                                     middle-up, wheel or other\n"
    "  window down|up vk=0xVK scan=0xSC extended=0|1       a key message of the window\n"
    "flags are the hook's own: 0x10 marks an injected key, 0x1 an injected mouse event.\n"
    "--window also shows a window titled \"Vantrel hook recorder\" that records the key\n"
    "messages it receives when it has the focus.\n";

constexpr int defaultSeconds = 60;

FILE* output = stdout;  // owned when --out names a file

POINT cursor() {
    POINT point{};
    GetCursorPos(&point);
    return point;
}

LRESULT CALLBACK keyboardHook(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
        const POINT at = cursor();
        // DWORD and LONG differ in width between Winelib and MinGW: print them as long.
        std::fprintf(output, "key %s vk=0x%lx scan=0x%lx flags=0x%lx cursor=%ld,%ld\n",
                     up ? "up" : "down", static_cast<unsigned long>(key->vkCode),
                     static_cast<unsigned long>(key->scanCode),
                     static_cast<unsigned long>(key->flags), static_cast<long>(at.x),
                     static_cast<long>(at.y));
    }
    return CallNextHookEx(nullptr, code, message, data);
}

const char* mouseEventName(WPARAM message) {
    switch (message) {
        case WM_MOUSEMOVE:
            return "move";
        case WM_LBUTTONDOWN:
            return "left-down";
        case WM_LBUTTONUP:
            return "left-up";
        case WM_RBUTTONDOWN:
            return "right-down";
        case WM_RBUTTONUP:
            return "right-up";
        case WM_MBUTTONDOWN:
            return "middle-down";
        case WM_MBUTTONUP:
            return "middle-up";
        case WM_MOUSEWHEEL:
            return "wheel";
        default:
            return "other";
    }
}

LRESULT CALLBACK mouseHook(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        std::fprintf(output, "mouse %s point=%ld,%ld data=%lu flags=0x%lx\n",
                     mouseEventName(message), static_cast<long>(mouse->pt.x),
                     static_cast<long>(mouse->pt.y), static_cast<unsigned long>(mouse->mouseData),
                     static_cast<unsigned long>(mouse->flags));
    }
    return CallNextHookEx(nullptr, code, message, data);
}

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
        message == WM_SYSKEYUP) {
        const bool up = message == WM_KEYUP || message == WM_SYSKEYUP;
        const auto bits = static_cast<unsigned long>(lParam);
        std::fprintf(output, "window %s vk=0x%lx scan=0x%lx extended=%lu\n", up ? "up" : "down",
                     static_cast<unsigned long>(wParam), (bits >> 16) & 0xFF, (bits >> 24) & 1);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

bool showRecordingWindow(HINSTANCE instance) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "VantrelHookRecorder";
    if (RegisterClassA(&windowClass) == 0) {
        return false;
    }
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "Vantrel hook recorder",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                                  nullptr, instance, nullptr);
    if (window == nullptr) {
        return false;
    }
    SetForegroundWindow(window);
    return true;
}

struct Options {
    const char* outPath = nullptr;
    int seconds = defaultSeconds;
    bool window = false;
};

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (std::strncmp(argument, "--out=", 6) == 0 && argument[6] != '\0') {
            options.outPath = argument + 6;
        } else if (std::strncmp(argument, "--seconds=", 10) == 0) {
            char* end = nullptr;
            const long seconds = std::strtol(argument + 10, &end, 10);
            if (*end != '\0' || seconds < 1 || seconds > 24 * 3600) {
                return false;
            }
            options.seconds = static_cast<int>(seconds);
        } else if (std::strcmp(argument, "--window") == 0) {
            options.window = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) {
        std::fputs(usageText, stderr);
        return 2;
    }
    if (options.outPath != nullptr) {
        output = std::fopen(options.outPath, "w");
        if (output == nullptr) {
            std::fprintf(stderr, "cannot write %s\n", options.outPath);
            return 1;
        }
    }
    // A reader polls the lines while this program runs.
    std::setvbuf(output, nullptr, _IOLBF, 0);
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    const HHOOK keyboard = SetWindowsHookExA(WH_KEYBOARD_LL, keyboardHook, instance, 0);
    const HHOOK mouse = SetWindowsHookExA(WH_MOUSE_LL, mouseHook, instance, 0);
    if (keyboard == nullptr || mouse == nullptr) {
        std::fprintf(stderr, "cannot install the hooks: error %lu\n",
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    if (options.window && !showRecordingWindow(instance)) {
        std::fprintf(stderr, "cannot show the window: error %lu\n",
                     static_cast<unsigned long>(GetLastError()));
        return 1;
    }
    const POINT at = cursor();
    std::fprintf(output, "ready screen=%dx%d cursor=%ld,%ld\n", GetSystemMetrics(SM_CXSCREEN),
                 GetSystemMetrics(SM_CYSCREEN), static_cast<long>(at.x), static_cast<long>(at.y));

    // Low-level hooks run inside this thread's message retrieval, so it must keep pumping.
    SetTimer(nullptr, 0, static_cast<UINT>(options.seconds) * 1000, nullptr);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.message == WM_TIMER) {
            break;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    UnhookWindowsHookEx(mouse);
    UnhookWindowsHookEx(keyboard);
    if (output != stdout) {
        std::fclose(output);
    }
    return 0;
}
