#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace VTR {

// iniparser 4.1's reading of a file's lines, for a reader that gets the lines elsewhere and
// must end with what iniparser would have kept.

// Whether iniparser loads text, the whole file: it reads lines of up to 1022 characters (a
// line of 1023 or more fails the load, as a NUL inside a line does: both look to it like a
// line cut short) and each must be empty, a comment, a "[section]" header or "key=value".
// When not, the line that fails goes to the error stream, named by fileName and its number.
bool iniparserAccepts(std::string_view text, const char* fileName);

// A key as iniparser looks it up: its ASCII letters in lower case.
std::string iniparserKey(std::string_view key);

// The section a header names, from the text between its brackets: up to the first ']',
// without surrounding blanks, in lower case.
std::string iniparserSection(std::string_view name);

struct IniparserEntry {
    std::string key;  // in lower case
    std::string value;
};

// A "key=value" line as iniparser keeps it: key and value without surrounding blanks, a
// value in quotes as quoted, else up to a ';' or '#' comment. Nothing for a comment line or a
// line without a key and '='.
std::optional<IniparserEntry> iniparserEntry(std::string_view line);

}  // namespace VTR
