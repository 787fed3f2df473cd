#pragma once

// Internal: functions of a system library opened with dlopen when first
// needed rather than linked, so that starting the program maps neither it
// nor the libraries it pulls in. Only the library's header is used at build
// time, for the functions' types.

#include <dlfcn.h>

namespace winsys {

// Points function at the library's symbol of that name; false when missing.
template <typename Function> bool Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace winsys
