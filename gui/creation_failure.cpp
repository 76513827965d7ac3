#include "gui/creation_failure.h"

#include <windows.h>

#include <cstdio>

namespace VTR::GUI {

void reportCreationFailure(const std::string& what) {
    const DWORD error = GetLastError();
    std::fprintf(stderr, "cannot create %s: Windows error %lu\n", what.c_str(),
                 static_cast<unsigned long>(error));
}

}  // namespace VTR::GUI
