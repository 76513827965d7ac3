// Files a user, an editor or a broken disk may leave in place of vantrel.ini or a profile
// file, through both loaders: none may crash or hang, and each ends either read as written
// or replaced by the defaults with the user's bytes kept beside it.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>

#include "config/settings.h"
#include "tests/config/working_folder.h"

namespace VTR {
namespace {

// One of the two loaders, with a key line it reads and a header that names a key.
struct Loader {
    const char* fileName;
    const char* section;
    const char* keyLine;      // the probe's value when the file is read
    const char* colonHeader;  // a header that iniparser 4.1 keeps as a key without a value
    int readValue;            // the probe after keyLine was read
    int defaultValue;         // the probe after the defaults were put in
    std::size_t defaultLines;
};

void PrintTo(const Loader& loader, std::ostream* out) {
    *out << loader.fileName;
}

const Loader settingsLoader = {
    "vantrel.ini", "[Settings]", "Port=7000", "[settings:debug]", 7000, 9501, 3};
const Loader profileLoader = {
    "vantrel.p7.ini", "[Profile]", "B=KEY_Z", "[profile:a]", 0x5A, 0x42, 80};

class HostileFileTest : public WorkingFolderTest, public testing::WithParamInterface<Loader> {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        testing::internal::CaptureStderr();
        settings.emplace();  // writes the default vantrel.ini
        testing::internal::GetCapturedStderr();
    }

    // The loader's result and its probe: the port, or the profile's B slot.
    std::pair<int, int> load() {
        testing::internal::CaptureStderr();
        std::pair<int, int> outcome;
        if (GetParam().fileName == settingsLoader.fileName) {
            outcome.first = settings->load();
            outcome.second = settings->getPort();
        } else {
            Profile profile{};
            outcome.first = settings->loadProfile(profile, 7);
            outcome.second = profile[Slot::b];
        }
        errors = testing::internal::GetCapturedStderr();
        return outcome;
    }

    std::set<std::string> expectedEntries(bool kept) const {
        std::set<std::string> names = {"vantrel.ini", GetParam().fileName};
        if (kept) {
            names.insert(std::string(GetParam().fileName) + ".bad");
        }
        return names;
    }

