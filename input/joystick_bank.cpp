#include "input/joystick_bank.h"
