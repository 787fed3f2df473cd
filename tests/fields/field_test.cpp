/*
 * Helpers shared by the field tests. Open makes a number current and opens a window on it. The
 * helpers then read and write the three fields' texts through window handles, drive their line
 * edits with Qt key clicks, and compare the texts with the number's own conversions. SetUp and
 * TearDown disarm and drain everything, so nothing armed or recorded carries from one test into
 * the next.
 */
#include "field_test.h"

#include "number/current_number.h"
#include "recorder.h"
#include "settings/settings.h"
#include "winsys/faults.h"
#include "winsys/window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

std::ostream& operator<<(std::ostream& out, Which which)
{
    switch (which) {
    case Which::Hexadecimal:
        return out << "hexadecimal field";
    case Which::Decimal:
        return out << "decimal field";
    case Which::Binary:
        return out << "binary field";
    }
    return out;
}

// Rebuilds the pattern with raw[0] as its lowest byte, the reverse of NumberOf: for raw {0x34,
// 0x12, 0, ...} the loop runs from the last byte down and yields 0x1234.
std::uint64_t CurrentPattern()
{
    RawValue raw {};
    CurrentNumber->GetValue(raw);
    std::uint64_t pattern = 0;
    for (std::size_t byte = raw.size(); byte-- > 0;)
        pattern = pattern << 8 | raw[byte];
    return pattern;
}

std::string NumberText(Which which)
{
    char text[NumberTextBufferSize] = {};
    switch (which) {
    case Which::Hexadecimal:
        CurrentNumber->ToHexadecimal(text);
        break;
    case Which::Decimal:
        CurrentNumber->ToDecimal(text);
        break;
    case Which::Binary:
        CurrentNumber->ToBinary(text);
        break;
    }
    return text;
}

void FieldTest::SetUp()
{
    winsys::DisarmAllFaults();
    Clipboard = std::make_unique<ClipboardText>();
    QGuiApplication::clipboard()->clear();
    // Drains codes left from earlier work, so a test's own TakeCodes sees only what it caused.
    Recorder().TakeCodes();
}

void FieldTest::TearDown()
{
    window.reset();
    CurrentNumber.reset();
    Clipboard.reset();
    winsys::DisarmAllFaults();
    Recorder().TakeCodes();
}

void FieldTest::Open(std::unique_ptr<Number> number)
{
    // Open's asserts return only from Open, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    CurrentNumber = std::move(number);
    window = std::make_unique<FieldTestWindow>();
    ASSERT_TRUE(window->Open());
    // Every field needs an edit widget, since Edit dereferences it without a check.
    for (Which which : AllFields)
        ASSERT_NE(EditWidgetOf(Field(which)), nullptr) << which;
    Recorder().TakeCodes();
}

NumberField& FieldTest::Field(Which which) const
{
    switch (which) {
    case Which::Hexadecimal:
        return window->Hexadecimal();
    case Which::Decimal:
        return window->Decimal();
    case Which::Binary:
        // Binary falls through to the final return, which also covers any value outside the
        // enumerators.
        break;
    }
    return window->Binary();
}

QLineEdit& FieldTest::Edit(Which which) const
{
    return *EditWidgetOf(Field(which));
}

std::string FieldTest::Text(Which which) const
{
    return winsys::WindowText(Field(which).Handle());
}

void FieldTest::SetText(Which which, const char* text) const
{
    winsys::SetWindowText(Field(which).Handle(), text);
}

void FieldTest::Scribble(std::optional<Which> except) const
{
    // A nullopt except compares unequal to every Which, so by default all three fields get "-".
    for (Which which : AllFields)
        if (which != except)
            SetText(which, "-");
}

void FieldTest::ExpectFieldsShowTheNumber(std::optional<Which> except) const
{
    for (Which which : AllFields) {
        if (which != except) {
            EXPECT_EQ(Text(which), NumberText(which)) << which;
        }
    }
}

void FieldTest::Type(Which which, const std::string& keys) const
{
    for (char key : keys) {
        if (key == '\b')
            QTest::keyClick(&Edit(which), Qt::Key_Backspace);
        else
            QTest::keyClick(&Edit(which), key);
    }
}

void FieldTest::Command(Which which, int id) const
{
    // The id travels as the message's first parameter with a zero second one, marked as coming
    // from a menu or accelerator.
    winsys::SendMessage(Field(which).Handle(),
        { winsys::msg::Command, static_cast<std::uintptr_t>(id), 0,
            winsys::CommandSource::MenuOrAccelerator });
}
