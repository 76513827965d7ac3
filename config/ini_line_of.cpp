/*
 * Reads the file again and walks it line by line, remembering the section of the latest header.
 * Section and key are folded by the same helpers as the lines, so their case does not matter; the
 * value must match exactly.
 */
#include "config/ini_line_of.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "config/ini_file_check.h"
#include "config/iniparser_lines.h"

namespace VTR {

namespace {

std::optional<std::string> fileText(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(largestIniFile) + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    return text;
}

// The section a header line names, or nothing for any other line.
std::optional<std::string> headerSection(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t\r\v\f");
    const std::size_t last = line.find_last_not_of(" \t\r\v\f");
    if (first == std::string_view::npos || line[first] != '[' || line[last] != ']') {
        return std::nullopt;
    }
    // The piece keeps the closing bracket: "[Profile]" gives "Profile]", which iniparserSection
    // cuts at the ']' and lowers to "profile".
    return iniparserSection(line.substr(first + 1, last - first));
}

}  // namespace

std::optional<int> iniLineOf(const char* fileName, std::string_view section, std::string_view key,
                             std::string_view value) {
    const std::optional<std::string> text = fileText(fileName);
    if (!text) {
        return std::nullopt;
    }
    const std::string wantedSection = iniparserSection(section);
    const std::string wantedKey = iniparserKey(key);
    std::string current;  // lines above the first header belong to the section without a name
    std::optional<int> found;
    int number = 0;
    for (std::size_t at = 0; at < text->size();) {
        // A last line without a line end makes find return npos; min turns that into the text's
        // size, and the loop ends after it.
        const std::size_t end = std::min(text->find('\n', at), text->size());
        const std::string_view line = std::string_view(*text).substr(at, end - at);
        ++number;
        at = end + 1;
        if (std::optional<std::string> named = headerSection(line)) {
            current = std::move(*named);
            continue;
        }
        const std::optional<IniparserEntry> entry = iniparserEntry(line);
        if (entry && current == wantedSection && entry->key == wantedKey && entry->value == value) {
            // The search goes on, because a later line setting the same key wins.
            found = number;
        }
    }
    return found;
}

}  // namespace VTR
