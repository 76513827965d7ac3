#include "gui/registration.h"

#include "gui/label.h"

namespace VTR::GUI {

bool registerChild(Object* owner, Label* child, EventFunction function,
                   EventFunction activateFunction) {
    if (!child->create(owner)) {
        return false;
    }
    eventTable[child->getId()] = Event{child, function, activateFunction};
    return true;
}

}  // namespace VTR::GUI
