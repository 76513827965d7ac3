// iniparser's reading of lines, as the profile API reader relies on it, against iniparser 4.1
// itself on many generated files: which it loads, and what it keeps of each line.
#include "config/iniparser_lines.h"

#include <gtest/gtest.h>
#include <iniparser.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "tests/config/ini_cases.h"
#include "tests/config/working_folder.h"

namespace VTR {
namespace {

using namespace std::string_literals;  // lines holding a NUL

using IniparserLinesTest = WorkingFolderTest;

// Lines whose reading matches line by line: each ends at its '\n', as the profile API reads it.
const std::vector<std::string> plainLines = {"Port=7000",
                                             "  Key  =  two words  ",
                                             "K=\" q v \"",
                                             "K='a;b'",
                                             "K=v ; note",
                                             "K=v#note",
                                             "K=",
                                             "K=;",
                                             "K= # none",
                                             "K==1",
                                             "K=1=2",
                                             "Some Key=x",
                                             "K=\"\"",
                                             "K=''",
                                             "K=\"open",
                                             "K=\"a\"b",
                                             "K='",
                                             "K=\"",
                                             "UPPER=Case",
                                             "k\xc3\xa4=\xc3\xb6",
                                             "K=\x01\x7f\xff",
                                             "; c",
                                             "# c",
                                             "  ;x=y",
                                             "#k=v",
                                             "",
                                             "   ",
                                             "\t",
                                             "K\t=\tv\t"};
// KeepsOfEachLineWhatIniparserKeeps puts each of these at most once into a file, so a list of
// seven allows at most seven sections there. "[a]b]" names section a, as the name ends at the
// first ']'.
const std::vector<std::string> plainHeaders = {"[Settings]", "[ profile ]", "[A:b]", "[a]b]",
                                               "[\tT\t]",    "[=]",         "[UP]"};
// Lines that iniparser refuses, or reads across their line end.
const std::vector<std::string> otherLines = {"=1",
                                             "  =1",
                                             "noequals",
                                             "[x",
                                             "[S] ; c",
                                             "[]",
                                             "K=a\\",
                                             "; c:\\",
                                             "K=a\0b"s,
                                             "\0K=1"s,
                                             "\xef\xbb\xbf[S]",
                                             std::string(1020, 'x') + "=1",
                                             "K=a\r2",
                                             "[S]x",
                                             "K=" + std::string(1019, 'y'),
                                             "K=" + std::string(1021, 'y')};

// Joins the lines with one kind of line end; lastEnds decides whether the last line gets one too.
// For example, {"K=", "# c"} with crlf and without lastEnds gives "K=\r\n# c".
std::string fileOf(const std::vector<std::string>& lines, bool crlf, bool lastEnds) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        text += lines[i];
        if (i + 1 < lines.size() || lastEnds) {
            text += crlf ? "\r\n" : "\n";
        }
    }
    return text;
}

// The list must not be empty, as size() - 1 would wrap round to the largest index. The result
// refers into the list, so it lives only as long as that does.
const std::string& pick(std::mt19937& random, const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
}

// iniparser's load of text: null when it refuses the file, else its dump.
std::optional<std::string> iniparserDump(const std::string& text) {
    {
        // Binary mode and fwrite with an explicit size keep "\r\n" and NUL bytes exactly as
        // generated.
        std::FILE* file = std::fopen("case.ini", "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        // Closing flushes the text to disk before iniparser_load opens the same name.
        std::fclose(file);
    }
    // Messages about refused lines are captured and dropped here, so that the second capture holds
    // the dump alone. Each capture must be ended before the next begins, as gtest allows one at a
    // time.
    testing::internal::CaptureStderr();
    dictionary* parsed = iniparser_load("case.ini");
    testing::internal::GetCapturedStderr();
    if (parsed == nullptr) {
        return std::nullopt;
    }
    testing::internal::CaptureStderr();
    iniparser_dump(parsed, stderr);
    iniparser_freedict(parsed);
    return testing::internal::GetCapturedStderr();
}

// Hands over the text itself; the table test writes no case.ini at all, so the verdict has to come
// from the text and not from the disk.
bool accepts(const std::string& text) {
    testing::internal::CaptureStderr();
    const bool accepted = iniparserAccepts(text, "case.ini");
    testing::internal::GetCapturedStderr();
    return accepted;
}

TEST_F(IniparserLinesTest, AcceptsTheTableAsIniparserDoes) {
    for (const IniCase& c : iniCases()) {
        EXPECT_EQ(accepts(c.text), c.loads) << c.what;
    }
}

TEST_F(IniparserLinesTest, AcceptsWhatIniparserLoads) {
    // A fixed seed repeats the same files on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(27);
    int refused = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> lines;
        const int count = std::uniform_int_distribution<int>(1, 6)(random);
        for (int line = 0; line < count; ++line) {
            // Of the four equally likely draws, 2 and 3 both fall to default: about half the lines
            // are plain, a quarter headers and a quarter from otherLines. One refused line is
            // enough to refuse a whole file, so a larger share of those would leave few files that
            // load.
            switch (std::uniform_int_distribution<int>(0, 3)(random)) {
                case 0:
                    lines.push_back(pick(random, plainHeaders));
                    break;
                case 1:
                    lines.push_back(pick(random, otherLines));
                    break;
                default:
                    lines.push_back(pick(random, plainLines));
            }
        }
        const std::string text = fileOf(lines, random() % 2 == 0, random() % 4 != 0);
        const bool loads = iniparserDump(text).has_value();
        refused += loads ? 0 : 1;
        // Stops at the first difference; PrintToString shows NUL and control bytes as escapes.
        ASSERT_EQ(accepts(text), loads) << testing::PrintToString(text);
    }
    // Both kinds were tried.
    EXPECT_GT(refused, 300);
    // With 3000 rounds the bounds ask for more than a tenth of each kind. A change to the lists or
    // the odds that makes the files nearly all load or nearly all fail is caught here, where
    // agreement alone would prove little.
    EXPECT_LT(refused, 2700);
}

