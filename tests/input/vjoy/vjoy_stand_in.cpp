// A stand-in for vJoy's feeder library, vJoyInterface.dll, with the functions the joysticks
// call. It writes every call to the file named by VTR_VJOY_RECORD (a Windows path), one
// line each, in the form "SetBtn(1, 1, 4)", and plays the vJoy that its environment
// describes:
//   VTR_VJOY_DISABLED=1   vJoy is installed but disabled
//   VTR_VJOY_DEVICES=n    devices 1..n exist (1 when unset)
//   VTR_VJOY_BUSY=n       device n is fed by another program
//   VTR_VJOY_BUTTONS=n    each device has n buttons (32 when unset)
//   VTR_VJOY_AXES=n       each device has the first n axes from X on (2 when unset)
//   VTR_VJOY_NOTIFY=port  each SetBtn also sends 2 bytes, device * 32 + button and the
//                         value, to that loopback port, for a benchmark to stamp
// Built twice from this file, as a MinGW-w64 DLL and as a Winelib DLL, each by the
// toolchain of the programs that load it, so its width is theirs.

// Winsock first: MinGW-w64's windows.h would bring the old one.
#include <winsock2.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// The build names the width of the programs that load this library.
static_assert(sizeof(void*) == VTR_POINTER_SIZE);

namespace {

constexpr UINT deviceLimit = 16;
constexpr UINT firstAxis = 0x30;

// The environment is read at every call, through Windows' own copy of it, so that a test
// may change it between calls.
std::string setting(const char* name) {
    char text[MAX_PATH];
    const DWORD length = GetEnvironmentVariableA(name, text, sizeof text);
    return length > 0 && length < sizeof text ? std::string(text, length) : std::string();
}

UINT numberFrom(const char* name, UINT fallback) {
    const std::string text = setting(name);
    return text.empty() ? fallback : static_cast<UINT>(std::atoi(text.c_str()));
}

bool owned[deviceLimit + 1] = {};

// The record file, opened again whenever VTR_VJOY_RECORD names another.
HANDLE record = INVALID_HANDLE_VALUE;
std::string recordPath;

// One line straight to the file, so a reader sees it as soon as the call returns.
void note(const char* format, UINT a, UINT b = 0, UINT c = 0) {
    const std::string path = setting("VTR_VJOY_RECORD");
    if (path != recordPath) {
        if (record != INVALID_HANDLE_VALUE) {
            CloseHandle(record);
        }
        recordPath = path;
        record = path.empty() ? INVALID_HANDLE_VALUE
                              : CreateFileA(path.c_str(), FILE_APPEND_DATA,
                                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    char line[80];
    const int length = std::snprintf(line, sizeof line, format, a, b, c);
    DWORD written = 0;
    if (record != INVALID_HANDLE_VALUE && length > 0) {
        WriteFile(record, line, static_cast<DWORD>(length), &written, nullptr);
    }
}

// One datagram to the benchmark, from a socket made at the first one and held until the
// process ends.
void notify(BOOL value, UINT device, UCHAR button) {
    const UINT port = numberFrom("VTR_VJOY_NOTIFY", 0);
    if (port == 0) {
        return;
    }
    static const SOCKET socketToBenchmark = [] {
        WSADATA winsock;
        WSAStartup(MAKEWORD(2, 2), &winsock);
        return socket(AF_INET, SOCK_DGRAM, 0);
    }();
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<u_short>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const char bytes[2] = {static_cast<char>(device * 32 + button), static_cast<char>(value)};
    sendto(socketToBenchmark, bytes, sizeof bytes, 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof to);
}

bool exists(UINT device) {
    return device >= 1 && device <= numberFrom("VTR_VJOY_DEVICES", 1) && device <= deviceLimit;
}

bool owns(UINT device) {
    return exists(device) && owned[device];
}

bool hasButton(UINT button) {
    return button >= 1 && button <= numberFrom("VTR_VJOY_BUTTONS", 32);
}

bool hasAxis(UINT device, UINT axis) {
    return exists(device) && axis >= firstAxis && axis < firstAxis + numberFrom("VTR_VJOY_AXES", 2);
}

// vJoy's device states.
enum Status { own = 0, unowned = 1, busy = 2, missing = 3 };

int statusOf(UINT device) {
    if (!exists(device)) {
        return missing;
    }
    if (owned[device]) {
        return own;
    }
    return device == numberFrom("VTR_VJOY_BUSY", 0) ? busy : unowned;
}

}  // namespace

extern "C" {

BOOL __cdecl vJoyEnabled() {
    note("vJoyEnabled()\n", 0);
    return numberFrom("VTR_VJOY_DISABLED", 0) == 0 ? TRUE : FALSE;
}

int __cdecl GetVJDStatus(UINT device) {
    note("GetVJDStatus(%u)\n", device);
    return statusOf(device);
}

BOOL __cdecl AcquireVJD(UINT device) {
    note("AcquireVJD(%u)\n", device);
    const int status = statusOf(device);
    if (status == unowned) {
        owned[device] = true;
    }
    return status == unowned || status == own ? TRUE : FALSE;
}

VOID __cdecl RelinquishVJD(UINT device) {
    note("RelinquishVJD(%u)\n", device);
    if (exists(device)) {
        owned[device] = false;
    }
}

int __cdecl GetVJDButtonNumber(UINT device) {
    note("GetVJDButtonNumber(%u)\n", device);
    return exists(device) ? static_cast<int>(numberFrom("VTR_VJOY_BUTTONS", 32)) : 0;
}

BOOL __cdecl ResetVJD(UINT device) {
    note("ResetVJD(%u)\n", device);
    return owns(device) ? TRUE : FALSE;
}

BOOL __cdecl SetBtn(BOOL value, UINT device, UCHAR button) {
    note("SetBtn(%u, %u, %u)\n", value ? 1 : 0, device, button);
    notify(value ? TRUE : FALSE, device, button);
    return owns(device) && hasButton(button) ? TRUE : FALSE;
}

BOOL __cdecl GetVJDAxisExist(UINT device, UINT axis) {
    note("GetVJDAxisExist(%u, 0x%02x)\n", device, axis);
    return hasAxis(device, axis) ? TRUE : FALSE;
}

BOOL __cdecl SetAxis(LONG value, UINT device, UINT axis) {
    note("SetAxis(%u, %u, 0x%02x)\n", static_cast<UINT>(value), device, axis);
    return owns(device) && hasAxis(device, axis) ? TRUE : FALSE;
}

}  // extern "C"
