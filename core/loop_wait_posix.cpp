#include <time.h>

#include "core/loop_wait.h"

namespace VTR {

void waitForWork() {
    const timespec oneMillisecond{0, 1000 * 1000};
    nanosleep(&oneMillisecond, nullptr);
}

}  // namespace VTR
