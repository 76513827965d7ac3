#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "gui/event.h"

namespace {

using namespace VTR::GUI;

std::vector<std::string> logged;
void recordLog(const std::string& text) {
    logged.push_back(text);
}

TEST(EventTest, VoidFunctionLogsItsNameAtLevelThree) {
    logged.clear();
    VTR::setLogSink(recordLog);
    struct Case {
        int threshold;
        bool logged;
    };
    for (const Case& c : {Case{0, true}, Case{3, true}, Case{4, false}}) {
        logged.clear();
        VTR::logThreshold = c.threshold;
        voidFunction(nullptr, WM_COMMAND, 0, 0);
        EXPECT_EQ(logged, c.logged ? std::vector<std::string>{"voidFunction()"}
                                   : std::vector<std::string>{})
            << "threshold " << c.threshold;
    }
    VTR::setLogSink(nullptr);
    VTR::logThreshold = 0;
}

TEST(EventTest, ResetIdsStartsIdsAtOne) {
    resetEventState();
    EXPECT_EQ(nextId, 0);
    resetIds();
    EXPECT_EQ(nextId, 1);
}

TEST(EventTest, ResetEventStateRestoresProgramStart) {
    static int marker = 0;
    eventTable[5] = Event{reinterpret_cast<Object*>(&marker), voidFunction, voidFunction};
    nextId = 42;
    suppressEvents = false;
    resetEventState();
    EXPECT_EQ(nextId, 0);
    EXPECT_TRUE(suppressEvents);
    for (const Event& entry : eventTable) {
        EXPECT_EQ(entry.object, nullptr);
        EXPECT_EQ(entry.function, nullptr);
        EXPECT_EQ(entry.activateFunction, nullptr);
    }
}

}  // namespace
