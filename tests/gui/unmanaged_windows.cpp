// Linked into every test program that shows windows: registers a global test environment.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Without a window manager Wine waits two seconds for one to withdraw each hidden top-level
// window it believes managed; this program's windows are left unmanaged instead.
class UnmanagedWindows : public ::testing::Environment {
public:
    void SetUp() override {
        char path[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, path, sizeof path);
        std::string program = path;
        program = program.substr(program.find_last_of("\\/") + 1);
        const std::string keyName = "Software\\Wine\\AppDefaults\\" + program + "\\X11 Driver";
        HKEY key = nullptr;
        if (RegCreateKeyExA(HKEY_CURRENT_USER, keyName.c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                            nullptr, &key, nullptr) == ERROR_SUCCESS) {
            RegSetValueExA(key, "Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
            RegCloseKey(key);
        }
    }
};
[[maybe_unused]] ::testing::Environment* const unmanagedWindows =
    ::testing::AddGlobalTestEnvironment(new UnmanagedWindows);

}  // namespace
