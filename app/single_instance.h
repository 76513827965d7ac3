#pragma once

#include <windows.h>

#include <string>

namespace VTR {

// One window program per working folder: two would fight over its files and its port. The
// first start of a folder holds a named mutex for as long as it runs; it owns that one handle.
class FolderInstance {
public:
    // folder: the working folder, compared without regard to case, as Windows names files.
    explicit FolderInstance(const std::string& folder);
    ~FolderInstance();
    FolderInstance(const FolderInstance&) = delete;
    FolderInstance& operator=(const FolderInstance&) = delete;

    // True when no other start of this folder runs (or it cannot be told: then this one runs).
    bool isFirst() const { return first_; }

    // Marks window as this folder's, so that a later start finds it.
    void markWindow(HWND window) const;

    // Shows the window of the start that runs already and brings it to the front; false when
    // it has none yet (it is still starting and shows itself).
    bool bringRunningWindowForward() const;

private:
    HANDLE mutex_ = nullptr;
    bool first_ = true;
    ULONG_PTR key_;
};

}  // namespace VTR
