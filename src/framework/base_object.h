#pragma once

// Root of the framework's classes: its one virtual operation is the destructor.
class BaseObject {
public:
    virtual ~BaseObject() = default;

protected:
    BaseObject() = default;
    BaseObject(const BaseObject&) = delete;
    BaseObject& operator=(const BaseObject&) = delete;
};