    std::optional<Settings> settings;  // made in the working folder
    std::string errors;
};

// The fixture's reader stops at 64 KiB; these files are larger.
std::string wholeFile(const std::string& name) {
    std::ifstream file(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string lineOf(std::size_t length) {
    return ";" + std::string(length - 1, 'x');
}

// The loader's lines, then comment lines up to exactly bytes.
std::string fileOfSize(const Loader& loader, std::size_t bytes) {
    std::string text = std::string(loader.section) + "\n" + loader.keyLine + "\n";
    while (text.size() < bytes) {
        const std::size_t line = std::min<std::size_t>(bytes - text.size(), 500);
        text += line == 1 ? "\n" : lineOf(line - 1) + "\n";
    }
    return text;
}

// Valid lines with distinct keys: iniparser's time grows with the square of their number.
std::string tenMegabytes(const Loader& loader) {
    std::string text = std::string(loader.section) + "\n" + loader.keyLine + "\n";
    for (int key = 0; text.size() < 10 * 1024 * 1024; ++key) {
        text += "Key" + std::to_string(key) + "=KEY_A\n";
    }
    return text;
}

struct Case {
    const char* what;
    std::string (*text)(const Loader&);
    bool readable;
};

const Case cases[] = {
    {"header holding a colon, no keys",
     [](const Loader& l) {
         return std::string(l.colonHeader) + "\n" + l.section + "\n" + l.keyLine + "\n";
     },
     true},
    {"line of 1022 characters",
     [](const Loader& l) {
         return std::string(l.section) + "\n" + lineOf(1022) + "\n" + l.keyLine + "\n";
     },
     true},
    {"line of 1023 characters",
     [](const Loader& l) {
         return std::string(l.section) + "\n" + lineOf(1023) + "\n" + l.keyLine + "\n";
     },
     false},
    {"line of 5000 characters",
     [](const Loader& l) {
         return std::string(l.section) + "\n" + l.keyLine + "\n" + lineOf(5000) + "\n";
     },
     false},
    {"binary bytes in a value",
     [](const Loader& l) {
         return std::string(l.section) + "\n" + l.keyLine + "\nRed=\x01\x7f\x80\xfe\xff\n";
     },
     true},
    {"NUL inside a line",
     [](const Loader& l) {
         return std::string(l.section) + "\n" + l.keyLine + "\n" + std::string("Red=a\0b\n", 8);
     },
     false},
    {"no line end after the last line",
     [](const Loader& l) { return std::string(l.section) + "\n" + l.keyLine; }, true},
    {"60 KB of comments",
     [](const Loader& l) {
         std::string text = std::string(l.section) + "\n" + l.keyLine + "\n";
         while (text.size() < 60 * 1024) {
             text += "; " + std::string(70, '-') + "\n";
         }
         return text;
     },
     true},
    {"exactly 64 KiB", [](const Loader& l) { return fileOfSize(l, 64 * 1024); }, true},
    {"64 KiB and one byte", [](const Loader& l) { return fileOfSize(l, 64 * 1024 + 1); }, false},
    {"10 MB of keys", tenMegabytes, false},
};

TEST_P(HostileFileTest, EndsReadAsWrittenOrAsDefaultsWithTheTextKept) {
    const Loader& loader = GetParam();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(std::string(loader.fileName) + ".bad");
        const std::string text = c.text(loader);
        writeFile(loader.fileName, text);

        const auto [result, probe] = load();
        if (c.readable) {
            EXPECT_EQ(result, 0) << errors.substr(0, 500);
            EXPECT_EQ(probe, loader.readValue);
            EXPECT_TRUE(wholeFile(loader.fileName) == text) << "a readable file was rewritten";
            EXPECT_EQ(entries(), expectedEntries(false));
            continue;
        }
        EXPECT_EQ(result, 1);
        EXPECT_EQ(probe, loader.defaultValue);
        EXPECT_NE(errors.find(std::string("cannot parse file: ") + loader.fileName), errors.npos)
            << errors.substr(0, 500);
        EXPECT_TRUE(wholeFile(std::string(loader.fileName) + ".bad") == text) << "text not kept";
        const std::string written = readFile(loader.fileName);
        EXPECT_EQ(static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n')),
                  loader.defaultLines);
        EXPECT_EQ(entries(), expectedEntries(true));
        EXPECT_EQ(load(), std::make_pair(0, loader.defaultValue)) << "defaults not readable";
    }
}

// Neither is opened (reading a named pipe would wait for a writer for good) nor replaced:
// whoever put it there keeps it, and the defaults act in memory.
TEST_P(HostileFileTest, NoRegularFileInThePlaceGivesTheDefaultsAndStays) {
    const Loader& loader = GetParam();
    struct Stranger {
        const char* what;
        bool (*make)(const char* name);
        bool (*stays)(const char* name);
    };
    const Stranger strangers[] = {
        {"folder", [](const char* name) { return std::filesystem::create_directory(name); },
         [](const char* name) { return std::filesystem::is_empty(name); }},
        {"named pipe", [](const char* name) { return mkfifo(name, 0600) == 0; },
         [](const char* name) { return std::filesystem::is_fifo(name); }},
    };
    for (const Stranger& c : strangers) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(loader.fileName);
        ASSERT_TRUE(c.make(loader.fileName));
        for (int twice = 0; twice < 2; ++twice) {
            EXPECT_EQ(load(), std::make_pair(1, loader.defaultValue));
            EXPECT_NE(errors.find(std::string("cannot parse file: ") + loader.fileName),
                      errors.npos)
                << errors;
            EXPECT_NE(errors.find(std::string("cannot read ") + loader.fileName + ": not a file"),
                      errors.npos)
                << errors;
            EXPECT_TRUE(c.stays(loader.fileName)) << "something written into or over it";
            EXPECT_EQ(entries(), expectedEntries(false));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLoaders, HostileFileTest,
                         testing::Values(settingsLoader, profileLoader),
                         [](const testing::TestParamInfo<Loader>& param) {
                             return param.param.fileName == settingsLoader.fileName
                                        ? std::string("Settings")
                                        : std::string("Profile");
                         });

}  // namespace
}  // namespace VTR
