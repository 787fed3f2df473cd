#pragma once

// What the field tests share: a stand-in main window on a number of a chosen
// class and value, the three fields by name, their texts, and the number's
// own texts to compare them with.

#include "field_test_window.h"
#include "number/number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Codes = std::vector<std::int16_t>;

enum class Which { Hexadecimal, Decimal, Binary };
std::ostream& operator<<(std::ostream& out, Which which);

// A number of class Class holding the bit pattern.
template <class Class> std::unique_ptr<Number> NumberOf(std::uint64_t pattern)
{
    auto number = std::make_unique<Class>();
    RawValue raw {};
    for (std::size_t byte = 0; byte < raw.size(); ++byte)
        raw[byte] = static_cast<std::uint8_t>(pattern >> (8 * byte));
    number->SetValue(raw);
    return number;
}
using NumberMaker = std::unique_ptr<Number> (*)();

// The current number's bit pattern.
std::uint64_t CurrentPattern();
// The current number's own text in a field's base.
std::string NumberText(Which which);

class FieldTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void Open(std::unique_ptr<Number> number);

    NumberField& Field(Which which) const;
    QLineEdit& Edit(Which which) const;
    std::string Text(Which which) const;
    void SetText(Which which, const char* text) const;
    // Writes a text no field would show into every field but `except`.
    void Scribble(std::optional<Which> except = std::nullopt) const;
    // Each field shows the current number's own text in its base.
    void ExpectFieldsShowTheNumber(std::optional<Which> except = std::nullopt) const;
    // Types the characters into the field's control; '\b' is Backspace.
    void Type(Which which, const std::string& keys) const;
    // Delivers a command of the field's context menu to the field.
    void Command(Which which, int id) const;

    std::unique_ptr<FieldTestWindow> window;
};

inline constexpr Which AllFields[] = { Which::Hexadecimal, Which::Decimal, Which::Binary };
