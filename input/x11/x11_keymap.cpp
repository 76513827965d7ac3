#include "input/x11/x11_keymap.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <string_view>
#include <vector>

namespace VTR {

namespace {

constexpr unsigned long keymapEvents = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;

bool evdevKeycodeNames(Display* display) {
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (keyboard == nullptr) {
        return false;
    }
    keyboard->device_spec = XkbUseCoreKbd;
    bool evdev = false;
    if (XkbGetNames(display, XkbKeycodesNameMask, keyboard) == Success &&
        keyboard->names->keycodes != None) {
        char* keycodes = XGetAtomName(display, keyboard->names->keycodes);
        evdev = keycodes != nullptr && std::string_view(keycodes).starts_with("evdev");
        XFree(keycodes);
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return evdev;
}

// The index-th of a comma-separated list, empty when it has fewer.
std::string listEntry(std::string_view list, std::uint32_t index) {
    for (std::uint32_t i = 0; i < index; ++i) {
        const std::size_t comma = list.find(',');
        if (comma == std::string_view::npos) {
            return {};
        }
        list.remove_prefix(comma + 1);
    }
    return std::string(list.substr(0, list.find(',')));
}

// The layout of a group as the names setxkbmap and desktops leave on the root window say it
// (rules, model, layouts, variants, options); empty when they are not there.
std::string ruleNamesLayout(Display* display, std::uint32_t group) {
    const Atom property = XInternAtom(display, "_XKB_RULES_NAMES", True);
    if (property == None) {
        return {};
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, XA_STRING,
                           &type, &format, &count, &after, &data) != Success ||
        data == nullptr) {
        return {};
    }
    std::vector<std::string> fields;
    const auto* text = reinterpret_cast<const char*>(data);
    for (unsigned long at = 0; at < count && fields.size() < 4;) {
        const std::string field(text + at);
        at += field.size() + 1;
        fields.push_back(field);
    }
    XFree(data);
    if (fields.size() < 3) {
        return {};
    }
    const XkbLayoutName layout{listEntry(fields[2], group),
                               fields.size() > 3 ? listEntry(fields[3], group) : ""};
    return layout.layout.empty() ? std::string() : xkbLayoutText(layout);
}

}  // namespace

X11Keymap::X11Keymap(Display* x) : display(x) {
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &xkbEventBase, &error, &major, &minor)) {
        xkbEventBase = -1;
        return;
    }
    xcb_connection_t* connection = XGetXCBConnection(display);
    if (xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) == 0) {
        return;
    }
    device = xkb_x11_get_core_keyboard_device_id(connection);
    context.reset(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    XkbSelectEvents(display, XkbUseCoreKbd, keymapEvents, keymapEvents);
    XkbSelectEventDetails(display, XkbUseCoreKbd, XkbStateNotify, XkbGroupStateMask,
                          XkbGroupStateMask);
    readKeymap();
    readGroup();
    buildTable();
}

bool X11Keymap::take(const XEvent& event) {
    if (xkbEventBase < 0 || event.type != xkbEventBase) {
        return false;
    }
    const auto& xkb = reinterpret_cast<const XkbEvent&>(event);
    switch (xkb.any.xkb_type) {
        case XkbNewKeyboardNotify:
        case XkbMapNotify:
            keymapStale = true;
            break;
        case XkbStateNotify:
            groupStale = groupStale || static_cast<std::uint32_t>(xkb.state.group) != group;
            break;
        default:
            break;
    }
    return true;
}

bool X11Keymap::refresh() {
    if (!keymapStale && !groupStale) {
        return false;
    }
    if (keymapStale) {
        readKeymap();
    }
    readGroup();
    buildTable();
    keymapStale = groupStale = false;
    return true;
}

void X11Keymap::readKeymap() {
    if (!context || device < 0) {
        return;
    }
    keymap.reset(xkb_x11_keymap_new_from_device(context.get(), XGetXCBConnection(display), device,
                                                XKB_KEYMAP_COMPILE_NO_FLAGS));
    evdev = evdevKeycodeNames(display);
}

void X11Keymap::readGroup() {
    XkbStateRec state{};
    if (XkbGetState(display, XkbUseCoreKbd, &state) == Success) {
        group = state.group;
    }
}

void X11Keymap::buildTable() {
    if (!keymap) {
        table = XkbKeys();
        name.clear();
        return;
    }
    table = XkbKeys(keymap.get(), group);
    name = ruleNamesLayout(display, group);
    if (name.empty()) {
        const char* description = xkb_keymap_layout_get_name(keymap.get(), group);
        name = description != nullptr ? description : "";
    }
}

}  // namespace VTR
