#pragma once

#include <memory>
#include <string>
#include <vector>

#include "input/vjoy/vjoy_api.h"

namespace VTR {

inline constexpr const char* vjoyLibraryName = "vJoyInterface.dll";

// The registry key that vJoy's installer writes under HKEY_LOCAL_MACHINE.
inline constexpr const char* vjoyUninstallKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
    "{8E31F76F-74C3-47F1-9550-E041EEDC5FBB}_is1";

// vJoy installs its library twice, once per width, and a program can load only its own:
// both names below follow the width of this build, so a mismatch cannot be asked for.
inline constexpr bool vjoyBuildIs64Bit = sizeof(void*) == 8;
inline constexpr const char* vjoyLibraryFolderValue =
    vjoyBuildIs64Bit ? "DllX64Location" : "DllX86Location";
inline constexpr const char* vjoyWidthFolder = vjoyBuildIs64Bit ? "x64" : "x86";

// What the installer's key says; empty where a value is absent.
struct VjoyInstallation {
    std::string libraryFolder;  // the value named by vjoyLibraryFolderValue
    std::string installFolder;  // InstallLocation
};

// The files to try, in order: the library folder the installer names for this width, the
// width's folder inside the install folder, then the bare name for the DLL search path.
std::vector<std::string> vjoyLibraryCandidates(const VjoyInstallation& installation);

struct VjoyLoading {
    std::unique_ptr<VjoyApi> api;  // null when no candidate loaded
    std::string path;              // the file loaded
    std::string problem;           // why none did, one sentence without a line end
};

// The installer's key, read from the registry (Win32 builds only).
VjoyInstallation readVjoyInstallation();

// The first candidate that loads with every function the joysticks call (Win32 builds only).
// The library stays loaded while the result lives.
VjoyLoading loadVjoyLibrary(const std::vector<std::string>& candidates);

}  // namespace VTR
