#include "config/ini_dictionary.h"

#include <iniparser.h>

#include <cstdio>

namespace VTR {

IniDictionary::IniDictionary(const char* fileName) : dictionary(iniparser_load(fileName)) {}

IniDictionary::~IniDictionary() {
    if (dictionary != nullptr) {
        iniparser_freedict(dictionary);
    }
}

void IniDictionary::dump() const {
    if (dictionary != nullptr) {
        iniparser_dump(dictionary, stderr);
    }
}

std::string IniDictionary::getString(const char* key, const char* fallback) const {
    // iniparser 4.1 hands back a null value instead of the fallback.
    const char* value = iniparser_getstring(dictionary, key, nullptr);
    return value != nullptr ? value : fallback;
}

int IniDictionary::getInt(const char* key, int fallback) const {
    // iniparser 4.1's getint dereferences a null value, so it is asked only about real ones.
    if (iniparser_getstring(dictionary, key, nullptr) == nullptr) {
        return fallback;
    }
    return iniparser_getint(dictionary, key, fallback);
}

}  // namespace VTR
