// Which files the live reload takes for its own: vantrel.ini and the profile files in use,
// named as the server names them.

#include "core/live_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "core/client.h"
#include "core/main_loop.h"
#include "tests/config/working_folder.h"
#include "tests/input/recording_doubles.h"

namespace VTR {
namespace {

class LiveFiles : public WorkingFolderTest {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        std::ofstream("vantrel.ini") << "[Settings]\nPort=9\n";
        std::ofstream("vantrel.p7.ini") << "[Profile]\nA=KEY_Q\n";
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        startUp(0, nullptr);
        clientTable[7] = std::make_unique<Client>();
    }
    void TearDown() override {
        resetProgramState();
        ::testing::internal::GetCapturedStdout();
        ::testing::internal::GetCapturedStderr();
        WorkingFolderTest::TearDown();
    }

    InstalledDoubles doubles;
};

TEST_F(LiveFiles, OnlyTheSettingsAndTheProfileFilesInUseAreTaken) {
    struct Case {
        const char* name;
        bool taken;
    };
    const Case cases[] = {
        {"vantrel.ini", true},      {"vantrel.p7.ini", true},      {"vantrel.p07.ini", false},
        {"vantrel.p+7.ini", false}, {"vantrel.p7.ini.bak", false}, {"vantrel.p.ini", false},
        {"vantrel.p8.ini", false},  {"vantrel.p263.ini", false},   {"Vantrel.p7.ini", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reloadFile(c.name), c.taken) << c.name;
    }
}

}  // namespace
}  // namespace VTR
