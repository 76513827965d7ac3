# The stand-in vJoyInterface.dll of the tests and the benchmark, for Winelib builds; included
# from both, defined once. Its two builds land in the build tree's vjoy-stand-in/pe and
# vjoy-stand-in/winelib.
include_guard(GLOBAL)
set(stand_in_source_dir ${CMAKE_CURRENT_LIST_DIR})

# The stand-in vJoyInterface.dll, built from one source by the toolchains of the programs
# that load it, so its width is always theirs: the Winelib build is the tests' own, and
# the pointer size of the tests' compiler picks MinGW-w64's 64- or 32-bit compiler, whose
# build of the source fails on any other size. (CMake's own probe of the size does not
# run under winegcc.)
separate_arguments(cxx_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
execute_process(COMMAND ${CMAKE_CXX_COMPILER} ${cxx_flags} -dM -E -x c++ /dev/null
                OUTPUT_VARIABLE predefined ERROR_QUIET)
string(REGEX MATCH "__SIZEOF_POINTER__ ([0-9]+)" pointer_size "${predefined}")
set(pointer_size ${CMAKE_MATCH_1})
if(pointer_size STREQUAL "8")
  set(mingw_prefix x86_64-w64-mingw32)
elseif(pointer_size STREQUAL "4")
  set(mingw_prefix i686-w64-mingw32)
else()
  message(FATAL_ERROR "cannot tell the pointer size of ${CMAKE_CXX_COMPILER}")
endif()
find_program(VTR_MINGW_CXX ${mingw_prefix}-g++ REQUIRED)
find_program(VTR_WINEBUILD winebuild REQUIRED)
set(stand_in ${stand_in_source_dir}/vjoy_stand_in.cpp)
# One export list for both builds: MinGW-w64 and Wine's tools each read a .def file.
set(stand_in_exports ${stand_in_source_dir}/vjoy_stand_in.def)

# MinGW-w64: a real PE library, loaded as Windows would load vJoy's.
set(VTR_VJOY_STAND_IN_PE_DIR ${PROJECT_BINARY_DIR}/vjoy-stand-in/pe CACHE INTERNAL "")
add_custom_command(
  OUTPUT ${VTR_VJOY_STAND_IN_PE_DIR}/vJoyInterface.dll
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VTR_VJOY_STAND_IN_PE_DIR}
  COMMAND ${VTR_MINGW_CXX} -std=c++20 -O2 -Wall -Wextra -Werror -shared -static
          -DVTR_POINTER_SIZE=${pointer_size}
          -o ${VTR_VJOY_STAND_IN_PE_DIR}/vJoyInterface.dll ${stand_in}
          ${stand_in_exports} -lws2_32
  DEPENDS ${stand_in} ${stand_in_exports}
  COMMENT "MinGW-w64 stand-in vJoyInterface.dll")
add_custom_target(vjoy_stand_in_pe ALL DEPENDS ${VTR_VJOY_STAND_IN_PE_DIR}/vJoyInterface.dll)

# Winelib: Wine finds a builtin library through a placeholder vJoyInterface.dll, and then
# its code by the lower-case name on WINEDLLPATH.
set(VTR_VJOY_STAND_IN_WINELIB_DIR ${PROJECT_BINARY_DIR}/vjoy-stand-in/winelib CACHE INTERNAL "")
add_library(vjoy_stand_in_winelib MODULE ${stand_in})
target_compile_definitions(vjoy_stand_in_winelib PRIVATE VTR_POINTER_SIZE=${pointer_size})
target_link_options(vjoy_stand_in_winelib PRIVATE ${stand_in_exports})
target_link_libraries(vjoy_stand_in_winelib PRIVATE ws2_32)
set_target_properties(vjoy_stand_in_winelib PROPERTIES
  PREFIX "" OUTPUT_NAME vjoyinterface.dll SUFFIX .so
  LIBRARY_OUTPUT_DIRECTORY ${VTR_VJOY_STAND_IN_WINELIB_DIR} LINK_DEPENDS ${stand_in_exports})
vtr_apply_flags(vjoy_stand_in_winelib)
add_custom_command(TARGET vjoy_stand_in_winelib POST_BUILD
  COMMAND ${VTR_WINEBUILD} --dll --fake-module -E ${stand_in_exports} -F vJoyInterface.dll
          -o ${VTR_VJOY_STAND_IN_WINELIB_DIR}/vJoyInterface.dll)
