#pragma once

#include "gui/event.h"

namespace VTR::GUI {

class Label;
class Object;

// Creates child inside owner and fills its table entry; false (nothing registered) when the
// child's create fails.
bool registerChild(Object* owner, Label* child, EventFunction function,
                   EventFunction activateFunction);

// A resource id as the A functions take it (MAKEINTRESOURCEA without the C cast).
inline const char* resourceName(unsigned short resourceId) {
    return reinterpret_cast<const char*>(static_cast<ULONG_PTR>(resourceId));
}

}  // namespace VTR::GUI
