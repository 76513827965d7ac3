# Winelib: Win32 programs built on Linux with wineg++ -mcygwin, run with wine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER winegcc)
set(CMAKE_CXX_COMPILER wineg++)
set(CMAKE_C_FLAGS_INIT "-mcygwin")
set(CMAKE_CXX_FLAGS_INIT "-mcygwin")
# winegcc writes name.exe (a launcher script) beside name.exe.so; try_compile needs the suffix.
set(CMAKE_EXECUTABLE_SUFFIX .exe)
# Lets find_package see Debian's multiarch libraries (GoogleTest, iniparser).
set(CMAKE_LIBRARY_ARCHITECTURE x86_64-linux-gnu)
set(VTR_PLATFORM "win32" CACHE STRING "" FORCE)
# Win32 programs that run under wine: their tests run in a Wine session.
set(VTR_WINELIB ON CACHE BOOL "" FORCE)
