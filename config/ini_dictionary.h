#pragma once

#include <string>

struct _dictionary_;  // iniparser's dictionary

namespace VTR {

// One INI file as parsed by iniparser; keys are "section:key", matched in any case.
// Owns the parser's dictionary and frees it once; not copyable.
class IniDictionary {
public:
    // When the file cannot be loaded (no file, a folder, larger than the parser copes with, or
    // text it refuses) a message goes to the error stream and nothing is held.
    explicit IniDictionary(const char* fileName);
    ~IniDictionary();
    IniDictionary(const IniDictionary&) = delete;
    IniDictionary& operator=(const IniDictionary&) = delete;

    bool isLoaded() const { return dictionary != nullptr; }
    // Every entry to the standard error stream; nothing when no file was loaded.
    void dump() const;

    // A key without a value (iniparser's record of a header such as "[settings:port]")
    // counts as absent, so the fallback is returned.
    std::string getString(const char* key, const char* fallback) const;
    // Read as a C integer constant: decimal, 0x hexadecimal, leading-0 octal.
    int getInt(const char* key, int fallback) const;

private:
    _dictionary_* dictionary;  // owned
};

}  // namespace VTR
