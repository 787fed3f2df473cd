/*
 * Keeps, per fault, how many more checks should fail: ArmFault sets the count, FaultStrikes spends
 * it, and DisarmAllFaults zeroes every count.
 */
#include "winsys/faults.h"

#include <array>

namespace winsys {
namespace {
std::array<int, static_cast<int>(Fault::Count)> armed {};
}

void ArmFault(Fault fault, int times)
{
    armed[static_cast<int>(fault)] = times;
}

void DisarmAllFaults()
{
    armed.fill(0);
}

bool FaultStrikes(Fault fault)
{
    int& left = armed[static_cast<int>(fault)];
    if (left == 0)
        return false;
    // A negative count is never decremented, so such a fault strikes on every check until it is
    // disarmed.
    if (left > 0)
        --left;
    return true;
}

} // namespace winsys
