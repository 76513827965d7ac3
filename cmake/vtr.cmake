# Helpers that every folder uses to declare its targets, so flags and platform choice live here.

set(VTR_WARNINGS -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wold-style-cast)
if(VTR_WERROR)
  list(APPEND VTR_WARNINGS -Werror)
endif()

if(VTR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VTR_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets link the fuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

function(vtr_apply_flags target)
  target_compile_options(${target} PRIVATE ${VTR_WARNINGS})
  target_compile_definitions(${target} PRIVATE NOMINMAX WIN32_LEAN_AND_MEAN)
endfunction()

# Builds that run on the Linux desktop reach its X server: the native one and Winelib's.
if(VTR_PLATFORM STREQUAL "posix" OR VTR_WINELIB)
  set(VTR_HAS_X11 ON)
else()
  set(VTR_HAS_X11 OFF)
endif()

# vtr_library(name SOURCES ... [POSIX ...] [WIN32 ...] [WINELIB ...] [WINDOWS ...]
#             [X11 ...] [DEPS ...] [X11_DEPS ...])
# POSIX and WIN32 list the files of the two platform implementations; one set is built.
# Of a Win32 build, WINELIB files are built under Winelib only, WINDOWS files for Windows
# only. X11 files (and X11_DEPS) go into the builds that reach an X server.
function(vtr_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;POSIX;WIN32;WINELIB;WINDOWS;X11;DEPS;X11_DEPS" ${ARGN})
  set(sources ${ARG_SOURCES})
  if(VTR_PLATFORM STREQUAL "win32")
    list(APPEND sources ${ARG_WIN32})
    if(VTR_WINELIB)
      list(APPEND sources ${ARG_WINELIB})
    else()
      list(APPEND sources ${ARG_WINDOWS})
    endif()
  else()
    list(APPEND sources ${ARG_POSIX})
  endif()
  if(VTR_HAS_X11)
    list(APPEND sources ${ARG_X11})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(VTR_HAS_X11)
    target_link_libraries(${name} PUBLIC ${ARG_X11_DEPS})
  endif()
  vtr_apply_flags(${name})
endfunction()

# vtr_executable(name SOURCES ... [DEPS ...] [GUI]): GUI makes a Win32 build's program a
# window program (no console of its own on Windows).
function(vtr_executable name)
  cmake_parse_arguments(ARG "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  if(ARG_GUI AND VTR_PLATFORM STREQUAL "win32")
    target_link_options(${name} PRIVATE -mwindows)
  endif()
  vtr_apply_flags(${name})
endfunction()

# Test sources for Wine build with the Windows macros undefined: GoogleTest's headers
# take a Windows branch on _WIN32 that Winelib cannot satisfy, and Wine's headers work without.
if(VTR_WINELIB)
  set(VTR_WINE_TEST_UNDEFS -U_WIN32 -UWIN32 -U__WIN32 -U__WIN32__ -U_WIN64 -UWIN64 -U__WIN64 -U__WIN64__)
else()
  set(VTR_WINE_TEST_UNDEFS "")
endif()

# What a desktop session puts in the environment would lead a test's server to the user's own
# X display, compositor, session bus (and its portal) and keyboard layout, so that its keys
# reach the user's windows: every test starts without, and sets up what it needs itself.
set(VTR_TEST_ENVIRONMENT
    DISPLAY=unset: WAYLAND_DISPLAY=unset: XDG_SESSION_TYPE=unset: XDG_CURRENT_DESKTOP=unset:
    DBUS_SESSION_BUS_ADDRESS=unset: XDG_RUNTIME_DIR=unset:
    XKB_DEFAULT_LAYOUT=unset: XKB_DEFAULT_VARIANT=unset:)

# vtr_add_test(name command ...): one ctest entry, in the environment every test starts from.
function(vtr_add_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT_MODIFICATION "${VTR_TEST_ENVIRONMENT}")
endfunction()

# vtr_test(name SOURCES ... [DEPS ...] [ARGS ...]): one GoogleTest program, one ctest entry.
# Under Winelib it runs in the shared Wine session (Xvfb and a throw-away prefix).
function(vtr_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ARGS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  vtr_apply_flags(${name})
  if(VTR_WINELIB)
    target_compile_options(${name} PRIVATE ${VTR_WINE_TEST_UNDEFS})
    vtr_wine_test(${name} $<TARGET_FILE:${name}> ${ARG_ARGS})
  else()
    vtr_add_test(${name} ${name} ${ARG_ARGS})
  endif()
endfunction()

# vtr_wine_session(fixture dir [dpi]): a Wine session (an Xvfb and a throw-away prefix) in
# dir, at 96 dpi unless given, started before the first and stopped after the last test that
# requires the fixture.
function(vtr_wine_session fixture dir)
  vtr_add_test(${fixture}_start ${VTR_WINE_SESSION} start ${dir} ${ARGN})
  vtr_add_test(${fixture}_stop ${VTR_WINE_SESSION} stop ${dir})
  set_tests_properties(${fixture}_start PROPERTIES FIXTURES_SETUP ${fixture})
  set_tests_properties(${fixture}_stop PROPERTIES FIXTURES_CLEANUP ${fixture})
endfunction()

# vtr_wine_test(name [SESSION fixture dir] command ...): a ctest entry run inside the shared
# Wine session, or inside the one that vtr_wine_session made for fixture in dir.
function(vtr_wine_test name)
  cmake_parse_arguments(ARG "" "" "SESSION" ${ARGN})
  if(ARG_SESSION)
    list(GET ARG_SESSION 0 fixture)
    list(GET ARG_SESSION 1 dir)
  else()
    set(fixture wine_session)
    set(dir ${VTR_WINE_SESSION_DIR})
  endif()
  vtr_add_test(${name} ${VTR_WINE_SESSION} run ${dir} ${ARG_UNPARSED_ARGUMENTS})
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${fixture})
endfunction()

set(VTR_WINE_SESSION ${PROJECT_SOURCE_DIR}/tools/wine-session)
set(VTR_WINE_SESSION_DIR ${PROJECT_BINARY_DIR}/wine-session)
