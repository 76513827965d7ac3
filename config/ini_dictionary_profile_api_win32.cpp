// The INI reader of builds without iniparser: Windows' profile API reads the sections and
// their lines once per load; what it reads differently from iniparser 4.1 is checked on the
// file's bytes first or put right afterwards, so that a file gives the same entries in
// every build (what remains different: docs/ini-files.md).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "config/ini_dictionary.h"
#include "config/ini_file_check.h"
#include "config/iniparser_lines.h"

namespace VTR {

namespace {

struct Entry {
    std::string key;                   // "section:key" or "section", in lower case
    std::optional<std::string> value;  // none for a section
};

std::optional<std::string> fileText(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (file == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", fileName);
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(largestIniFile) + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || text.size() > static_cast<std::size_t>(largestIniFile)) {
        std::fprintf(stderr, "cannot read %s\n", fileName);
        return std::nullopt;
    }
    return text;
}

// The profile API looks for a name without a folder in the Windows folder, not the working one.
std::optional<std::string> fullPathOf(const char* fileName) {
    char path[MAX_PATH];
    const DWORD length = GetFullPathNameA(fileName, MAX_PATH, path, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        std::fprintf(stderr, "cannot read %s: no path for it\n", fileName);
        return std::nullopt;
    }
    return std::string(path, length);
}

// A list of NUL-terminated strings from call(buffer, size), which returns size - 2 when the
// buffer was too small. The file is at most largestIniFile bytes, so one round more suffices.
template <typename Call>
std::vector<std::string> stringList(Call call) {
    constexpr std::size_t largestBuffer = 4 * static_cast<std::size_t>(largestIniFile);
    std::vector<char> buffer(static_cast<std::size_t>(largestIniFile));
    DWORD length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    while (length + 2 == buffer.size() && buffer.size() < largestBuffer) {
        buffer.resize(buffer.size() * 2);
        length = call(buffer.data(), static_cast<DWORD>(buffer.size()));
    }
    std::vector<std::string> strings;
    for (std::size_t at = 0; at < length && buffer[at] != '\0';) {
        strings.emplace_back(&buffer[at]);
        at += strings.back().size() + 1;
    }
    return strings;
}

std::vector<std::string> sectionNames(const std::string& path) {
    return stringList([&](char* buffer, DWORD size) {
        return GetPrivateProfileSectionNamesA(buffer, size, path.c_str());
    });
}

// Every "key=value" line of the first section of that name, comments left out.
std::vector<std::string> sectionLines(const std::string& name, const std::string& path) {
    return stringList([&](char* buffer, DWORD size) {
        return GetPrivateProfileSectionA(name.c_str(), buffer, size, path.c_str());
    });
}

}  // namespace

struct IniDictionary::Contents {
    // In the order first set; a key set again keeps its place and takes the new value.
    std::vector<Entry> entries;

    void set(const std::string& key, std::optional<std::string> value) {
        for (Entry& entry : entries) {
            if (entry.key == key) {
                entry.value = std::move(value);
                return;
            }
        }
        entries.push_back({key, std::move(value)});
    }

    void setLines(const std::string& section, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            if (std::optional<IniparserEntry> entry = iniparserEntry(line)) {
                set(section + ":" + entry->key, std::move(entry->value));
            }
        }
    }

    const std::string* find(const char* key) const {
        const std::string lower = iniparserKey(key);
        for (const Entry& entry : entries) {
            if (entry.key == lower) {
                return entry.value ? &*entry.value : nullptr;
            }
        }
        return nullptr;
    }
};

IniDictionary::IniDictionary(const char* fileName) {
    if (!mayReadIniFile(fileName)) {
        return;
    }
    const std::optional<std::string> text = fileText(fileName);
    if (!text || !iniparserAccepts(*text, fileName)) {
        return;
    }
    const std::optional<std::string> path = fullPathOf(fileName);
    if (!path) {
        return;
    }
    // The profile API may keep a copy of a file it has read (Wine does, checked by the file's
    // time); the documented flush drops it, so that the load reads the file as it is now.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, path->c_str());
    auto read = std::make_unique<Contents>();
    // Lines above the first header: iniparser keeps them in a section without a name.
    read->setLines("", sectionLines("", *path));
    std::vector<std::string> seen;
    for (const std::string& name : sectionNames(*path)) {
        // A repeated header reads the first section of the name again.
        const std::string section = iniparserSection(name);
        if (section.empty() || std::find(seen.begin(), seen.end(), section) != seen.end()) {
            continue;
        }
        seen.push_back(section);
        read->set(section, std::nullopt);
        read->setLines(section, sectionLines(name, *path));
    }
    contents = std::move(read);
}

IniDictionary::~IniDictionary() = default;

void IniDictionary::dump() const {
    if (contents == nullptr) {
        return;
    }
    for (const Entry& entry : contents->entries) {
        if (entry.value) {
            std::fprintf(stderr, "[%s]=[%s]\n", entry.key.c_str(), entry.value->c_str());
        } else {
            std::fprintf(stderr, "[%s]=UNDEF\n", entry.key.c_str());
        }
    }
}

std::string IniDictionary::getString(const char* key, const char* fallback) const {
    const std::string* value = contents != nullptr ? contents->find(key) : nullptr;
    return value != nullptr ? *value : fallback;
}

int IniDictionary::getInt(const char* key, int fallback) const {
    const std::string* value = contents != nullptr ? contents->find(key) : nullptr;
    if (value == nullptr) {
        return fallback;
    }
    // As iniparser on 64-bit Linux: strtol's long there, cut to an int.
    return static_cast<int>(std::strtoll(value->c_str(), nullptr, 0));
}

}  // namespace VTR
