#pragma once

#include <windows.h>

#include <string>

#include "gui/event.h"
#include "gui/object.h"

namespace VTR::GUI {

class Label;

// The module instance that Window::create was given; the tray icon loads its picture from it.
extern HINSTANCE moduleInstance;

// The one top-level window; owns its native window and destroys it with itself.
class Window : public Object {
public:
    Window();
    ~Window() override;

    // Registers className with windowProcedure and creates the hidden window; false when
    // already created or when the class cannot be registered.
    bool create(HINSTANCE instance, const std::string& className, const std::string& title,
                int width, int height);
    using Object::create;

    // Creates child inside this window and registers function as its handler and activation
    // handler; false (nothing registered) when the child cannot take an id.
    bool append(Label* child, EventFunction function = voidFunction);

    void show(int command);
    // Destroys the native window (Windows destroys the controls with it); nothing when there
    // is none.
    void destroy();
};

}  // namespace VTR::GUI
