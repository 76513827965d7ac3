/*
 * Checks which log lines reach the log list at different debug levels and how the hidden log
 * controls behave. The parameterised suite stores its level in debugLevel in the constructor, so
 * the value is set before SetUp runs, and its tests derive the expected rows and selection from
 * GetParam(). The second suite uses the plain fixture and shows that choosing a level is traced
 * and nothing more.
 */
#include <windows.h>
// commctrl.h needs the types of windows.h.
#include <commctrl.h>

#include <string>

#include "app/log_page.h"
#include "app/main_window.h"
#include "core/log.h"
#include "gui/event.h"
#include "tests/app/app_fixture.h"

namespace {

using namespace VTR;
using namespace VTR::Testing;

int rowCount() {
    return static_cast<int>(SendMessageA(logListView->getWindowHandle(), LVM_GETITEMCOUNT, 0, 0));
}

int selectedLevel() {
    return static_cast<int>(SendMessageA(logComboButton->getWindowHandle(), CB_GETCURSEL, 0, 0));
}

// Started with a given debug level in vantrel.ini.
class LogPageTest : public AppTest, public testing::WithParamInterface<int> {
protected:
    LogPageTest() { debugLevel = GetParam(); }
};

TEST_P(LogPageTest, StartsWithThreeRowsAndTheStoredLevelSelected) {
    ASSERT_GE(rowCount(), 3);
    EXPECT_EQ(logListView->getItemText(0, 0), "Port set to 9501");
    EXPECT_EQ(logListView->getItemText(1, 0), "Connected");
    EXPECT_EQ(logListView->getItemText(2, 0), "Exiting...");
    EXPECT_EQ(SendMessageA(logComboButton->getWindowHandle(), CB_GETCOUNT, 0, 0), 4);
    // The selector has entries 0 to 3, so at level 4 or 200 nothing is selected and CB_GETCURSEL
    // gives CB_ERR.
    EXPECT_EQ(selectedLevel(), GetParam() <= 3 ? GetParam() : CB_ERR);
    EXPECT_EQ(logThreshold, GetParam());
}

TEST_P(LogPageTest, DefaultHandlerLinesArriveUpToLevelThree) {
    const int before = rowCount();
    GUI::voidFunction(nullptr, 0, 0, 0);
    logMessage(0, "never");
    logMessage(5, "five");
    const bool voidLogged = GetParam() <= 3;
    const bool fiveLogged = GetParam() <= 5;
    // At threshold 0 both lines arrive, at 4 just "five", at 200 neither. The level 0 message adds
    // no row even at threshold 0.
    EXPECT_EQ(rowCount(), before + (voidLogged ? 1 : 0) + (fiveLogged ? 1 : 0));
    if (voidLogged) {
        EXPECT_EQ(logListView->getItemText(before, 0), "voidFunction()");
    }
}

INSTANTIATE_TEST_SUITE_P(DebugLevels, LogPageTest, testing::Values(0, 1, 3, 4, 200));

using LogPageHandlersTest = AppTest;

TEST_F(LogPageHandlersTest, LogControlsStayHiddenAndTraceTheirHandlers) {
    EXPECT_FALSE(isVisible(logListView->getWindowHandle()));
    EXPECT_FALSE(isVisible(logComboButton->getWindowHandle()));
    testing::internal::CaptureStdout();
    chooseItem(logComboButton->getWindowHandle(), logComboButton->getId(), 3);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "logComboButtonFunction()\n");
    // Choosing entry 3 leaves the threshold as it was.
    EXPECT_EQ(logThreshold, 1);
}

}  // namespace
