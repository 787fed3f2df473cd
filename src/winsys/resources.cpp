#include "winsys/templates.h"

namespace winsys {
namespace {
ResourceSet current;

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

} // namespace winsys
