# Debian's iniparser (libiniparser-dev): header in /usr/include/iniparser.
find_path(INIPARSER_INCLUDE_DIR iniparser.h PATH_SUFFIXES iniparser REQUIRED)
find_library(INIPARSER_LIBRARY iniparser REQUIRED)
add_library(iniparser::iniparser INTERFACE IMPORTED)
target_include_directories(iniparser::iniparser SYSTEM INTERFACE ${INIPARSER_INCLUDE_DIR})
target_link_libraries(iniparser::iniparser INTERFACE ${INIPARSER_LIBRARY})
