#pragma once

#include <memory>
#include <string>

namespace VTR {

// One INI file as iniparser 4.1 reads it; keys are "section:key", matched in any case.
// The build picks the reader: iniparser itself, or Windows' profile API made to give what
// iniparser gives (config/CMakeLists.txt, VTR_INI_READER). Not copyable.
class IniDictionary {
public:
    // When the file cannot be loaded (no file, a folder, larger than the parser copes with, or
    // text it refuses) a message goes to the error stream and nothing is held.
    explicit IniDictionary(const char* fileName);
    ~IniDictionary();
    IniDictionary(const IniDictionary&) = delete;
    IniDictionary& operator=(const IniDictionary&) = delete;

    bool isLoaded() const { return contents != nullptr; }
    // Every entry to the standard error stream, one "[key]=[value]" (or "[section]=UNDEF")
    // line each in the order first seen; nothing when no file was loaded.
    void dump() const;

    // A key without a value (iniparser's record of a header such as "[settings:port]")
    // counts as absent, so the fallback is returned.
    std::string getString(const char* key, const char* fallback) const;
    // Read as a C integer constant: decimal, 0x hexadecimal, leading-0 octal.
    int getInt(const char* key, int fallback) const;

private:
    struct Contents;  // the reader's own
    std::unique_ptr<Contents> contents;
};

}  // namespace VTR
