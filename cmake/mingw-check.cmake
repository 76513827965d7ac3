# MinGW-w64 compile check: every source must stay buildable for a native Windows build.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Nothing is borrowed from the host (the INI reader is the profile API's); nothing is linked.
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(VTR_PLATFORM "win32" CACHE STRING "" FORCE)
set(VTR_COMPILE_CHECK ON CACHE BOOL "" FORCE)
