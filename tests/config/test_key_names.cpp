#include "config/key_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace VTR {
namespace {

TEST(KeyNameTable, RowsAtTheEdgesOfEveryRun) {
    struct Row {
        std::size_t index;
        std::uint32_t code;
        const char* name;
    };
    const Row rows[] = {
        {0, 0x01, "KEY_LBUTTON"},     {5, 0x06, "KEY_XBUTTON2"},
        {6, 0x08, "KEY_BACK"},        {8, 0x0C, "KEY_CLEAR"},
        {10, 0x10, "KEY_SHIFT"},      {15, 0x15, "KEY_KANA"},
        {16, 0x15, "KEY_HANGEUL"},    {17, 0x15, "KEY_HANGUL"},
        {18, 0x17, "KEY_JUNJA"},      {20, 0x19, "KEY_HANJA"},
        {21, 0x19, "KEY_KANJI"},      {22, 0x1B, "KEY_ESCAPE"},
        {38, 0x2B, "KEY_EXEC"},       {43, 0x30, "KEY_0"},
        {52, 0x39, "KEY_9"},          {53, 0x41, "KEY_A"},
        {78, 0x5A, "KEY_Z"},          {81, 0x5D, "KEY_APPS"},
        {82, 0x5F, "KEY_SLEEP"},      {92, 0x69, "KEY_NUMPAD9"},
        {98, 0x6F, "KEY_DIVIDE"},     {99, 0x70, "KEY_F1"},
        {122, 0x87, "KEY_F24"},       {123, 0x90, "KEY_NUMLOCK"},
        {125, 0xA0, "KEY_LSHIFT"},    {148, 0xB7, "KEY_LAUNCH_APP2"},
        {149, 0xBA, "KEY_OEM_1"},     {155, 0xC0, "KEY_OEM_3"},
        {156, 0xDB, "KEY_OEM_4"},     {160, 0xDF, "KEY_OEM_8"},
        {161, 0xE2, "KEY_OEM_102"},   {162, 0xE5, "KEY_PROCESSKEY"},
        {163, 0xE7, "KEY_PACKET"},    {164, 0xF6, "KEY_ATTN"},
        {172, 0xFE, "KEY_OEM_CLEAR"}, {173, 0x100, "JOY_00"},
        {189, 0x110, "JOY_16"},       {190, 0x00, "KEY_NONE"},
        {191, 0x00, "KEY_VOID"},
    };
    for (const Row& row : rows) {
        ASSERT_LT(row.index, keyNameTable.size());
        EXPECT_EQ(keyNameTable[row.index].code, row.code) << row.index;
        EXPECT_STREQ(keyNameTable[row.index].name, row.name) << row.index;
    }
}

TEST(KeyNameTable, AscendsWithDistinctNamesAndOnlyTheKnownSharedCodes) {
    std::set<std::string> names;
    std::set<std::uint32_t> codes;
    std::size_t keyRows = 0;
    for (std::size_t i = 0; i < keyNameTable.size(); ++i) {
        const KeyNameRow& row = keyNameTable[i];
        ASSERT_NE(row.name, nullptr) << i;
        names.insert(row.name);
        codes.insert(row.code);
        if (row.code != 0) {
            keyRows += std::strncmp(row.name, "KEY_", 4) == 0 ? 1 : 0;
        }
        if (i > 0 && i < 190) {
            EXPECT_GE(row.code, keyNameTable[i - 1].code) << row.name;
        }
    }
    EXPECT_EQ(keyNameTable.size(), 192u);
    EXPECT_EQ(names.size(), 192u);
    EXPECT_EQ(keyRows, 173u);
    // 170 keyboard and mouse codes, 17 joystick buttons and 0.
    EXPECT_EQ(codes.size(), 188u);
}

// isKeyName knows the rows past the end mark too, so that a file may name no key on purpose.
TEST(KeyFromName, ExactRowNamesOnly) {
    struct Case {
        const char* name;
        int code;
        bool isName;
    };
    const Case cases[] = {
        {"KEY_A", 0x41, true},
        {"KEY_UP", 0x26, true},
        {"KEY_EXEC", 0x2B, true},
        {"KEY_HANGUL", 0x15, true},
        {"KEY_HANGEUL", 0x15, true},
        {"KEY_KANJI", 0x19, true},
        {"JOY_00", 0x100, true},
        {"JOY_16", 0x110, true},
        {"KEY_OEM_CLEAR", 0xFE, true},
        // The walk stops at the KEY_NONE row before comparing it.
        {"KEY_NONE", 0, true},
        {"KEY_VOID", 0, true},
        {"JOY_17", 0, false},
        {"Key_None", 0, false},
        {"", 0, false},
        {"key_a", 0, false},
        {" KEY_A", 0, false},
        {"KEY_A ", 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keyFromName(c.name), c.code) << '"' << c.name << '"';
        EXPECT_EQ(isKeyName(c.name), c.isName) << '"' << c.name << '"';
    }
}

TEST(KeyToName, FirstRowOfTheWholeCode) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {0x15, "KEY_KANA"},    {0x19, "KEY_HANJA"},   {0x2B, "KEY_EXEC"}, {0x110, "JOY_16"},
        {0x01, "KEY_LBUTTON"}, {0, "KEY_NONE"},       {7, "KEY_NONE"},    {255, "KEY_NONE"},
        {0x111, "KEY_NONE"},   {0x10026, "KEY_NONE"}, {-1, "KEY_NONE"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(keyToName(c.code), c.name) << c.code;
    }
}

TEST(KeyNames, RoundTrips) {
    for (const KeyNameRow& row : keyNameTable) {
        const std::string name = row.name;
        const bool shared = name == "KEY_HANGEUL" || name == "KEY_HANGUL" || name == "KEY_KANJI" ||
                            name == "KEY_VOID";
        if (!shared) {
            EXPECT_EQ(keyToName(keyFromName(row.name)), name);
        }
    }
    // Codes 1-254 that have no row, as listed; they and everything past 0x110 read back as 0.
    const std::set<int> unnamed = {0x07, 0x0A, 0x0B, 0x0E, 0x0F, 0x16, 0x1A, 0x5E,
                                   0xB8, 0xB9, 0xE0, 0xE1, 0xE3, 0xE4, 0xE6};
    auto hasNoRow = [&](int code) {
        return unnamed.contains(code) || (code >= 0x3A && code <= 0x40) ||
               (code >= 0x88 && code <= 0x8F) || (code >= 0x92 && code <= 0x9F) ||
               (code >= 0xC1 && code <= 0xDA) || (code >= 0xE8 && code <= 0xF5) || code == 0xFF ||
               code > 0x110;
    };
    for (int code = 1; code < 0x200; ++code) {
        EXPECT_EQ(keyFromName(keyToName(code)), hasNoRow(code) ? 0 : code) << code;
    }
}

}  // namespace
}  // namespace VTR
