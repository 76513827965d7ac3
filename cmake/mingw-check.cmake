# MinGW-w64 compile check: every source must stay buildable for a native Windows build.
set(CMAKE_SYSTEM_NAME Windows)
# The posix threads variant: Beast needs std::mutex, which the win32 variant lacks.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Only iniparser's header is borrowed from the host; nothing is linked.
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(VTR_PLATFORM "win32" CACHE STRING "" FORCE)
set(VTR_COMPILE_CHECK ON CACHE BOOL "" FORCE)
