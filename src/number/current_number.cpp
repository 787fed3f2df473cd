/*
 * Defines the current number, which stays empty until the settings create it.
 */
#include "number/current_number.h"

std::unique_ptr<Number> CurrentNumber;
