#include <windows.h>

#include <string>
#include <type_traits>

#include "input/vjoy/vjoy_library.h"

namespace VTR {

namespace {

// vJoy's published feeder interface, declared here from its documentation: the library is
// loaded at run time, never linked, and none of vJoy's own files is part of the build.
extern "C" {
using VjoyEnabledCall = BOOL(__cdecl*)();
using GetVjdStatusCall = int(__cdecl*)(UINT device);
using AcquireVjdCall = BOOL(__cdecl*)(UINT device);
using RelinquishVjdCall = VOID(__cdecl*)(UINT device);
using GetVjdButtonNumberCall = int(__cdecl*)(UINT device);
using ResetVjdCall = BOOL(__cdecl*)(UINT device);
using SetBtnCall = BOOL(__cdecl*)(BOOL value, UINT device, UCHAR button);
using GetVjdAxisExistCall = BOOL(__cdecl*)(UINT device, UINT axis);
using SetAxisCall = BOOL(__cdecl*)(LONG value, UINT device, UINT axis);
}

// The loaded library: owns its module handle, which it frees when destroyed.
class VjoyLibrary final : public VjoyApi {
public:
    explicit VjoyLibrary(HMODULE loaded) : module(loaded) {}
    ~VjoyLibrary() override { FreeLibrary(module); }
    VjoyLibrary(const VjoyLibrary&) = delete;
    VjoyLibrary& operator=(const VjoyLibrary&) = delete;

    // The name of the first function the library lacks; null when it has them all.
    const char* bind() {
        const char* missing = nullptr;
        const auto find = [this, &missing](auto& call, const char* name) {
            using Call = std::remove_reference_t<decltype(call)>;
            call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
            if (call == nullptr && missing == nullptr) {
                missing = name;
            }
        };
        find(vJoyEnabled, "vJoyEnabled");
        find(getVjdStatus, "GetVJDStatus");
        find(acquireVjd, "AcquireVJD");
        find(relinquishVjd, "RelinquishVJD");
        find(getVjdButtonNumber, "GetVJDButtonNumber");
        find(resetVjd, "ResetVJD");
        find(setBtn, "SetBtn");
        find(getVjdAxisExist, "GetVJDAxisExist");
        find(setAxisCall, "SetAxis");
        return missing;
    }

    bool enabled() override { return vJoyEnabled() != FALSE; }
    VjoyStatus status(unsigned device) override {
        const int status = getVjdStatus(device);
        return status >= 0 && status <= static_cast<int>(VjoyStatus::unknown)
                   ? static_cast<VjoyStatus>(status)
                   : VjoyStatus::unknown;
    }
    bool acquire(unsigned device) override { return acquireVjd(device) != FALSE; }
    void relinquish(unsigned device) override { relinquishVjd(device); }
    int buttonCount(unsigned device) override { return getVjdButtonNumber(device); }
    bool reset(unsigned device) override { return resetVjd(device) != FALSE; }
    bool setButton(bool pressed, unsigned device, unsigned button) override {
        return setBtn(pressed ? TRUE : FALSE, device, static_cast<UCHAR>(button)) != FALSE;
    }
    bool axisExists(unsigned device, std::uint32_t usage) override {
        return getVjdAxisExist(device, usage) != FALSE;
    }
    bool setAxis(std::int32_t value, unsigned device, std::uint32_t usage) override {
        return setAxisCall(value, device, usage) != FALSE;
    }

private:
    HMODULE module;
    VjoyEnabledCall vJoyEnabled = nullptr;
    GetVjdStatusCall getVjdStatus = nullptr;
    AcquireVjdCall acquireVjd = nullptr;
    RelinquishVjdCall relinquishVjd = nullptr;
    GetVjdButtonNumberCall getVjdButtonNumber = nullptr;
    ResetVjdCall resetVjd = nullptr;
    SetBtnCall setBtn = nullptr;
    GetVjdAxisExistCall getVjdAxisExist = nullptr;
    SetAxisCall setAxisCall = nullptr;
};

std::string registryText(HKEY key, const char* name) {
    char text[MAX_PATH];
    DWORD size = sizeof text;
    if (RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size) !=
            ERROR_SUCCESS ||
        size == 0) {
        return {};
    }
    return std::string(text, size - (text[size - 1] == '\0' ? 1 : 0));
}

}  // namespace

VjoyInstallation readVjoyInstallation() {
    VjoyInstallation installation;
    HKEY key = nullptr;
    // The installer writes the machine's own view; a 32-bit program would read another.
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, vjoyUninstallKey, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY,
                      &key) != ERROR_SUCCESS) {
        return installation;
    }
    installation.libraryFolder = registryText(key, vjoyLibraryFolderValue);
    installation.installFolder = registryText(key, "InstallLocation");
    RegCloseKey(key);
    return installation;
}

VjoyLoading loadVjoyLibrary(const std::vector<std::string>& candidates) {
    // The bare name must not find a library planted in the working folder.
    SetDllDirectoryA("");
    VjoyLoading loading;
    loading.problem = std::string("vJoy is not installed: no ") + vjoyLibraryName +
                      " in vJoy's install folder or on the DLL path";
    for (const std::string& candidate : candidates) {
        const HMODULE module = LoadLibraryA(candidate.c_str());
        if (module == nullptr) {
            if (GetLastError() == ERROR_BAD_EXE_FORMAT) {
                loading.problem = candidate + " is not a " + (vjoyBuildIs64Bit ? "64" : "32") +
                                  "-bit library and cannot be loaded by this program";
            }
            continue;
        }
        char path[MAX_PATH];
        const DWORD length = GetModuleFileNameA(module, path, sizeof path);
        auto library = std::make_unique<VjoyLibrary>(module);
        if (const char* missing = library->bind()) {
            loading.problem = std::string(path, length) + " has no " + missing +
                              ": it is not vJoy's feeder library, or an old one";
            continue;
        }
        loading.api = std::move(library);
        loading.path.assign(path, length);
        loading.problem.clear();
        return loading;
    }
    return loading;
}

}  // namespace VTR
