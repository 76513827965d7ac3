#pragma once

#include <windows.h>

namespace VTR::GUI {

// Base of every toolkit object: a native handle, a parent, a geometry and a control id.
class Object {
public:
    Object(int x, int y, int width, int height);
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Takes the next id and stores the parent; false once the ids are used up.
    virtual bool create(Object* parent);

    // The window handle (HWND) or, for menus, the menu handle (HMENU); null until created.
    HANDLE getHandle() const { return handle; }
    HWND getWindowHandle() const { return static_cast<HWND>(handle); }
    HMENU getMenuHandle() const { return static_cast<HMENU>(handle); }

    int getId() const { return id; }
    Object* getParent() const { return parent; }
    HANDLE getParentHandle() const;

protected:
    // The first two steps of every create: refuse past id 199, else take the id and the parent.
    bool takeId(Object* newParent);

    HANDLE handle = nullptr;  // not owned: Windows frees windows and menus with the main window
    Object* parent = nullptr;
    int x;
    int y;
    int width;
    int height;
    int id = -1;
};

}  // namespace VTR::GUI
