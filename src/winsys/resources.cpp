/*
 * Keeps the resource set that lookups use, and finds templates and strings in it by id.
 */
#include "winsys/templates.h"

#include "winsys/faults.h"
#include "winsys/menu.h"

#include <algorithm>
#include <cstring>

namespace winsys {
namespace {
ResourceSet current;

// A linear search: with duplicate ids the first in the span wins, and a missing id gives null.
template <class T> const T* FindById(std::span<const T> items, int id)
{
    for (const T& item : items)
        if (item.id == id)
            return &item;
    return nullptr;
}
} // namespace

void UseResources(const ResourceSet& resources)
{
    // Copies the spans, not the data they view, so that data must outlive every later lookup.
    current = resources;
}
const ResourceSet& Resources()
{
    return current;
}

const DialogTemplate* FindDialogTemplate(int id)
{
    return FindById(current.dialogs, id);
}
const MenuTemplate* FindMenuTemplate(int id)
{
    return FindById(current.menus, id);
}
const AcceleratorTemplate* FindAcceleratorTemplate(int id)
{
    return FindById(current.accelerators, id);
}

int LoadString(int id, char* buffer, int size)
{
    if (size <= 0 || FaultStrikes(Fault::StringLoad))
        return 0;
    for (const StringEntry& entry : Resources().strings)
        if (entry.id == id) {
            // The text is cut to fit: size 4 with text "Hello" copies "Hel" and returns 3. A
            // missing id or a fault returns 0.
            const int count = std::min(static_cast<int>(std::strlen(entry.text)), size - 1);
            std::memcpy(buffer, entry.text, static_cast<std::size_t>(count));
            buffer[count] = '\0';
            return count;
        }
    return 0;
}

} // namespace winsys
