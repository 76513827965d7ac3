#include "input/libei/libei_injector.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input/dispatch.h"
#include "tools/eis_stand_in/eis_stand_in.h"

namespace VTR {
namespace {

using Events = std::vector<std::string>;
using ::testing::HasSubstr;

// An injector connected to a stand-in server, set up until every device emulates, and
// installed for the dispatch.
class LibeiInjection : public ::testing::Test {
protected:
    void connect(const EisStandIn::Options& options = {}) {
        ASSERT_NE(libeiApi(), nullptr);
        server = std::make_unique<EisStandIn>(options);
        injector = std::make_unique<LibeiInjector>(*libeiApi(), server->clientConnection());
        server->pump(*injector);
        ASSERT_TRUE(server->emulatingEverywhere());
        server->takeEvents();
        setInputInjector(injector.get());
    }
    void TearDown() override { setInputInjector(nullptr); }

    Events sent(const std::function<unsigned()>& send, unsigned expected = 1) {
        EXPECT_EQ(send(), expected);
        server->pump(*injector);
        return server->takeEvents();
    }

    std::unique_ptr<EisStandIn> server;
    std::unique_ptr<LibeiInjector> injector;
};

struct DispatchCase {
    const char* what;
    std::function<unsigned()> send;
    Events events;
};

TEST_F(LibeiInjection, EveryRecordOfTheDispatchIsOneEventSequenceEndingInAFrame) {
    connect();
    const DispatchCase cases[] = {
        {"A down", [] { return sendKey('A', false); }, {"key 30 down", "frame keyboard"}},
        {"A up", [] { return sendKey('A', true); }, {"key 30 up", "frame keyboard"}},
        {"Up (E0)", [] { return sendKey(0x26, false); }, {"key 103 down", "frame keyboard"}},
        {"right Ctrl", [] { return sendKey(0xA3, false); }, {"key 97 down", "frame keyboard"}},
        {"left Windows", [] { return sendKey(0x5B, false); }, {"key 125 down", "frame keyboard"}},
        {"Enter", [] { return sendKey(0x0D, true); }, {"key 28 up", "frame keyboard"}},
        {"left button",
         [] { return sendKey(1, false); },
         {"button pointer 0x110 down", "frame pointer"}},
        {"right button up",
         [] { return sendKey(2, true); },
         {"button pointer 0x111 up", "frame pointer"}},
        {"middle button",
         [] { return sendKey(4, false); },
         {"button pointer 0x112 down", "frame pointer"}},
        {"relative", [] { return moveMouseRelative(3, -4); }, {"motion 3 -4", "frame pointer"}},
        {"relative x only",
         [] { return moveMouseRelative(-7, 0); },
         {"motion -7 0", "frame pointer"}},
        {"absolute corner",
         [] { return moveMouseAbsolute(0, 0); },
         {"absolute 100 50", "frame absolute"}},
        {"absolute far corner",
         [] { return moveMouseAbsolute(65535, 65535); },
         {"absolute 2019 1129", "frame absolute"}},
        {"absolute beyond",
         [] { return moveMouseAbsolute(70000, -5); },
         {"absolute 2019 50", "frame absolute"}},
        {"absolute with left down",
         [] { return sendMouse(MouseFlag::absolute | MouseFlag::leftDown, 65535, 0); },
         {"absolute 2019 50", "button absolute 0x110 down", "frame absolute"}},
        {"no move, no button", [] { return moveMouseRelative(0, 0); }, {}},
    };
    for (const DispatchCase& c : cases) {
        EXPECT_EQ(sent(c.send), c.events) << c.what;
    }
}

TEST_F(LibeiInjection, KeysGoToTheKeyThatTypesThemInTheServersKeymap) {
    connect({keymapText("de")});
    EXPECT_TRUE(injector->hasKeymap());
    EXPECT_EQ(sent([] { return sendKey('Z', false); }), (Events{"key 21 down", "frame keyboard"}));
    EXPECT_EQ(sent([] { return sendKey('Y', false); }), (Events{"key 44 down", "frame keyboard"}));
    EXPECT_EQ(sent([] { return sendKey('A', false); }), (Events{"key 30 down", "frame keyboard"}));
    EXPECT_EQ(sent([] { return sendKey(0x26, false); }),
              (Events{"key 103 down", "frame keyboard"}));
    // VK_OEM_MINUS: '-' is where US has '/'.
    EXPECT_EQ(sent([] { return sendKey(0xBD, false); }), (Events{"key 53 down", "frame keyboard"}));
}

TEST_F(LibeiInjection, WithoutAKeymapKeysStayAtTheirUsPlace) {
    connect();
    EXPECT_FALSE(injector->hasKeymap());
    EXPECT_EQ(sent([] { return sendKey('Z', false); }), (Events{"key 44 down", "frame keyboard"}));
}

TEST_F(LibeiInjection, WhatNoDeviceOffersIsRefusedAndSaidOnce) {
    EisStandIn::Options options;
    options.absolute = false;
    connect(options);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sent([] { return moveMouseAbsolute(5, 5); }, 0), Events{});
    EXPECT_EQ(sent([] { return moveMouseAbsolute(6, 6); }, 0), Events{});
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(told,
              "the desktop's input server offers no absolute pointer: such input is dropped\n");
    EXPECT_EQ(sent([] { return moveMouseRelative(1, 1); }),
              (Events{"motion 1 1", "frame pointer"}));
}

TEST_F(LibeiInjection, AKeyNotInTheKeymapIsRefusedAndSaidOnce) {
    connect({keymapText("us")});
    ::testing::internal::CaptureStderr();
    // VK_ATTN (0xF6) has scan code 0 at its US place: no key.
    EXPECT_EQ(sent([] { return sendKey(0xF6, false); }, 0), Events{});
    EXPECT_EQ(sent([] { return sendKey(0xF6, true); }, 0), Events{});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "virtual key 0xf6 is on no key of the desktop's keymap: it is dropped\n");
}

