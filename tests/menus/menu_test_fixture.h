#pragma once

// What the menu tests share: a stand-in main window on a number of a chosen
// class, a clipboard in a chosen state, and the state of menu items as the
// user sees it (checked, greyed).

#include "field_test_window.h"
#include "menu_marks.h"
#include "number/number.h"
#include "winsys/menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

using Codes = std::vector<std::int16_t>;

// What the clipboard holds.
enum class ClipboardHolds { Nothing, Text, ImageOnly };
void PutOnClipboard(ClipboardHolds holds);

template <class Class> std::unique_ptr<Number> MakeNumber()
{
    return std::make_unique<Class>();
}

class MenuTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the current number and opens the window on it.
    void Open(std::unique_ptr<Number> number, int templateId = ids::MainDialog);

    std::unique_ptr<FieldTestWindow> window;
};