// The reader's way with the lines of a file, each header's name given from '[' to the last ']'
// and each section read once, as the profile API gives them.
std::string dumpOfLines(const std::vector<std::string>& lines) {
    // A vector and not a map, because the dump lists keys in the order they first appeared.
    std::vector<std::pair<std::string, std::optional<std::string>>> entries;
    // A known key gets the new value in its old place, a new one goes to the end. After "[UP]",
    // "K==1" and "K=" the entries are up without a value and up:k with an empty one, not two
    // entries for up:k.
    const auto set = [&](const std::string& key, std::optional<std::string> value) {
        const auto known = std::find_if(entries.begin(), entries.end(),
                                        [&](const auto& entry) { return entry.first == key; });
        if (known != entries.end()) {
            known->second = std::move(value);
        } else {
            entries.emplace_back(key, std::move(value));
        }
    };
    std::string section;
    for (const std::string& line : lines) {
        // A line of blanks alone gives an empty text, which the empty() test below keeps away from
        // front().
        const std::string text = line.substr(line.find_first_not_of(" \t") == std::string::npos
                                                 ? line.size()
                                                 : line.find_first_not_of(" \t"));
        if (!text.empty() && text.front() == '[') {
            // For "[a]b]" the last ']' is at 4, so substr(1, 3) passes "a]b", and iniparserSection
            // has to cut it to "a" for the dumps to agree.
            section = iniparserSection(text.substr(1, text.rfind(']') - 1));
            set(section, std::nullopt);
        } else if (std::optional<IniparserEntry> entry = iniparserEntry(line)) {
            set(section + ":" + entry->key, entry->value);
        }
    }
    std::string dump;
    for (const auto& [key, value] : entries) {
        // No value prints as UNDEF, an empty value as [], so the two stay distinct in the
        // comparison.
        dump += "[" + key + "]=" + (value ? "[" + *value + "]" : std::string("UNDEF")) + "\n";
    }
    return dump;
}

// iniparser reads the joined file, while dumpOfLines gets the bare lines. Equal dumps therefore
// also show that CRLF and a missing last line end change nothing in what is kept.
TEST_F(IniparserLinesTest, KeepsOfEachLineWhatIniparserKeeps) {
    std::mt19937 random(4);
    for (int round = 0; round < 2000; ++round) {
        std::vector<std::string> headers = plainHeaders;
        // Shuffling and then taking headers from the back gives a random order without repeats.
        // The first line is always a header, so no key here stands outside a section.
        std::shuffle(headers.begin(), headers.end(), random);
        std::vector<std::string> lines = {headers.back()};
        headers.pop_back();
        const int count = std::uniform_int_distribution<int>(1, 8)(random);
        for (int line = 0; line < count; ++line) {
            // Up to eight draws meet six remaining headers, so the list can run out; a plain line
            // then takes the place.
            if (random() % 4 == 0 && !headers.empty()) {
                lines.push_back(headers.back());
                headers.pop_back();
            } else {
                lines.push_back(pick(random, plainLines));
            }
        }
        const std::string text = fileOf(lines, random() % 2 == 0, random() % 4 != 0);
        const std::optional<std::string> expected = iniparserDump(text);
        // These lists hold only lines that iniparser loads, so a refusal means a wrong entry in
        // them. The check also has to precede the dereference below.
        ASSERT_TRUE(expected.has_value()) << testing::PrintToString(text);
        ASSERT_EQ(dumpOfLines(lines), *expected) << testing::PrintToString(text);
    }
}

TEST(IniparserKey, LowersAsciiLettersOnly) {
    EXPECT_EQ(iniparserKey("Settings:KeyboardLayout"), "settings:keyboardlayout");
    // '@', '[', '`' and '{' are the ASCII neighbours of A-Z and a-z, so a range one too wide would
    // show. The bytes 0xc3 0x84 are a UTF-8 capital letter and must pass unchanged, while the Z
    // after them is lowered.
    EXPECT_EQ(iniparserKey("\xc3\x84Z@[`{"), "\xc3\x84z@[`{");
}

}  // namespace
}  // namespace VTR
