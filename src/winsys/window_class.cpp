/*
 * Keeps window classes in one name-keyed map that is created on first use; every function here
 * reads or changes that map.
 */
#include "winsys/window_class.h"

#include <map>
#include <string>

namespace winsys {
namespace {
std::map<std::string, WindowClass>& Classes()
{
    static std::map<std::string, WindowClass> classes;
    return classes;
}
} // namespace

bool RegisterWindowClass(const char* name, const WindowClass& attributes)
{
    // emplace leaves an existing entry alone, so registering a name twice returns false and keeps
    // the first attributes.
    return Classes().emplace(name, attributes).second;
}

bool IsWindowClassRegistered(const char* name)
{
    return Classes().count(name) != 0;
}

void UnregisterWindowClass(const char* name)
{
    Classes().erase(name);
}

const WindowClass* FindWindowClass(const char* name)
{
    auto found = Classes().find(name);
    return found == Classes().end() ? nullptr : &found->second;
}

} // namespace winsys
