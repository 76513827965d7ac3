#pragma once

#include <string>
#include <vector>

namespace VTR {

// A key looked up after the load, with the fallback "-"; "-" expected means absent.
struct IniProbe {
    const char* key;
    const char* text;  // getString
    int number;        // getInt with the fallback -1
};

// INI texts as the program writes them and as people write them by hand, with what iniparser
// 4.1 makes of them (measured): every reader of IniDictionary must give the same.
struct IniCase {
    const char* what;
    std::string text;
    bool loads;
    std::string dump;  // IniDictionary::dump's lines; none when the file is refused
    std::vector<IniProbe> probes;
};

const std::vector<IniCase>& iniCases();

}  // namespace VTR
