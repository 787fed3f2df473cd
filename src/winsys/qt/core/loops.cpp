/*
 * Keeps a stack of the loops being run; InnermostLoop reads its top, or null when the stack is
 * empty.
 */
#include "winsys/qt/core/loops.h"

#include <vector>

namespace winsys {

namespace {
std::vector<LoopEntry> loops;
} // namespace

void PushLoop(LoopEntry entry)
{
    loops.push_back(entry);
}
void PopLoop()
{
    loops.pop_back();
}
const LoopEntry* InnermostLoop()
{
    return loops.empty() ? nullptr : &loops.back();
}

} // namespace winsys
