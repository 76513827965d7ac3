/*
 * Checks which paths are tried for vJoy's library, and in what order, for several contents of the
 * installation's two folders, and the name kept in vjoyLibraryFolderValue.
 */
#include "input/vjoy/vjoy_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace VTR {
namespace {

using Paths = std::vector<std::string>;

TEST(VjoyLibrary, LooksWhereTheInstallerPutsTheLibraryOfThisWidthThenOnTheSearchPath) {
    static_assert(sizeof(void*) == 8, "these cases are a 64-bit build's");
    struct Case {
        VjoyInstallation installation;
        Paths candidates;
    };
    // The library folder comes first, then x64 under the install folder, then the bare name. An
    // empty folder adds nothing, a path already listed is not repeated, as in the first case, and
    // a separator is added only where the folder does not end in one.
    const std::vector<Case> cases = {
        {{"C:\\Program Files\\vJoy\\x64\\", "C:\\Program Files\\vJoy\\"},
         {"C:\\Program Files\\vJoy\\x64\\vJoyInterface.dll", "vJoyInterface.dll"}},
        {{"D:\\vJoy\\lib", "D:\\vJoy"},
         {"D:\\vJoy\\lib\\vJoyInterface.dll", "D:\\vJoy\\x64\\vJoyInterface.dll",
          "vJoyInterface.dll"}},
        {{"", "E:\\Tools\\vJoy\\"},
         {"E:\\Tools\\vJoy\\x64\\vJoyInterface.dll", "vJoyInterface.dll"}},
        {{"F:\\lib/", ""}, {"F:\\lib/vJoyInterface.dll", "vJoyInterface.dll"}},
        {{"", ""}, {"vJoyInterface.dll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installation.libraryFolder + " | " + c.installation.installFolder);
        EXPECT_EQ(vjoyLibraryCandidates(c.installation), c.candidates);
    }
    EXPECT_STREQ(vjoyLibraryFolderValue, "DllX64Location");
}

}  // namespace
}  // namespace VTR