TEST_F(LibeiInjection, ARemovedKeyboardRefusesKeysSaidOnceAndThePointerGoesOn) {
    connect();
    server->removeKeyboard();
    server->pump(*injector);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sent([] { return sendKey('A', false); }, 0), Events{});
    EXPECT_EQ(sent([] { return sendKey('A', true); }, 0), Events{});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "the desktop's input server offers no keyboard: such input is dropped\n");
    EXPECT_FALSE(injector->lost());
    EXPECT_EQ(sent([] { return sendKey(1, false); }),
              (Events{"button pointer 0x110 down", "frame pointer"}));
}

// A pause is the paused device's alone: the others go on, and so does it once resumed.
TEST_F(LibeiInjection, APausedKeyboardRefusesKeysUntilResumedAndThePointerGoesOn) {
    ASSERT_NE(libeiApi(), nullptr);
    EisStandIn::Options paused;
    paused.keyboardPaused = true;
    server = std::make_unique<EisStandIn>(paused);
    injector = std::make_unique<LibeiInjector>(*libeiApi(), server->clientConnection());
    server->pump(*injector);
    server->takeEvents();
    setInputInjector(injector.get());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(sent([] { return sendKey('A', false); }, 0), Events{});
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(sent([] { return moveMouseRelative(2, 3); }),
              (Events{"motion 2 3", "frame pointer"}));
    EXPECT_EQ(sent([] { return sendKey(1, false); }),
              (Events{"button pointer 0x110 down", "frame pointer"}));
    server->resumeKeyboard();
    server->pump(*injector);
    EXPECT_EQ(sent([] { return sendKey('A', false); }), (Events{"key 30 down", "frame keyboard"}));
}

TEST_F(LibeiInjection, ADisconnectIsSaidOnceToldToTheOwnerOnceAndRefusesEverything) {
    connect();
    int told = 0;
    injector->onLost([&told] { ++told; });
    ::testing::internal::CaptureStderr();
    server->disconnect();
    server->pump(*injector);
    injector->ready();
    EXPECT_TRUE(injector->lost());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(sendKey('A', false), 0u);
    EXPECT_EQ(moveMouseRelative(1, 1), 0u);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("lost the connection to the desktop's input server"));
    EXPECT_EQ(injector->watch().descriptor, -1);
}

}  // namespace
}  // namespace VTR
