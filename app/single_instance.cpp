#include "app/single_instance.h"

#include <cstdint>
#include <string>

namespace VTR {

namespace {

constexpr const char* folderProperty = "VantrelFolder";

// FNV-1a over the upper-case folder name: a short, fixed-form name for the mutex and a value a
// window property can hold.
std::uint64_t folderKey(std::string folder) {
    CharUpperBuffA(folder.data(), static_cast<DWORD>(folder.size()));
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : folder) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

std::string mutexName(std::uint64_t key) {
    char name[40];
    wsprintfA(name, "Local\\Vantrel-%08lx%08lx", static_cast<unsigned long>(key >> 32),
              static_cast<unsigned long>(key & 0xffffffffu));
    return name;
}

struct Search {
    ULONG_PTR key;
    HWND found = nullptr;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    if (reinterpret_cast<ULONG_PTR>(GetPropA(window, folderProperty)) != search->key) {
        return TRUE;
    }
    search->found = window;
    return FALSE;
}

}  // namespace

FolderInstance::FolderInstance(const std::string& folder) {
    const std::uint64_t key = folderKey(folder);
    // Zero marks a window without the property; no folder gets it.
    key_ = static_cast<ULONG_PTR>(key) | 1u;
    mutex_ = CreateMutexA(nullptr, FALSE, mutexName(key).c_str());
    first_ = !(mutex_ != nullptr && GetLastError() == ERROR_ALREADY_EXISTS);
}

FolderInstance::~FolderInstance() {
    if (mutex_ != nullptr) {
        CloseHandle(mutex_);
    }
}

void FolderInstance::markWindow(HWND window) const {
    SetPropA(window, folderProperty, reinterpret_cast<HANDLE>(key_));
}

bool FolderInstance::bringRunningWindowForward() const {
    Search search{key_};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr) {
        return false;
    }
    // Closing the window only hides it, so it may be hidden or minimised.
    ShowWindow(search.found, IsIconic(search.found) ? SW_RESTORE : SW_SHOW);
    // The start the user just made may hand the foreground on.
    SetForegroundWindow(search.found);
    return true;
}

}  // namespace VTR
