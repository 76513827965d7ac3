/*
 * Supplies a fixed table of INI texts, each paired with whether a reader must load it, the exact
 * dump it must then give, and a few lookups with the string and number they must yield. Test code
 * feeds a row's text to the reader under test and compares the outcome, so a row is both input and
 * verdict. The long lines around the length limit are generated rather than spelled out. The table
 * is built once and shared read-only by the tests that loop over it.
 */
#include "tests/config/ini_cases.h"

namespace VTR {

namespace {

using namespace std::string_literals;  // texts holding a NUL

// Makes a key line of exactly length characters, not counting a line end, which the rows add
// themselves. The length must be at least 2: below that the unsigned subtraction wraps round and
// std::string throws. The rows pin the limit with it: 1022 characters load, 1023 are refused, with
// or without a line end after them.
std::string lineOf(std::size_t length, char fill) {
    // The two characters of "A=" count towards the length, so lineOf(1022, 'x') holds 1020 fill
    // characters, the same 1020 that its row expects as the value of s:a.
    return "A=" + std::string(length - 2, fill);
}

}  // namespace

// Each row serves two checks: the IniDictionary test writes the text to a file and compares load,
// dump and probes, while the line-reader test uses the text and the loads flag. A row with loads
// false has an empty dump and must also cause a message on stderr; a row with loads true must
// cause none. The table is a function-local static, so callers may loop over the reference without
// a copy.
const std::vector<IniCase>& iniCases() {
    // Texts with a NUL need the s suffix, since a plain literal converted to std::string ends at
    // its first NUL. "\x7f" and "ELF" stay separate literals, or the E would count as another hex
    // digit. In a dump, sections and keys are lower case, a header shows as UNDEF, and a repeated
    // key keeps its first place: Port=1, Debug=2, port=3 gives port 3, then debug 2. Probe numbers
    // match strtol with a 64-bit long cut to int: 4294967297 is 2^32 + 1 and gives 1, the 20-digit
    // value saturates and gives -1.
    static const std::vector<IniCase> cases = {
        {"vantrel.ini as the program writes it",
         "[Settings]\nPort=9501\nDebug=1\nReleaseAfter=250\nAllow=192.168.0.0/16, 10.0.0.5\n"
         "Injector=sendinput\nKeyboardLayout=de\nJoystick=vjoy\n",
         true,
         "[settings]=UNDEF\n[settings:port]=[9501]\n[settings:debug]=[1]\n"
         "[settings:releaseafter]=[250]\n[settings:allow]=[192.168.0.0/16, 10.0.0.5]\n"
         "[settings:injector]=[sendinput]\n[settings:keyboardlayout]=[de]\n"
         "[settings:joystick]=[vjoy]\n",
         {{"Settings:Port", "9501", 9501}, {"settings:allow", "192.168.0.0/16, 10.0.0.5", 192}}},
        {"a profile as the program writes it",
         "[Profile]\nMouse=Relative\nJoy=0\nUp=KEY_UP\nStart=KEY_RETURN\nTouch00=KEY_NUMPAD7\n"
         "Touch00X=0\nTouch19H=239\n",
         true,
         "[profile]=UNDEF\n[profile:mouse]=[Relative]\n[profile:joy]=[0]\n[profile:up]=[KEY_UP]\n"
         "[profile:start]=[KEY_RETURN]\n[profile:touch00]=[KEY_NUMPAD7]\n[profile:touch00x]=[0]\n"
         "[profile:touch19h]=[239]\n",
         {{"profile:Touch19H", "239", 239}, {"profile:up", "KEY_UP", 0}}},
        {"an empty file", "", true, "", {{"settings:port", "-", -1}}},
        {"blanks around names, '=' and values",
         "  [ Settings ]  \n  Port  =  7000  \n\tDebug\t=\t2\t\nSome Key = two words \n",
         true,
         "[settings]=UNDEF\n[settings:port]=[7000]\n[settings:debug]=[2]\n"
         "[settings:some key]=[two words]\n",
         {{"settings:port", "7000", 7000}, {"settings:some key", "two words", 0}}},
        {"names in any case, values as written",
         "[SETTINGS]\nPORT=7000\nInjector=X11\n[profile]\nmouse=Absolute\n",
         true,
         "[settings]=UNDEF\n[settings:port]=[7000]\n[settings:injector]=[X11]\n"
         "[profile]=UNDEF\n[profile:mouse]=[Absolute]\n",
         {{"Settings:Injector", "X11", 0}, {"PROFILE:MOUSE", "Absolute", 0}}},
        {"quoted values",
         "[S]\nA=\" padded \"\nB='x;y'\nC=\"\"\nD=\"open\nE=\"a\" ; note\nF=''\nG=\"a\"b\n"
         "H=x\"y\"\nI=\"#\"\n",
         true,
         "[s]=UNDEF\n[s:a]=[ padded ]\n[s:b]=[x;y]\n[s:c]=[]\n[s:d]=[open]\n[s:e]=[a]\n"
         "[s:f]=[]\n[s:g]=[a]\n[s:h]=[x\"y\"]\n[s:i]=[#]\n",
         {{"s:a", " padded ", 0}, {"s:c", "", 0}, {"s:i", "#", 0}}},
        {"comment lines, commented-out keys and comments after values",
         "; first\n# second\n[Settings]\n;Port=1\n#Port=2\n  ; indented\nPort=7000 ; the port\n"
         "Debug=3#three\nAllow=;nothing\nInjector= # none\nJoystick=\n",
         true,
         "[settings]=UNDEF\n[settings:port]=[7000]\n[settings:debug]=[3]\n[settings:allow]=[]\n"
         "[settings:injector]=[]\n[settings:joystick]=[]\n",
         {{"settings:port", "7000", 7000}, {"settings:allow", "", 0}, {"settings:#port", "-", -1}}},
        {"a repeated key: the last value, in the first place",
         "[Settings]\nPort=1\nDebug=2\nport=3\n",
         true,
         "[settings]=UNDEF\n[settings:port]=[3]\n[settings:debug]=[2]\n",
         {{"settings:port", "3", 3}}},
        {"'=' inside a value",
         "[S]\nA==1\nB=1=2\n",
         true,
         "[s]=UNDEF\n[s:a]=[=1]\n[s:b]=[1=2]\n",
         {{"s:b", "1=2", 1}}},
        {"CRLF line ends and blank lines",
         "[Settings]\r\n\r\nPort = 7000 \r\n\r\nDebug=2\r\n",
         true,
         "[settings]=UNDEF\n[settings:port]=[7000]\n[settings:debug]=[2]\n",
         {{"settings:port", "7000", 7000}, {"settings:debug", "2", 2}}},
        {"no line end after the last line",
         "[Settings]\nPort=7000",
         true,
         "[settings]=UNDEF\n[settings:port]=[7000]\n",
         {{"settings:port", "7000", 7000}}},
        {"keys above the first header belong to no section",
         "Port=7000\n[Settings]\nDebug=2\n",
         true,
         "[:port]=[7000]\n[settings]=UNDEF\n[settings:debug]=[2]\n",
         {{"settings:port", "-", -1}, {":port", "7000", 7000}}},
        {"C integer constants",
         "[N]\nHex=0x10\nOctal=010\nWord=abc\nSigned=-5\nTrail=12abc\nWide=4294967297\n"
         "Huge=99999999999999999999\n",
         true,
         "[n]=UNDEF\n[n:hex]=[0x10]\n[n:octal]=[010]\n[n:word]=[abc]\n[n:signed]=[-5]\n"
         "[n:trail]=[12abc]\n[n:wide]=[4294967297]\n[n:huge]=[99999999999999999999]\n",
         {{"n:hex", "0x10", 16},
          {"n:octal", "010", 8},
          {"n:word", "abc", 0},
          {"n:signed", "-5", -5},
          {"n:trail", "12abc", 12},
          {"n:wide", "4294967297", 1},
          {"n:huge", "99999999999999999999", -1}}},
        {"a header holding a colon is a key without a value",
         "[settings:port]\n[Settings]\nDebug=2\n",
         true,
         "[settings:port]=UNDEF\n[settings]=UNDEF\n[settings:debug]=[2]\n",
         {{"settings:port", "-", -1}, {"settings", "-", -1}, {"settings:debug", "2", 2}}},
        {"a header up to its first ']'",
         "[a]b]\nKey=1\n",
         true,
         "[a]=UNDEF\n[a:key]=[1]\n",
         {{"a:key", "1", 1}}},
        {"bytes above 0x7f and control bytes in a value",
         "[S]\nRed=\x01\x7f\x80\xfe\xff\nName=caf\xc3\xa9\n",
         true,
         "[s]=UNDEF\n[s:red]=[\x01\x7f\x80\xfe\xff]\n[s:name]=[caf\xc3\xa9]\n",
         {{"s:name", "caf\xc3\xa9", 0}}},
        {"a NUL at the start of a line drops that line",
         "[S]\nA=1\n\0junk\nB=2\n"s,
         true,
         "[s]=UNDEF\n[s:a]=[1]\n[s:b]=[2]\n",
         {{"s:b", "2", 2}}},
        {"a NUL on the last line ends it",
         "[S]\nA=1\nB=2\0x"s,
         true,
         "[s]=UNDEF\n[s:a]=[1]\n[s:b]=[2]\n",
         {{"s:b", "2", 2}}},
        {"a line of 1022 characters",
         "[S]\n" + lineOf(1022, 'x') + "\nB=2\n",
         true,
         "[s]=UNDEF\n[s:a]=[" + std::string(1020, 'x') + "]\n[s:b]=[2]\n",
         {{"s:b", "2", 2}}},
        {"a line of 1023 characters", "[S]\n" + lineOf(1023, 'x') + "\nB=2\n", false, "", {}},
        {"a last line of 1023 characters without a line end",
         "[S]\n" + lineOf(1023, 'x'),
         false,
         "",
         {}},
        {"a NUL inside a line", "[S]\nA=1\nB=a\0b\nC=3\n"s, false, "", {}},
        {"a UTF-8 byte-order mark", "\xef\xbb\xbf[Settings]\nPort=7000\n", false, "", {}},
        {"a comment after a header", "[Settings] ; main\nPort=7000\n", false, "", {}},
        {"a header without its ']'", "[Settings\nPort=7000\n", false, "", {}},
        {"a line without '='", "[Settings]\nPort 7000\n", false, "", {}},
        {"a line without a key", "[Settings]\n=7000\n", false, "", {}},
        {"binary junk",
         "\x7f"
         "ELF\x02\x01\x01\0\0\0\n\x03\0>\0\x01\0\0\0"s,
         false,
         "",
         {}},
    };
    return cases;
}

}  // namespace VTR
