#include "app/log_page.h"

#include <cstdio>
#include <string>

#include "app/layout.h"
#include "app/main_window.h"
#include "config/settings.h"
#include "core/log.h"
#include "core/main_loop.h"

namespace VTR {

GUI::ListView* logListView = nullptr;
GUI::ComboButton* logComboButton = nullptr;

namespace {

constexpr int levelCount = 4;
constexpr int noSelection = -1;

void appendLogRow(const std::string& text) {
    logListView->addItem(text);
}

}  // namespace

void createLogPage() {
    logListView = makeControl<GUI::ListView>("", pageLeft, layoutMargin, 450, 252);
    appendToWindow(logListView, logListViewFunction);
    setLogSink(appendLogRow);
    for (const char* row : {"Port set to 9501", "Connected", "Exiting..."}) {
        logListView->addItem(row);
    }
    logComboButton = makeControl<GUI::ComboButton>(pageLeft, 272, 450, 200);
    appendToWindow(logComboButton, logComboButtonFunction);
    for (const char* level : {"Disabled", "Default", "Warnings", "All Messages"}) {
        logComboButton->append(level);
    }
    // A level without an item leaves nothing selected; asked for explicitly, since Wine keeps
    // the old selection for an index past the end where Windows clears it.
    const int level = settings->getDebugLevel();
    logComboButton->setSelection(level < levelCount ? level : noSelection);
    logGroup[0] = logListView;
    logGroup[1] = logComboButton;
}

void logListViewFunction(HWND, UINT, WPARAM, LPARAM) {
    std::printf("logListViewFunction()\n");
}

void logComboButtonFunction(HWND, UINT, WPARAM, LPARAM) {
    std::printf("logComboButtonFunction()\n");
}

void resetLogPage() {
    setLogSink(nullptr);
    logListView = nullptr;
    logComboButton = nullptr;
}

}  // namespace VTR
