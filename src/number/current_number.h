#pragma once

// The number every part of the program shows and changes. It owns its object;
// the settings routines create and destroy it, and a change of format replaces
// it wholesale. Between start-up and shut-down it always designates a number.

#include "number/number.h"

#include <memory>

extern std::unique_ptr<Number> CurrentNumber;
