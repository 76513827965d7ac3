#include <windows.h>
// shellapi.h needs the types of windows.h.
#include <shellapi.h>

#include <cstring>
#include <string>

#include "gui/event.h"
#include "gui/tray_icon.h"
#include "gui/window_procedure.h"
#include "tests/gui/toolkit_fixture.h"

namespace {

using namespace VTR::GUI;
using namespace VTR::GUI::Testing;

using TrayIconTest = ToolkitTest;

// Whether the shell holds an icon for that record: only an existing icon can be modified.
bool shellHasIcon(const NOTIFYICONDATAA& record) {
    NOTIFYICONDATAA probe = record;
    return Shell_NotifyIconA(NIM_MODIFY, &probe) != FALSE;
}

TEST_F(TrayIconTest, ConstructionFillsTheFirstRecordLayout) {
    TrayIcon icon("Vantrel");
    const NOTIFYICONDATAA& record = icon.getIconData();
    EXPECT_EQ(record.cbSize, static_cast<DWORD>(NOTIFYICONDATAA_V1_SIZE));
    EXPECT_EQ(record.uFlags, 7u);
    EXPECT_EQ(record.uCallbackMessage, 0x8001u);
    EXPECT_EQ(record.uCallbackMessage, trayCallbackMessage);
    EXPECT_EQ(record.hIcon, LoadIconA(moduleInstance, reinterpret_cast<LPCSTR>(1)));
    EXPECT_STREQ(record.szTip, "Vantrel");
    EXPECT_EQ(record.hWnd, nullptr);
    EXPECT_EQ(icon.getHandle(), nullptr);
}

TEST_F(TrayIconTest, TipIsCutAt63Characters) {
    struct Case {
        std::size_t length;
        std::size_t kept;
    };
    for (const Case& c : {Case{0, 0}, Case{62, 62}, Case{63, 63}, Case{64, 63}, Case{70, 63}}) {
        std::string tip;
        for (std::size_t i = 0; i < c.length; ++i) {
            tip += static_cast<char>('a' + i % 26);
        }
        TrayIcon icon("long tip first so that shorter tips must clear it: 0123456789abcdef");
        icon.setTip(tip);
        const NOTIFYICONDATAA& record = icon.getIconData();
        EXPECT_EQ(std::string(record.szTip), tip.substr(0, c.kept)) << c.length;
        for (std::size_t i = c.kept; i < 64; ++i) {
            EXPECT_EQ(record.szTip[i], '\0') << "length " << c.length << " byte " << i;
        }
    }
}

TEST_F(TrayIconTest, CreateAddsTheIconForTheWindowAndRemoveTakesItAway) {
    TrayIcon icon("Vantrel");
    ASSERT_TRUE(window->append(&icon));
    const NOTIFYICONDATAA& record = icon.getIconData();
    EXPECT_EQ(record.hWnd, mainHandle());
    EXPECT_EQ(record.uID, static_cast<UINT>(icon.getId()));
    EXPECT_EQ(eventTable[icon.getId()].object, &icon);
    const bool added = shellHasIcon(record);
    RecordProperty("shell_took_icon", added ? "yes" : "no");
    icon.remove();
    EXPECT_FALSE(shellHasIcon(record));
}

// The tip names the port, which the user may change while the icon shows.
TEST_F(TrayIconTest, TipOfAnAddedIconIsChangedInTheShell) {
    TrayIcon icon("Vantrel - port 9501");
    EXPECT_TRUE(icon.setTip("Vantrel - port 9502"));  // nothing added yet: kept for the add
    ASSERT_TRUE(window->append(&icon));
    if (!shellHasIcon(icon.getIconData())) {
        GTEST_SKIP() << "the shell holds no icon: no notification area";
    }
    EXPECT_TRUE(icon.setTip("Vantrel - 127.0.0.1 port 8000"));
    EXPECT_STREQ(icon.getIconData().szTip, "Vantrel - 127.0.0.1 port 8000");
    icon.remove();
    EXPECT_FALSE(icon.setTip("Vantrel - port 8001")) << "the shell was not asked";
}

TEST_F(TrayIconTest, DestructionRemovesTheIcon) {
    NOTIFYICONDATAA record{};
    {
        TrayIcon icon("Vantrel");
        ASSERT_TRUE(window->append(&icon));
        record = icon.getIconData();
    }
    EXPECT_FALSE(shellHasIcon(record));
}

TEST_F(TrayIconTest, RemoveOfAnIconNeverAddedChangesNothing) {
    TrayIcon icon("Vantrel");
    icon.remove();
    EXPECT_FALSE(shellHasIcon(icon.getIconData()));
}

}  // namespace
