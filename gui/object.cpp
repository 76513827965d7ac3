#include "gui/object.h"

#include "gui/event.h"

namespace VTR::GUI {

namespace {
constexpr int lastId = eventMax - 1;
}

Object::Object(int x_, int y_, int width_, int height_)
    : x(x_), y(y_), width(width_), height(height_) {}

bool Object::create(Object* newParent) {
    return takeId(newParent);
}

HANDLE Object::getParentHandle() const {
    return parent == nullptr ? nullptr : parent->handle;
}

bool Object::takeId(Object* newParent) {
    if (nextId > lastId) {
        return false;
    }
    id = nextId;
    nextId += 1;
    parent = newParent;
    return true;
}

}  // namespace VTR::GUI
