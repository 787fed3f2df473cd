#pragma once

// What a number field needs of the window that holds it.
class FieldHost {
public:
    // Makes all fields show the current number again.
    virtual void UpdateFields() = 0;

protected:
    ~FieldHost() = default;
};
