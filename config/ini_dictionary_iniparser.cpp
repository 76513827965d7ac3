#include "config/ini_dictionary.h"

#include <iniparser.h>

#include <cstdio>

#include "config/ini_file_check.h"

namespace VTR {

struct IniDictionary::Contents {
    explicit Contents(dictionary* loaded) : parsed(loaded) {}
    ~Contents() { iniparser_freedict(parsed); }
    Contents(const Contents&) = delete;
    Contents& operator=(const Contents&) = delete;

    dictionary* const parsed;  // owned
};

IniDictionary::IniDictionary(const char* fileName) {
    if (!mayReadIniFile(fileName)) {
        return;
    }
    if (dictionary* parsed = iniparser_load(fileName)) {
        contents = std::make_unique<Contents>(parsed);
    }
}

IniDictionary::~IniDictionary() = default;

void IniDictionary::dump() const {
    if (contents != nullptr) {
        iniparser_dump(contents->parsed, stderr);
    }
}

std::string IniDictionary::getString(const char* key, const char* fallback) const {
    if (contents == nullptr) {
        return fallback;
    }
    // iniparser 4.1 hands back a null value instead of the fallback.
    const char* value = iniparser_getstring(contents->parsed, key, nullptr);
    return value != nullptr ? value : fallback;
}

int IniDictionary::getInt(const char* key, int fallback) const {
    // iniparser 4.1's getint dereferences a null value, so it is asked only about real ones.
    if (contents == nullptr || iniparser_getstring(contents->parsed, key, nullptr) == nullptr) {
        return fallback;
    }
    return iniparser_getint(contents->parsed, key, fallback);
}

}  // namespace VTR
