#include "config/iniparser_lines.h"

#include <cstdio>
#include <cstring>

namespace VTR {

namespace {

// iniparser reads a line with fgets into a buffer of this size; its last byte holds the NUL.
constexpr std::size_t lineBuffer = 1024;

// The C locale's blanks; bytes above 0x7f are none.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view stripped(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string lowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

// fgets over the text: at most room - 1 bytes, up to and with a line end. atEnd says what
// feof would: the read stopped at the end of the text.
struct TextLines {
    std::string_view text;
    std::size_t next = 0;
    bool atEnd = false;

    bool read(char* into, std::size_t room) {
        if (next >= text.size()) {
            atEnd = true;
            return false;
        }
        std::size_t count = 0;
        while (count + 1 < room && next < text.size()) {
            const char c = text[next++];
            into[count++] = c;
            if (c == '\n') {
                break;
            }
        }
        into[count] = '\0';
        if (next >= text.size() && into[count - 1] != '\n' && count + 1 < room) {
            atEnd = true;
        }
        return true;
    }
};

// What iniparser makes of one whole line (continuations joined, the end stripped): anything
// but an empty line, a comment, a header ending in ']' or a line with a key before '=' is
// a syntax error.
bool isWellFormed(std::string_view line) {
    const std::string_view text = stripped(line);
    if (text.empty() || text.front() == ';' || text.front() == '#') {
        return true;
    }
    if (text.front() == '[' && text.back() == ']') {
        return true;
    }
    const std::size_t equals = text.find('=');
    return equals != std::string_view::npos && equals > 0;
}

}  // namespace

bool iniparserAccepts(std::string_view text, const char* fileName) {
    char line[lineBuffer + 1] = {};
    TextLines lines{text};
    std::size_t last = 0;  // where a continued line goes on
    int number = 0;
    while (lines.read(line + last, lineBuffer - last)) {
        ++number;
        long end = static_cast<long>(std::strlen(line)) - 1;
        if (end <= 0) {
            continue;
        }
        if (line[end] != '\n' && !lines.atEnd) {
            std::fprintf(stderr, "input line too long in %s (%d)\n", fileName, number);
            return false;
        }
        while (end >= 0 && isBlank(line[end])) {
            line[end--] = '\0';
        }
        if (end < 0) {
            end = 0;
        }
        if (line[end] == '\\') {
            last = static_cast<std::size_t>(end);
            continue;
        }
        if (!isWellFormed(line)) {
            std::fprintf(stderr, "syntax error in %s (%d):\n-> %s\n", fileName, number, line);
            return false;
        }
        std::memset(line, 0, lineBuffer);
        last = 0;
    }
    return true;
}

std::string iniparserKey(std::string_view key) {
    return lowered(key);
}

std::string iniparserSection(std::string_view name) {
    return lowered(stripped(name.substr(0, name.find(']'))));
}

std::optional<IniparserEntry> iniparserEntry(std::string_view line) {
    const std::string_view text = stripped(line);
    const std::size_t equals = text.find('=');
    if (text.empty() || text.front() == ';' || text.front() == '#' || equals == 0 ||
        equals == std::string_view::npos) {
        return std::nullopt;
    }
    IniparserEntry entry{lowered(stripped(text.substr(0, equals))), {}};
    std::string_view value = stripped(text.substr(equals + 1));
    const char quote = value.empty() ? '\0' : value.front();
    if ((quote == '"' || quote == '\'') && value.size() > 1 && value[1] != quote) {
        // Kept as quoted, blanks and all; what follows the closing quote is dropped.
        value.remove_prefix(1);
        entry.value = value.substr(0, value.find(quote));
        return entry;
    }
    value = stripped(value.substr(0, value.find_first_of(";#")));
    if (value != "\"\"" && value != "''") {
        entry.value = value;
    }
    return entry;
}

}  // namespace VTR
