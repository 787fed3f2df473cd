#pragma once

// A modeless dialog used as a main window. Its template names its window
// class, which is registered from WindowClassName and DescribeWindowClass
// unless it already exists.

#include "framework/dialog_object.h"

class DialogWindow : public DialogObject {
public:
    explicit DialogWindow(int templateId);
    bool Create() override;
};
