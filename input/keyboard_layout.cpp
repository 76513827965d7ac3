#include "input/keyboard_layout.h"

#include <cstdio>
#include <fstream>

namespace VTR {

namespace {

constexpr const char* defaultLayout = "us";

// The first entry of a comma-separated list: the first group's layout or variant.
std::string firstEntry(const std::string& list) {
    return list.substr(0, list.find(','));
}

std::optional<KeyboardLayoutInUse> compiled(const XkbLayoutName& name, const std::string& source) {
    if (!parseXkbLayoutName(xkbLayoutText(name))) {
        std::fprintf(stderr, "%s names the keyboard layout \"%s\", which is no XKB layout name\n",
                     source.c_str(), xkbLayoutText(name).c_str());
        return std::nullopt;
    }
    const XkbKeymapHandle keymap = compileXkbKeymap(name);
    if (!keymap) {
        std::fprintf(stderr, "%s names the keyboard layout \"%s\", which xkbcommon does not know\n",
                     source.c_str(), xkbLayoutText(name).c_str());
        return std::nullopt;
    }
    return KeyboardLayoutInUse{XkbKeys(keymap.get(), 0), xkbLayoutText(name), source};
}

std::optional<KeyboardLayoutInUse> fromSetting(const std::string& setting) {
    if (setting.empty()) {
        return std::nullopt;
    }
    const std::string source = "KeyboardLayout= in vantrel.ini";
    const std::optional<XkbLayoutName> name = parseXkbLayoutName(setting);
    if (!name) {
        std::fprintf(stderr,
                     "KeyboardLayout=%s in vantrel.ini is not an XKB layout such as de or "
                     "us(dvorak); it is passed over\n",
                     setting.c_str());
        return std::nullopt;
    }
    return compiled(*name, source);
}

std::optional<KeyboardLayoutInUse> fromEnvironment(const KeyboardLayoutSources& sources) {
    if (!sources.environment) {
        return std::nullopt;
    }
    const char* layout = sources.environment("XKB_DEFAULT_LAYOUT");
    if (layout == nullptr || *layout == '\0') {
        return std::nullopt;
    }
    const char* variant = sources.environment("XKB_DEFAULT_VARIANT");
    return compiled({firstEntry(layout), variant != nullptr ? firstEntry(variant) : ""},
                    "XKB_DEFAULT_LAYOUT");
}

// A value of the file's KEY="value" lines, without its quotes; empty when missing.
std::string fileValue(const std::string& path, const std::string& key) {
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind(key + "=", 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size() + 1);
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        return value;
    }
    return {};
}

std::optional<KeyboardLayoutInUse> fromSystemFile(const KeyboardLayoutSources& sources) {
    const std::string layout = firstEntry(fileValue(sources.systemFile, "XKBLAYOUT"));
    if (layout.empty()) {
        return std::nullopt;
    }
    return compiled({layout, firstEntry(fileValue(sources.systemFile, "XKBVARIANT"))},
                    sources.systemFile);
}

}  // namespace

KeyboardLayoutInUse chooseKeyboardLayout(const std::string& setting,
                                         const KeyboardLayoutSources& sources) {
    if (auto chosen = fromSetting(setting)) {
        return *chosen;
    }
    if (sources.xServer) {
        if (auto chosen = sources.xServer()) {
            return *chosen;
        }
    }
    if (auto chosen = fromEnvironment(sources)) {
        return *chosen;
    }
    if (auto chosen = fromSystemFile(sources)) {
        return *chosen;
    }
    // xkbcommon's own default is us as well; a missing one leaves every key at its PC place.
    if (auto chosen = compiled({defaultLayout, ""}, "the default")) {
        return *chosen;
    }
    return {XkbKeys(), defaultLayout, "the default"};
}

}  // namespace VTR
