#pragma once

// Internal: functions of a system library opened with dlopen when first
// needed rather than linked, so that starting the program maps neither it
// nor the libraries it pulls in. Only the library's header is used at build
// time, for the functions' types.

#include <dlfcn.h>

#include <optional>

namespace winsys {

// Points function at the library's symbol of that name; false when missing.
template <typename Function> bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

// The table of functions that resolveAll(library, table) fills from the
// library opened by name with dlopen's flags; nothing, the library closed
// again, when it cannot be opened or resolveAll says one is missing. An
// opened library stays loaded for the process.
template <typename Functions, typename ResolveAll>
std::optional<Functions> LoadFunctions(const char* name, int flags, ResolveAll resolveAll)
{
    void* library = dlopen(name, flags);
    if (!library)
        return std::nullopt;
    Functions functions {};
    if (!resolveAll(library, functions)) {
        dlclose(library);
        return std::nullopt;
    }
    return functions;
}

} // namespace winsys
