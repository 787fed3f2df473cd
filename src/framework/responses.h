#pragma once

// Response tables: each class binds its responses by number in a table of
// its own and searches its base's table after it. Keys are a window
// message's number, 0x8000 + a control's id for that control's
// notifications, or 0xA000 + a command id for menu and accelerator commands.

#include "winsys/types.h"

#include <span>

constexpr unsigned NotificationKey(int controlId)
{
    return 0x8000u + static_cast<unsigned>(controlId);
}
constexpr unsigned CommandKey(int commandId)
{
    return 0xA000u + static_cast<unsigned>(commandId);
}

template <class Object> struct Response {
    unsigned key;
    void (Object::*handler)(const winsys::Message&);
};

// Runs the handler bound to key in table, if any; true when one answered.
template <class Object>
bool RespondFrom(Object& object, std::span<const Response<Object>> table, unsigned key,
    const winsys::Message& message)
{
    for (const Response<Object>& response : table)
        if (response.key == key) {
            (object.*response.handler)(message);
            return true;
        }
    return false;
}
